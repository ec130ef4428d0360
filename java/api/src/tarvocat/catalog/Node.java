package tarvocat.catalog;

import java.util.List;
import java.util.Objects;

/**
 * A node of the catalog, as it was read: a database server reached over
 * TCP/IP, with its name, host name, service and comment, and the databases
 * cataloged on it in the order of the database directory.
 *
 * @param name the node's name, unique in the catalog
 * @param host the host name
 * @param service the service: a port number or a service name
 * @param comment the comment, without the blanks that pad it; empty when none
 * @param databases the databases on the node, an unmodifiable list
 */
public record Node(String name, String host, String service, String comment, List<Database> databases) {
    /**
     * Refuses null components and keeps an unmodifiable copy of the databases.
     *
     * @param name the name, as the record describes it
     * @param host the host, as the record describes it
     * @param service the service, as the record describes it
     * @param comment the comment, as the record describes it
     * @param databases the databases, as the record describes it
     */
    public Node {
        Objects.requireNonNull(name, "name");
        Objects.requireNonNull(host, "host");
        Objects.requireNonNull(service, "service");
        Objects.requireNonNull(comment, "comment");
        databases = List.copyOf(databases);
    }

    /**
     * The entry that catalogs this node again as it was read (its databases
     * are entries of their own).
     *
     * @return the entry
     */
    public NodeEntry toEntry() {
        NodeEntry.Builder entry = NodeEntry.builder().name(name).host(host).service(service);
        if (!comment.isEmpty()) {
            entry.comment(comment);
        }
        return entry.build();
    }
}
