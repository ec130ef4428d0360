package tarvocat.catalog;

import java.util.List;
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
 * @param localSystem the local system and its databases
 * @param nodes the nodes, an unmodifiable list in the order of the node directory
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
}
