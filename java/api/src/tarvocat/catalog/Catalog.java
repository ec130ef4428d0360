// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.Objects;
import java.util.Optional;

/**
 * The whole catalog as it was read at one moment: the local system, the nodes
 * in the order of the node directory, and the databases, each under the node
 * it names or under the local system. It is a copy: it does not change when
 * the catalog does.
 *
 * <p>A database cataloged on a node that the node directory does not hold is
 * in no list: the library does not report it. Where a directory laid down by
 * another program holds a node name twice, a read shows both nodes, and the
 * databases on that name once, as the first node's.
 *
 * <p>A catalog to aim at, for a {@link Plan}, is made from entries with
 * {@link #builder()}, or from a read with {@link #toBuilder()}:
 *
 * <pre>{@code
 * Catalog wanted = current.toBuilder()
 *         .node(current.node("DEMO").orElseThrow().toBuilder().host("new.example.org").build())
 *         .removeDatabase("OLDDB")
 *         .build();
 * }</pre>
 *
 * <p>A catalog is immutable and may be shared between threads.
 */
public final class Catalog {
    private final LocalSystem localSystem;
    private final List<Node> nodes;
    private final List<Database> databases;
    /** The databases by the name of the node they are on; "" for the local system. */
    private final Map<String, List<Database>> byNode;

    private Catalog(LocalSystem localSystem, List<Node> nodes, List<Database> databases) {
        this.localSystem = localSystem;
        this.nodes = List.copyOf(nodes);
        this.databases = List.copyOf(databases);
        Map<String, List<Database>> grouped = new HashMap<>();
        for (Database database : this.databases) {
            grouped.computeIfAbsent(database.node(), node -> new ArrayList<>()).add(database);
        }
        grouped.replaceAll((node, list) -> List.copyOf(list));
        this.byNode = grouped;
    }

    /**
     * The catalog as a read gives it.
     *
     * @param databases the local system's databases, then those of each node in the order of the nodes
     */
    static Catalog read(LocalSystem localSystem, List<Node> nodes, List<Database> databases) {
        return new Catalog(Objects.requireNonNull(localSystem), nodes, databases);
    }

    /**
     * A builder of an empty catalog, whose local system has the texts the
     * library reports for it.
     *
     * @return a new builder
     */
    public static Builder builder() {
        return new Builder(LocalSystem.STANDARD);
    }

    /**
     * A builder that holds this catalog's local system, nodes and databases,
     * in their order. Where names repeat (entries laid down by another
     * program), the first node of a name and the first database of an alias
     * count, as they do for {@link #node(String)} and {@link #database(String)}.
     *
     * @return a new builder
     */
    public Builder toBuilder() {
        Builder builder = new Builder(localSystem);
        nodes.forEach(node -> builder.nodes.putIfAbsent(node.name(), node));
        databases.forEach(database -> builder.databases.putIfAbsent(database.alias(), database));
        return builder;
    }

    /**
     * The local system's texts.
     *
     * @return the local system
     */
    public LocalSystem localSystem() {
        return localSystem;
    }

    /**
     * The nodes.
     *
     * @return an unmodifiable list in the order of the node directory; empty when it holds none
     */
    public List<Node> nodes() {
        return nodes;
    }

    /**
     * Every database: those of the local system first, then those of each node
     * in the order of the nodes, each group in the order of the database directory.
     *
     * @return an unmodifiable list
     */
    public List<Database> databases() {
        return databases;
    }

    /**
     * The databases on a node, or on the local system.
     *
     * @param node the node's name, exactly as the catalog holds it; "" for the local system
     * @return an unmodifiable list in the order of the database directory; empty when the
     *     catalog shows none there
     */
    public List<Database> databasesOn(String node) {
        return byNode.getOrDefault(Objects.requireNonNull(node, "node"), List.of());
    }

    /**
     * The node of a name.
     *
     * @param name the node's name, exactly as the catalog holds it
     * @return the node, or empty when the catalog holds no node of that name
     */
    public Optional<Node> node(String name) {
        Objects.requireNonNull(name, "name");
        return nodes.stream().filter(node -> node.name().equals(name)).findFirst();
    }

