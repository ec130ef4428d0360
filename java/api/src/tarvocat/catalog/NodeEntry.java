// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog;

import java.util.List;
import java.util.Objects;

/**
 * A node to catalog: a database server reached over TCP/IP. Built with named
 * fields, so that no order of them can be guessed wrong, and checked against
 * the library's limits ({@link TextLimit}) when it is built:
 *
 * <pre>{@code
 * NodeEntry node = NodeEntry.builder()
 *         .name("DEMO").host("db.example.com").service("41000").comment("Sample")
 *         .build();
 * NodeEntry moved = node.toBuilder().host("new.example.org").build();
 * }</pre>
 *
 * <p>Texts are never null; an empty comment means none. The client allows no
 * blank in a name, host name or service, and refuses the names it does not
 * accept with a {@link CatalogException} when the node is cataloged.
 *
 * <p>An entry is immutable and may be shared between threads.
 */
public final class NodeEntry {
    private final String name;
    private final String host;
    private final String service;
    private final String comment;

    private NodeEntry(Builder builder) {
        name = builder.name;
        host = builder.host;
        service = builder.service;
        comment = builder.comment;
    }

    /**
     * A builder with no field set.
     *
     * @return a new builder
     */
    public static Builder builder() {
        return new Builder();
    }

    /**
     * A builder with this entry's fields set, to change some of them.
     *
     * @return a new builder
     */
    public Builder toBuilder() {
        return new Builder().name(name).host(host).service(service).comment(comment);
    }

    /**
     * The node's name.
     *
     * @return the name, as given
     */
    public String name() {
        return name;
    }

    /**
     * The host name.
     *
     * @return the host name, as given
     */
    public String host() {
        return host;
    }

    /**
     * The service.
     *
     * @return the service, as given
     */
    public String service() {
        return service;
    }

    /**
     * The comment.
     *
     * @return the comment as given; empty when there is none
     */
    public String comment() {
        return comment;
    }

    /**
     * The node with these texts and no databases, as a catalog holds it.
     *
     * @return the node
     */
    public Node toNode() {
        return new Node(name, host, service, comment, List.of());
    }

    @Override
    public boolean equals(Object other) {
        return other instanceof NodeEntry entry && name.equals(entry.name) && host.equals(entry.host)
                && service.equals(entry.service) && comment.equals(entry.comment);
    }

    @Override
    public int hashCode() {
        return Objects.hash(name, host, service, comment);
    }

    @Override
    public String toString() {
        return "NodeEntry[name=" + name + ", host=" + host + ", service=" + service + ", comment=" + comment + "]";
    }

    /** Sets the fields of a {@link NodeEntry} by name; name, host and service are required. */
    public static final class Builder {
        private String name;
        private String host;
        private String service;
        private String comment = "";

        private Builder() {
        }

        /**
         * The node's name: required; at most 8 bytes ({@link TextLimit#NODE_NAME}).
         *
         * @param name the name
         * @return this builder
         */
        public Builder name(String name) {
            this.name = Objects.requireNonNull(name, "name");
            return this;
        }

        /**
         * The host name or address of the server: required; at most 255 bytes
         * ({@link TextLimit#HOST}).
         *
         * @param host the host name
         * @return this builder
         */
        public Builder host(String host) {
            this.host = Objects.requireNonNull(host, "host");
            return this;
        }

        /**
         * The service: a port number or a service name; required; at most 14
         * bytes ({@link TextLimit#SERVICE}).
         *
         * @param service the service
         * @return this builder
         */
        public Builder service(String service) {
            this.service = Objects.requireNonNull(service, "service");
            return this;
        }

        /**
         * The comment: optional; its first word at most 30 bytes
         * ({@link TextLimit#COMMENT}). A longer comment whose first word fits is
         * stored cut to 30 bytes, without notice, at the last character
         * boundary within them. It comes back without the blanks that pad it.
         *
         * @param comment the comment; empty (the default) or null for none
         * @return this builder
         */
        public Builder comment(String comment) {
            this.comment = comment == null ? "" : comment;
            return this;
        }

        /**
         * The entry, its texts checked against the library's limits in the order
         * the library checks them: name, comment, host, service.
         *
         * @return a new, immutable entry
         * @throws IllegalStateException when the name, the host or the service was not set
         * @throws TextTooLongException when a text is over its limit
         */
        public NodeEntry build() {
            Entries.require(name, "node entry", "name");
            Entries.require(host, "node entry", "host");
            Entries.require(service, "node entry", "service");
            TextLimit.NODE_NAME.check(name);
            TextLimit.COMMENT.check(comment);
            TextLimit.HOST.check(host);
            TextLimit.SERVICE.check(service);
            return new NodeEntry(this);
        }
    }
}
