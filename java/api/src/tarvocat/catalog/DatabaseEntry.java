// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog;

import java.util.Objects;

/**
 * A database to catalog under an alias, on a node or on the local system.
 * Built with named fields, so that no order of them can be guessed wrong:
 *
 * <pre>{@code
 * DatabaseEntry onNode = DatabaseEntry.builder()
 *         .name("DEMODB").alias("DEMODB").onNode("DEMO").comment("Sample")
 *         .build();
 * DatabaseEntry local = DatabaseEntry.builder()
 *         .name("LOCALDB").alias("LOCAL").path("/data/x")
 *         .build();
 * DatabaseEntry moved = onNode.toBuilder().onNode("OTHER").build();
 * }</pre>
 *
 * <p>Texts are never null; an empty node means the local system, an empty
 * path or comment none. The library sets no limits of its own on these
 * fields: the client judges the name, alias, path and comment and reports a
 * violation as a {@link CatalogException} with its own message, changing
 * nothing. (The stand-in client takes names and aliases of 1 to 8 letters,
 * digits and {@code @ # $ _}, not beginning with a digit, paths of at most 12
 * bytes without blanks, and comments of at most 30 bytes.) Texts reach the
 * client as given.
 *
 * <p>An entry is immutable and may be shared between threads.
 */
public final class DatabaseEntry {
    private final String name;
    private final String alias;
    private final String node;
    private final String path;
    private final String comment;

    private DatabaseEntry(Builder builder) {
        name = builder.name;
        alias = builder.alias;
        node = builder.node;
        path = builder.path;
        comment = builder.comment;
    }

    /**
     * A builder with no field set: a database of the local system.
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
        Builder builder = new Builder().name(name).alias(alias).path(path).comment(comment);
        builder.node = node;
        return builder;
    }

    /**
     * The database's name.
     *
     * @return the name, as given
     */
    public String name() {
        return name;
    }

    /**
     * The alias.
     *
     * @return the alias, as given
     */
    public String alias() {
        return alias;
    }

    /**
     * The node the database is cataloged on.
     *
     * @return the node's name; empty for the local system
     */
    public String node() {
        return node;
    }

    /**
     * Whether it is a database of the local system.
     *
     * @return true when it is cataloged on no node
     */
    public boolean isLocal() {
        return node.isEmpty();
    }

    /**
     * The path.
     *
     * @return the path as given; empty when there is none
     */
    public String path() {
        return path;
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
     * The database with these texts, as a catalog holds it.
     *
     * @return the database
     */
    public Database toDatabase() {
        return new Database(name, alias, node, path, comment);
    }

    @Override
    public boolean equals(Object other) {
        return other instanceof DatabaseEntry entry && name.equals(entry.name) && alias.equals(entry.alias)
                && node.equals(entry.node) && path.equals(entry.path) && comment.equals(entry.comment);
    }

    @Override
    public int hashCode() {
        return Objects.hash(name, alias, node, path, comment);
    }

    @Override
    public String toString() {
        return "DatabaseEntry[name=" + name + ", alias=" + alias + ", node=" + node + ", path=" + path
                + ", comment=" + comment + "]";
    }

    /** Sets the fields of a {@link DatabaseEntry} by name; name and alias are required. */
    public static final class Builder {
        private String name;
        private String alias;
        private String node = "";
        private String path = "";
        private String comment = "";

        private Builder() {
        }

        /**
         * The database's name: required.
         *
         * @param name the name
         * @return this builder
         */
        public Builder name(String name) {
            this.name = Objects.requireNonNull(name, "name");
            return this;
        }

        /**
         * The alias to catalog it under: required, unique in the catalog.
         *
         * @param alias the alias
         * @return this builder
         */
        public Builder alias(String alias) {
            this.alias = Objects.requireNonNull(alias, "alias");
            return this;
        }

        /**
         * Catalogs the database on a node. The catalog may hold no node of that
         * name yet, but until it does, a read does not show the database.
         *
         * @param node the node's name, handed to the client whole
         * @return this builder
         * @throws IllegalArgumentException when the name is empty or begins with a
         *     blank: the library would catalog such a database on the local system
         */
        public Builder onNode(String node) {
            Objects.requireNonNull(node, "node");
            if (node.isEmpty() || node.charAt(0) == ' ') {
                throw new IllegalArgumentException("A node name that is empty or begins with a blank names"
                        + " no node: \"" + node + "\" (use onLocalSystem() for a database of the local system)");
            }
            this.node = node;
            return this;
        }

        /**
         * Catalogs the database on the local system, which is the default.
         *
         * @return this builder
         */
        public Builder onLocalSystem() {
            this.node = "";
            return this;
        }

        /**
         * The path: optional; where the database lies on the local system.
         *
         * @param path the path; empty (the default) or null for none
         * @return this builder
         */
        public Builder path(String path) {
            this.path = path == null ? "" : path;
            return this;
        }

        /**
         * The comment: optional. It comes back without the blanks that pad it.
         *
         * @param comment the comment; empty (the default) or null for none
         * @return this builder
         */
        public Builder comment(String comment) {
            this.comment = comment == null ? "" : comment;
            return this;
        }

        /**
         * The entry.
         *
         * @return a new, immutable entry
         * @throws IllegalStateException when the name or the alias was not set
         */
        public DatabaseEntry build() {
            Entries.require(name, "database entry", "name");
            Entries.require(alias, "database entry", "alias");
            return new DatabaseEntry(this);
        }
    }
}
