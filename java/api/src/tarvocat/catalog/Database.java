// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog;

import java.util.Objects;

/**
 * A database of the catalog, cataloged under an alias on a node or on the
 * local system. The same type is read ({@link Catalog#database(String)}) and
 * written ({@link CatalogClient#add(Database)}, a plan): a database read goes
 * straight into {@link #toBuilder()} to change a field.
 *
 * <pre>{@code
 * Database onNode = Database.builder()
 *         .name("DEMODB").alias("DEMODB").onNode("DEMO").comment("Sample")
 *         .build();
 * Database local = Database.builder()
 *         .name("LOCALDB").alias("LOCAL").path("/data/x")
 *         .build();
 * Database moved = onNode.toBuilder().onNode("OTHER").build();
 * }</pre>
 *
 * <p>Texts are never null; an empty node means the local system, an empty
 * path or comment none. A database read holds its name and alias up to their
 * first blank, its path and comment without the blanks that pad them. The
 * library sets no limits of its own on these fields: the client judges the
 * name, alias, path and comment and reports a violation as a
 * {@link CatalogException} with its own message, changing nothing. (The
 * stand-in client takes names and aliases of 1 to 8 letters, digits and
 * {@code @ # $ _}, not beginning with a digit, paths of at most 12 bytes
 * without blanks, and comments of at most 30 bytes.) What the catalog keeps
 * of a database but a read does not show (its authentication and principal)
 * is not part of it: cataloged, a database has the client's defaults for it.
 *
 * <p>A database is immutable and may be shared between threads.
 */
public final class Database {
    private final String name;
    private final String alias;
    private final String node;
    private final String path;
    private final String comment;

    private Database(String name, String alias, String node, String path, String comment) {
        this.name = name;
        this.alias = alias;
        this.node = node;
        this.path = path;
        this.comment = comment;
    }

    /** A database as a read gives it: its texts are taken as they are. */
    static Database read(String name, String alias, String node, String path, String comment) {
        return new Database(Objects.requireNonNull(name), Objects.requireNonNull(alias), Objects.requireNonNull(node),
                Objects.requireNonNull(path), Objects.requireNonNull(comment));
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
     * A builder with this database's fields set, to change some of them.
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
     * @return the name; never empty in a read
     */
    public String name() {
        return name;
    }

    /**
     * The alias it is cataloged under, unique in the catalog.
     *
     * @return the alias; never empty in a read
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
     * @return the path; empty when there is none
     */
    public String path() {
        return path;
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
        return other instanceof Database database && name.equals(database.name) && alias.equals(database.alias)
                && node.equals(database.node) && path.equals(database.path) && comment.equals(database.comment);
    }

    @Override
    public int hashCode() {
        return Objects.hash(name, alias, node, path, comment);
    }

    @Override
    public String toString() {
        return "Database[name=" + name + ", alias=" + alias + ", node=" + node + ", path=" + path
                + ", comment=" + comment + "]";
    }

    /**
     * Sets the fields of a {@link Database} by name, so that no order of them
     * can be guessed wrong; name and alias are required. Every method refuses
     * null with a {@link NullPointerException} that names the parameter.
     */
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
         * Catalogs the database on a node. A plan refuses a node that the
         * catalog does not hold; {@link CatalogClient#add(Database)} takes it,
         * as the client does, but no read shows the database until a node of
         * that name is cataloged.
         *
         * @param node the node's name, handed to the client whole
         * @return this builder
         * @throws IllegalArgumentException when the name is empty or begins with a
         *     blank: the library would catalog such a database on the local system
         */
        public Builder onNode(String node) {
            if (Objects.requireNonNull(node, "node").isEmpty()) {
                throw noNode(node);
            }
            this.node = requireNoLeadingBlank(node);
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
         * @param path the path; empty (the default) for none
         * @return this builder
         */
        public Builder path(String path) {
            this.path = Objects.requireNonNull(path, "path");
            return this;
        }

        /**
         * The comment: optional. It comes back without the blanks that pad it.
         *
         * @param comment the comment; empty (the default) for none
         * @return this builder
         */
        public Builder comment(String comment) {
            this.comment = Objects.requireNonNull(comment, "comment");
            return this;
        }

        /**
         * The database.
         *
         * @return a new, immutable database
         * @throws IllegalStateException when the name or the alias was not set
         * @throws IllegalArgumentException when the node's name begins with a blank, as one
         *     read from a directory laid down by another program can
         */
        public Database build() {
            Entries.require(name, "database", "name");
            Entries.require(alias, "database", "alias");
            return new Database(name, alias, requireNoLeadingBlank(node), path, comment);
        }

        private static String requireNoLeadingBlank(String node) {
            if (!node.isEmpty() && node.charAt(0) == ' ') {
                throw noNode(node);
            }
            return node;
        }

        private static IllegalArgumentException noNode(String node) {
            return new IllegalArgumentException("A node name that is empty or begins with a blank names"
                    + " no node: \"" + node + "\" (use onLocalSystem() for a database of the local system)");
        }
    }
}
