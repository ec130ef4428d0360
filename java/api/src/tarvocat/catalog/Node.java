// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog;

import java.util.Objects;

/**
 * A node of the catalog: a database server that the client reaches over
 * TCP/IP. The same type is read ({@link Catalog#node(String)}) and written
 * ({@link CatalogClient#add(Node)}, a plan): a node read goes straight into
 * {@link #toBuilder()} to change a field.
 *
 * <pre>{@code
 * Node node = Node.builder()
 *         .name("DEMO").host("db.example.com").service("41000").comment("Sample")
 *         .build();
 * Node moved = catalog.node("DEMO").orElseThrow().toBuilder().host("new.example.org").build();
 * }</pre>
 *
 * <p>A node built is checked against the library's limits ({@link TextLimit})
 * when it is built. A node read holds the texts as the client keeps them:
 * name, host name and service up to their first blank, the comment without
 * the blanks that pad it; such texts of a directory laid down by another
 * program may be over a limit, which {@link Builder#build()} then refuses.
 * Texts are never null; an empty comment means none. The client allows no
 * blank in a name, host name or service, and refuses the names it does not
 * accept with a {@link CatalogException} when the node is cataloged. What the
 * catalog keeps of a node but a read does not show (its protocol) is not part
 * of it: cataloged, a node has the client's defaults for it.
 *
 * <p>A node is immutable and may be shared between threads. Its databases are
 * entries of their own ({@link Catalog#databasesOn(String)}).
 */
public final class Node {
    private final String name;
    private final String host;
    private final String service;
    private final String comment;

    private Node(String name, String host, String service, String comment) {
        this.name = name;
        this.host = host;
        this.service = service;
        this.comment = comment;
    }

    /** A node as a read gives it: its texts are taken as they are, without the limits. */
    static Node read(String name, String host, String service, String comment) {
        return new Node(Objects.requireNonNull(name), Objects.requireNonNull(host), Objects.requireNonNull(service),
                Objects.requireNonNull(comment));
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
     * A builder with this node's fields set, to change some of them.
     *
     * @return a new builder
     */
    public Builder toBuilder() {
        return new Builder().name(name).host(host).service(service).comment(comment);
    }

    /**
     * The node's name, unique in the catalog.
     *
     * @return the name; never empty in a read
     */
    public String name() {
        return name;
    }

    /**
     * The host name or address of the server.
     *
     * @return the host name; never empty in a read
     */
    public String host() {
        return host;
    }

    /**
     * The service: a port number or a service name.
     *
     * @return the service; never empty in a read
     */
    public String service() {
        return service;
    }

    /**
     * The comment.
     *
     * @return the comment; empty when there is none
     */
    public String comment() {
        return comment;
    }

    @Override
    public boolean equals(Object other) {
        return other instanceof Node node && name.equals(node.name) && host.equals(node.host)
                && service.equals(node.service) && comment.equals(node.comment);
    }

    @Override
    public int hashCode() {
        return Objects.hash(name, host, service, comment);
    }

    @Override
    public String toString() {
        return "Node[name=" + name + ", host=" + host + ", service=" + service + ", comment=" + comment + "]";
    }

    /**
     * Sets the fields of a {@link Node} by name, so that no order of them can
     * be guessed wrong; name, host and service are required. Every method
     * refuses null with a {@link NullPointerException} that names the parameter.
     */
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
         * @param comment the comment; empty (the default) for none
         * @return this builder
         */
        public Builder comment(String comment) {
            this.comment = Objects.requireNonNull(comment, "comment");
            return this;
        }

        /**
         * The node, its texts checked against the library's limits in the order
         * the library checks them: name, comment, host, service.
         *
         * @return a new, immutable node
         * @throws IllegalStateException when the name, the host or the service was not set
         * @throws TextTooLongException when a text is over its limit
         */
        public Node build() {
            Entries.require(name, "node", "name");
            Entries.require(host, "node", "host");
            Entries.require(service, "node", "service");
            TextLimit.checkNode(name, comment, host, service);
            return new Node(name, host, service, comment);
        }
    }
}
