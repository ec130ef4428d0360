// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog;

import java.util.Objects;

/**
 * The local system: not a node, but where the databases that name no node are
 * cataloged ({@code catalog.databasesOn("")}). Its texts are those the library
 * reports for it, which are fixed: no name, the host {@value #HOST}, no service
 * and the comment {@value #COMMENT}. A catalog to aim at, or an in-memory
 * catalog, may set the host and the comment ({@link Catalog.Builder}).
 */
public final class LocalSystem {
    /** The host name that the library reports for the local system. */
    public static final String HOST = "localhost";
    /** The comment that the library reports for the local system. */
    public static final String COMMENT = "Local system";

    static final LocalSystem STANDARD = new LocalSystem("", HOST, "", COMMENT);

    private final String name;
    private final String host;
    private final String service;
    private final String comment;

    private LocalSystem(String name, String host, String service, String comment) {
        this.name = name;
        this.host = host;
        this.service = service;
        this.comment = comment;
    }

    /** The local system as a read gives it: its texts are taken as they are. */
    static LocalSystem read(String name, String host, String service, String comment) {
        return new LocalSystem(Objects.requireNonNull(name), Objects.requireNonNull(host),
                Objects.requireNonNull(service), Objects.requireNonNull(comment));
    }

    /**
     * The local system's name as the library reports it.
     *
     * @return empty, since it is not a node
     */
    public String name() {
        return name;
    }

    /**
     * The host name as the library reports it.
     *
     * @return the host name; never empty in a read
     */
    public String host() {
        return host;
    }

    /**
     * The service as the library reports it.
     *
     * @return empty, since nothing reaches the local system over the network
     */
    public String service() {
        return service;
    }

    /**
     * The comment as the library reports it.
     *
     * @return the comment; never empty in a read
     */
    public String comment() {
        return comment;
    }

    LocalSystem withHost(String other) {
        return new LocalSystem(name, other, service, comment);
    }

    LocalSystem withComment(String other) {
        return new LocalSystem(name, host, service, other);
    }

    @Override
    public boolean equals(Object other) {
        return other instanceof LocalSystem local && name.equals(local.name) && host.equals(local.host)
                && service.equals(local.service) && comment.equals(local.comment);
    }

    @Override
    public int hashCode() {
        return Objects.hash(name, host, service, comment);
    }

    @Override
    public String toString() {
        return "LocalSystem[name=" + name + ", host=" + host + ", service=" + service + ", comment=" + comment + "]";
    }
}
