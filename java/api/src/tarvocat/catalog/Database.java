package tarvocat.catalog;

import java.util.Objects;
import java.util.Optional;

/**
 * A database of the catalog, as it was read: the database's name, the alias it
 * is cataloged under, the node it is cataloged on or, when {@link #node()} is
 * empty, the local system, its path and its comment. Texts come back without
 * the blanks that pad them; a path or comment that was not given is empty.
 *
 * @param name the database's name
 * @param alias the alias it is cataloged under, unique in the catalog
 * @param node the name of the node it is cataloged on; empty for the local system
 * @param path the path, or empty
 * @param comment the comment, or empty
 */
public record Database(String name, String alias, Optional<String> node, String path, String comment) {
    /**
     * Refuses null components.
     *
     * @param name the name, as the record describes it
     * @param alias the alias, as the record describes it
     * @param node the node, as the record describes it
     * @param path the path, as the record describes it
     * @param comment the comment, as the record describes it
     */
    public Database {
        Objects.requireNonNull(name, "name");
        Objects.requireNonNull(alias, "alias");
        Objects.requireNonNull(node, "node");
        Objects.requireNonNull(path, "path");
        Objects.requireNonNull(comment, "comment");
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
     * The entry that catalogs this database again as it was read: the same
     * name, alias and node, and the path and comment when they are not empty.
     *
     * @return the entry
     */
    public DatabaseEntry toEntry() {
        DatabaseEntry.Builder entry = DatabaseEntry.builder().name(name).alias(alias);
        node.ifPresent(entry::onNode);
        if (!path.isEmpty()) {
            entry.path(path);
        }
        if (!comment.isEmpty()) {
            entry.comment(comment);
        }
        return entry.build();
    }
}
