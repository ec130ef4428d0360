// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog;

import java.io.Serializable;
import java.util.List;
import java.util.Objects;

/**
 * The local system: not a node, but where the databases that name no node are
 * cataloged. Its texts are those the library reports for it, which are fixed:
 * no name, the host {@value #HOST}, no service and the comment
 * {@value #COMMENT}.
 *
 * @param name the local system's name as the library reports it: empty, since it
 *     is not a node
 * @param host the host name as the library reports it; never empty in a read
 * @param service the service as the library reports it: empty, since nothing
 *     reaches the local system over the network
 * @param comment the comment as the library reports it; never empty in a read
 * @param databases the databases of the local system, an unmodifiable list in the
 *     order of the database directory; empty when it has none
 * @serial exclude
 */
public record LocalSystem(String name, String host, String service, String comment, List<Database> databases)
        implements Serializable {
    /** The host name that the library reports for the local system. */
    public static final String HOST = "localhost";
    /** The comment that the library reports for the local system. */
    public static final String COMMENT = "Local system";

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

    /**
     * The local system with the texts the library reports for it and no database.
     *
     * @return the local system
     */
    public static LocalSystem standard() {
        return new LocalSystem("", HOST, "", COMMENT, List.of());
    }

    /** The same local system with other databases. */
    LocalSystem withDatabases(List<Database> others) {
        return new LocalSystem(name, host, service, comment, others);
    }
}
