// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog;

import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.Objects;
import java.util.Optional;
import java.util.stream.Stream;

/**
 * The whole catalog as it was read at one moment: the local system and its
 * databases, and the nodes in the order of the node directory, each with its
 * databases. It is a copy: it does not change when the catalog does.
 *
 * <p>A database cataloged on a node that the node directory does not hold is
 * in no list: the library does not report it.
 *
 * <p>A catalog to aim at, for a {@code tarvocat.catalog.plan.Plan}, is made
 * from entries with {@link #builder()}, or from a read with {@link #toBuilder()}:
 *
 * <pre>{@code
 * Catalog wanted = current.toBuilder()
 *         .node(current.node("DEMO").orElseThrow().toEntry().toBuilder().host("new.example.org").build())
 *         .removeDatabase("OLDDB")
 *         .build();
 * }</pre>
 *
 * @param localSystem the local system and its databases
 * @param nodes the nodes, an unmodifiable list in the order of the node
 *     directory; empty when the directory holds none
 */
public record Catalog(LocalSystem localSystem, List<Node> nodes) {
    /**
     * Refuses null components and keeps an unmodifiable copy of the nodes.
     *
     * @param localSystem the localSystem, as the record describes it
     * @param nodes the nodes, as the record describes it
     */
    public Catalog {
        Objects.requireNonNull(localSystem, "localSystem");
        nodes = List.copyOf(nodes);
    }

    /**
     * A builder of an empty catalog, whose local system has the texts the
     * library reports for it ({@link LocalSystem#standard()}).
     *
     * @return a new builder
     */
    public static Builder builder() {
        return new Builder(LocalSystem.standard());
    }

    /**
     * A builder that holds this catalog's local system, nodes and databases,
     * in their order. Where names repeat (entries laid down outside the
     * client), the first node of a name and the first database of an alias
     * count, as they do for {@link #node(String)} and {@link #database(String)}.
     *
     * @return a new builder
     */
    public Builder toBuilder() {
        Builder builder = new Builder(localSystem);
        nodes.forEach(node -> builder.nodes.putIfAbsent(node.name(), node.withDatabases(List.of())));
        databases().forEach(database -> builder.databases.putIfAbsent(database.alias(), database));
        return builder;
    }

    /**
     * The node of a name.
     *
     * @param name the node's name, exactly as the catalog holds it
     * @return the node, or empty when the catalog holds no node of that name
     */
    public Optional<Node> node(String name) {
        return nodes.stream().filter(node -> node.name().equals(name)).findFirst();
    }

    /**
     * The database of an alias, on the local system or on a node.
     *
     * @param alias the alias, exactly as the catalog holds it
     * @return the database, or empty when the catalog holds no database of that alias
     */
    public Optional<Database> database(String alias) {
        return allDatabases().filter(database -> database.alias().equals(alias)).findFirst();
    }

    /**
     * Every database: those of the local system first, then those of each node
     * in the order of the nodes.
     *
     * @return an unmodifiable list
     */
    public List<Database> databases() {
        return allDatabases().toList();
    }

    /** Every database in the order of {@link #databases()}, without a copy of them. */
    private Stream<Database> allDatabases() {
        return Stream.concat(Stream.of(localSystem.databases()), nodes.stream().map(Node::databases))
                .flatMap(List::stream);
    }

    /**
     * Sets the entries of a {@link Catalog}. A node or database set again
     * replaces the one of the same name or alias in its place; a database
     * stands under the node it names, in the order it was set.
     */
    public static final class Builder {
        private LocalSystem localSystem;
        private final Map<String, Node> nodes = new LinkedHashMap<>();
        private final Map<String, Database> databases = new LinkedHashMap<>();

        private Builder(LocalSystem localSystem) {
            this.localSystem = localSystem.withDatabases(List.of());
        }

        /**
         * Sets a node, in the place of the node of its name if there is one;
         * the databases on it stay.
         *
         * @param node the node
         * @return this builder
         */
        public Builder node(NodeEntry node) {
            nodes.put(node.name(), node.toNode());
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
        public Builder database(DatabaseEntry database) {
            databases.put(database.alias(), database.toDatabase());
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
            nodes.remove(name);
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
            databases.remove(alias);
            return this;
        }

        /**
         * Sets the host name that the local system reports.
         *
         * @param host the host name; {@link LocalSystem#HOST} unless set
         * @return this builder
         */
        public Builder localSystemHost(String host) {
            localSystem = new LocalSystem(localSystem.name(), Objects.requireNonNull(host, "host"),
                    localSystem.service(), localSystem.comment(), List.of());
            return this;
        }

        /**
         * Sets the comment that the local system reports.
         *
         * @param comment the comment; {@link LocalSystem#COMMENT} unless set
         * @return this builder
         */
        public Builder localSystemComment(String comment) {
            localSystem = new LocalSystem(localSystem.name(), localSystem.host(), localSystem.service(),
                    Objects.requireNonNull(comment, "comment"), List.of());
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
            nodes.keySet().forEach(name -> onNodes.put(name, new ArrayList<>()));
            List<Database> local = new ArrayList<>();
            for (Database database : databases.values()) {
                List<Database> place = database.isLocal() ? local : onNodes.get(database.node());
                if (place == null) {
                    throw new IllegalStateException("The database " + database.alias() + " is on node "
                            + database.node() + ", which the catalog does not hold");
                }
                place.add(database);
            }
            List<Node> built = nodes.values().stream()
                    .map(node -> node.withDatabases(onNodes.get(node.name()))).toList();
            return new Catalog(localSystem.withDatabases(local), built);
        }
    }
}