    /**
     * The database of an alias, on the local system or on a node.
     *
     * @param alias the alias, exactly as the catalog holds it
     * @return the database, or empty when the catalog holds no database of that alias
     */
    public Optional<Database> database(String alias) {
        Objects.requireNonNull(alias, "alias");
        return databases.stream().filter(database -> database.alias().equals(alias)).findFirst();
    }

    @Override
    public boolean equals(Object other) {
        return other instanceof Catalog catalog && localSystem.equals(catalog.localSystem)
                && nodes.equals(catalog.nodes) && databases.equals(catalog.databases);
    }

    @Override
    public int hashCode() {
        return Objects.hash(localSystem, nodes, databases);
    }

    @Override
    public String toString() {
        return "Catalog[localSystem=" + localSystem + ", nodes=" + nodes + ", databases=" + databases + "]";
    }

    /**
     * Sets the entries of a {@link Catalog}. A node or database set again
     * replaces the one of the same name or alias in its place; a database
     * stands under the node it names, in the order it was set. Every method
     * refuses null with a {@link NullPointerException} that names the parameter.
     */
    public static final class Builder {
        private LocalSystem localSystem;
        private final Map<String, Node> nodes = new LinkedHashMap<>();
        private final Map<String, Database> databases = new LinkedHashMap<>();

        private Builder(LocalSystem localSystem) {
            this.localSystem = localSystem;
        }

        /**
         * Sets a node, in the place of the node of its name if there is one;
         * the databases on it stay.
         *
         * @param node the node
         * @return this builder
         */
        public Builder node(Node node) {
            nodes.put(Objects.requireNonNull(node, "node").name(), node);
            return this;
        }

        /**
         * Sets a database, in the place of the database of its alias if there
         * is one.
         *
         * @param database the database; its node must be set too by the time
         *     the catalog is built, unless it is one of the local system
         * @return this builder
         */
        public Builder database(Database database) {
            databases.put(Objects.requireNonNull(database, "database").alias(), database);
            return this;
        }

        /**
         * Takes out a node and the databases on it; nothing when there is no
         * node of that name.
         *
         * @param name the node's name
         * @return this builder
         */
        public Builder removeNode(String name) {
            nodes.remove(Objects.requireNonNull(name, "name"));
            databases.values().removeIf(database -> database.node().equals(name));
            return this;
        }

        /**
         * Takes out a database; nothing when there is no database of that alias.
         *
         * @param alias the alias
         * @return this builder
         */
        public Builder removeDatabase(String alias) {
            databases.remove(Objects.requireNonNull(alias, "alias"));
            return this;
        }

        /**
         * Sets the host name that the local system reports.
         *
         * @param host the host name; {@link LocalSystem#HOST} unless set
         * @return this builder
         */
        public Builder localSystemHost(String host) {
            localSystem = localSystem.withHost(Objects.requireNonNull(host, "host"));
            return this;
        }

        /**
         * Sets the comment that the local system reports.
         *
         * @param comment the comment; {@link LocalSystem#COMMENT} unless set
         * @return this builder
         */
        public Builder localSystemComment(String comment) {
            localSystem = localSystem.withComment(Objects.requireNonNull(comment, "comment"));
            return this;
        }

        /**
         * The catalog.
         *
         * @return a new, immutable catalog
         * @throws IllegalStateException when a database names a node that was not set
         */
        public Catalog build() {
            Map<String, List<Database>> onNodes = new LinkedHashMap<>();
            onNodes.put("", new ArrayList<>());
            nodes.keySet().forEach(name -> onNodes.put(name, new ArrayList<>()));
            for (Database database : databases.values()) {
                List<Database> place = onNodes.get(database.node());
                if (place == null) {
                    throw new IllegalStateException("The database " + database.alias() + " is on node "
                            + database.node() + ", which the catalog does not hold");
                }
                place.add(database);
            }
            List<Database> ordered = new ArrayList<>(databases.size());
            onNodes.values().forEach(ordered::addAll);
            return new Catalog(localSystem, new ArrayList<>(nodes.values()), ordered);
        }
    }
}
