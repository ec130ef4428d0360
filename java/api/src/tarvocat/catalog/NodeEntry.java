package tarvocat.catalog;

import java.util.Objects;
import java.util.Optional;

/**
 * A node to catalog: a database server reached over TCP/IP. Built with named
 * fields, so that no order of them can be guessed wrong:
 *
 * <pre>{@code
 * NodeEntry node = NodeEntry.builder()
 *         .name("DEMO").host("db.example.com").service("41000").comment("Sample")
 *         .build();
 * }</pre>
 *
 * <p>Limits are lengths in <b>bytes of modified UTF-8</b> (a character outside
 * ASCII counts two or three bytes, one outside the Basic Multilingual Plane
 * six). For the name, the host and the service the whole text counts but its
 * trailing blanks: leading and inner blanks count, so a text reaches the client
 * whole or is refused, never cut into another name. The library checks them
 * when the node is cataloged ({@link VemoCatalog#add(NodeEntry)}), which then
 * raises {@link IllegalArgumentException} and changes nothing. The client
 * allows no blank in a name, host name or service and reports that as a
 * {@link CatalogException}.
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
     * @return the comment as given, or empty when none was given
     */
    public Optional<String> comment() {
        return Optional.ofNullable(comment);
    }

    @Override
    public boolean equals(Object other) {
        return other instanceof NodeEntry entry && name.equals(entry.name) && host.equals(entry.host)
                && service.equals(entry.service) && Objects.equals(comment, entry.comment);
    }

    @Override
    public int hashCode() {
        return Objects.hash(name, host, service, comment);
    }

    @Override
    public String toString() {
        return "NodeEntry[name=" + name + ", host=" + host + ", service=" + service
                + ", comment=" + comment + "]";
    }

    /** Sets the fields of a {@link NodeEntry} by name; name, host and service are required. */
    public static final class Builder {
        private String name;
        private String host;
        private String service;
        private String comment;

        private Builder() {
        }

        /**
         * The node's name: required, at most 8 bytes of modified UTF-8, trailing
         * blanks not counted.
         *
         * @param name the name
         * @return this builder
         */
        public Builder name(String name) {
            this.name = Objects.requireNonNull(name, "name");
            return this;
        }

        /**
         * The host name or address of the server: required, at most 255 bytes
         * of modified UTF-8, trailing blanks not counted.
         *
         * @param host the host name
         * @return this builder
         */
        public Builder host(String host) {
            this.host = Objects.requireNonNull(host, "host");
            return this;
        }

        /**
         * The service: a port number or a service name; required, at most 14
         * bytes of modified UTF-8, trailing blanks not counted.
         *
         * @param service the service
         * @return this builder
         */
        public Builder service(String service) {
            this.service = Objects.requireNonNull(service, "service");
            return this;
        }

        /**
         * The comment: optional. Only its first word counts against the limit of
         * 30 bytes of modified UTF-8 (the bytes before the first blank, so a
         * comment that begins with a blank counts 0). A comment whose first word
         * fits but that is longer than 30 bytes is stored cut to 30 bytes,
         * without notice, at the last character boundary within them. It comes
         * back without the blanks that pad it.
         *
         * @param comment the comment, or null for none
         * @return this builder
         */
        public Builder comment(String comment) {
            this.comment = comment;
            return this;
        }

        /**
         * The entry.
         *
         * @return a new, immutable entry
         * @throws IllegalStateException when the name, the host or the service was not set
         */
        public NodeEntry build() {
            Entries.require(name, "node entry", "name");
            Entries.require(host, "node entry", "host");
            Entries.require(service, "node entry", "service");
            return new NodeEntry(this);
        }
    }
}
