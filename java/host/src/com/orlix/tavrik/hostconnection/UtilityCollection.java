// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package com.orlix.tavrik.hostconnection;

import java.util.List;
import java.util.Map;

/**
 * The Vemo client catalog of this machine: its node directory and its system
 * database directory, read and maintained through the native library
 * {@code tarvocat}.
 *
 * <p>Every method may be called from any thread, also from several at once.
 * A missing required argument or one that is too long raises
 * {@link IllegalArgumentException}; a failure of the client raises
 * {@link HostConnectionException} with its reason code and, where the client
 * gave one, its message.
 */
public final class UtilityCollection {
    static {
        System.loadLibrary("tarvocat");
    }

    private UtilityCollection() {
    }

    /**
     * Catalogs a node reached over TCP/IP.
     *
     * Lengths count bytes of modified UTF-8. nodeName, hostName and service
     * count whole but for trailing blanks, so each is stored as given or
     * refused; a comment counts up to its first blank, and a longer one is
     * stored cut to 30 bytes at a character boundary.
     *
     * @param nodeName at most 8 bytes
     * @param comment at most 30 bytes up to its first blank, or null
     * @param hostName at most 255 bytes
     * @param service at most 14 bytes
     * @throws HostConnectionException 129 when the client refused or failed, 133
     */
    public static native void catalogTCPIPNode(String nodeName, String comment, String hostName,
            String service) throws HostConnectionException;

    /**
     * Removes a node entry.
     *
     * @param nodeName at most 8 bytes up to its first blank, handed to the client whole
     * @throws HostConnectionException 130 when the client refused or failed, 133
     */
    public static native void unCatalogNode(String nodeName) throws HostConnectionException;

    /**
     * Catalogs a database under an alias: on the node named by nodeName, or on
     * the local system when nodeName is null, empty or begins with a blank.
     * nodeName, path and comment may be null.
     *
     * @param dbName the database's name
     * @param dbAlias the alias to catalog it under
     * @param nodeName the node, or null for the local system
     * @param path the path, or null
     * @param comment the comment, or null
     * @throws HostConnectionException 131 when the client refused or failed, 133
     */
    public static native void catalogDatabase(String dbName, String dbAlias, String nodeName,
            String path, String comment) throws HostConnectionException;

    /**
     * Removes the database entry of an alias.
     *
     * @param dbAlias the alias
     * @throws HostConnectionException 132 when the client refused or failed, 133
     */
    public static native void unCatalogDatabase(String dbAlias) throws HostConnectionException;

    /**
     * The whole catalog: one map per node, the local system first, with the
     * keys "NODE NAME", "HOST NAME", "SERVICE", "COMMENT" and, for a node that
     * has databases, "DATABASES": a list of maps with "DATABASE NAME",
     * "DATABASE ALIAS", "COMMENT" and "PATH".
     *
     * @return the catalog, every value a String but for "DATABASES"
     * @throws HostConnectionException 128 when the node directory could not be read, 133
     */
    public static native List<Map<String, Object>> getCatalog() throws HostConnectionException;
}
