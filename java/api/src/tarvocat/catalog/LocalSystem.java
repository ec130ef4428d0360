package tarvocat.catalog;

import java.util.List;
import java.util.Objects;

/**
 * The local system: not a node, but where the databases that name no node
 * are cataloged.
 *
 * @param host the local system's host name, as the library reports it
 * @param comment its comment, as the library reports it
 * @param databases the databases of the local system, an unmodifiable list in
 *     the order of the database directory
 */
public record LocalSystem(String host, String comment, List<Database> databases) {
    /**
     * Refuses null components and keeps an unmodifiable copy of the databases.
     *
     * @param host the host, as the record describes it
     * @param comment the comment, as the record describes it
     * @param databases the databases, as the record describes it
     */
    public LocalSystem {
        Objects.requireNonNull(host, "host");
        Objects.requireNonNull(comment, "comment");
        databases = List.copyOf(databases);
    }
}
