// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog;

import java.io.Serializable;
import java.util.Objects;

/**
 * A database of the catalog, as it was read. Texts are never null; an empty
 * text means that there is none. Names and aliases come back up to their
 * first blank, paths and comments without the blanks that pad them.
 *
 * <p>Made by a read ({@link CatalogClient#read()}), by
 * {@link DatabaseEntry#toDatabase()} or by a {@link Catalog.Builder};
 * {@link #toEntry()} gives the entry that catalogs it again, and
 * {@code toEntry().toBuilder()} one with a field changed.
 *
 * @param name the database's name; never empty in a read
 * @param alias the alias it is cataloged under, unique in the catalog; never empty in a read
 * @param node the name of the node it is cataloged on; empty for a database of
 *     the local system
 * @param path the path; empty when it has none
 * @param comment the comment; empty when it has none
 * @serial exclude
 */
public record Database(String name, String alias, String node, String path, String comment)
        implements Serializable {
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
     * The entry that catalogs this database again with these texts.
     *
     * @return the entry
     * @throws IllegalArgumentException when the node's name begins with a blank, as
     *     one of a directory entry laid down outside the client can
     */
    public DatabaseEntry toEntry() {
        DatabaseEntry.Builder entry = DatabaseEntry.builder().name(name).alias(alias).path(path).comment(comment);
        if (!isLocal()) {
            entry.onNode(node);
        }
        return entry.build();
    }
}
