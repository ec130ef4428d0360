// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog;

import java.io.Serializable;
import java.util.List;
import java.util.Objects;

/**
 * A node of the catalog, as it was read: a database server reached over
 * TCP/IP, and the databases cataloged on it. Texts are never null; they come
 * back as the client keeps them, names, host names and services up to their
 * first blank and comments without the blanks that pad them.
 *
 * <p>Made by a read ({@link CatalogClient#read()}), by {@link NodeEntry#toNode()}
 * or by a {@link Catalog.Builder}; {@link #toEntry()} gives the entry that
 * catalogs it again, and {@code toEntry().toBuilder()} one with a field changed.
 *
 * @param name the node's name, unique in the catalog; never empty in a read
 * @param host the host name of the server; never empty in a read
 * @param service the service: a port number or a service name; never empty in a read
 * @param comment the comment; empty when the node has none
 * @param databases the databases cataloged on the node, an unmodifiable list in
 *     the order of the database directory; empty when it has none
 * @serial exclude
 */
public record Node(String name, String host, String service, String comment, List<Database> databases)
        implements Serializable {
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
     * The entry that catalogs this node again with these texts (its databases
     * are entries of their own).
     *
     * @return the entry
     * @throws TextTooLongException when a text is over its limit, as a text of a
     *     directory entry laid down outside the client can be
     */
    public NodeEntry toEntry() {
        return NodeEntry.builder().name(name).host(host).service(service).comment(comment).build();
    }

    /** The same node with other databases. */
    Node withDatabases(List<Database> others) {
        return new Node(name, host, service, comment, others);
    }
}
