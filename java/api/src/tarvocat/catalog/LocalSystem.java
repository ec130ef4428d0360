package tarvocat.catalog;

import java.util.List;
import java.util.Objects;

/**
 * The local system: not a node, but where the databases that name no node
 * are cataloged.
 *
 * @param name the local system's name, as the library reports it: empty, since
 *     it is not a node
 * @param host the local system's host name, as the library reports it
 * @param service its service, as the library reports it: empty, since nothing
 *     reaches the local system over the network
 * @param comment its comment, as the library reports it
 * @param databases the databases of the local system, an unmodifiable list in
 *     the order of the database directory
 */
public record LocalSystem(String name, String host, String service, String comment, List<Database> databases) {
    /**
     * Refuses null components and keeps an unmodifiable copy of the databases.
     *
     * @param name the name, as the record describes it
     * @param host the host, as the record describes it
     * @param service the service, as the record describes it
     * @param comment the comment, as the record describes it
     * @param databases the databases, as the record describes it
     */
    public LocalSystem {
        Objects.requireNonNull(name, "name");
        Objects.requireNonNull(host, "host");
        Objects.requireNonNull(service, "service");
        Objects.requireNonNull(comment, "comment");
        databases = List.copyOf(databases);
    }
}
