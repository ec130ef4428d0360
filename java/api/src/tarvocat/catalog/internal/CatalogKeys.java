// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog.internal;

/**
 * The keys of the maps that {@code UtilityCollection.getCatalog} returns: a
 * node map holds {@link #NODE_NAME}, {@link #HOST_NAME}, {@link #SERVICE},
 * {@link #COMMENT} and, when databases are cataloged on the node,
 * {@link #DATABASES}, a list of database maps with {@link #DATABASE_NAME},
 * {@link #DATABASE_ALIAS}, {@link #PATH} and {@link #COMMENT}. Whoever writes
 * or reads the catalog in that shape (the tool's JSON, its export file) names
 * the keys by these constants.
 */
public final class CatalogKeys {
    /** A node's name; empty for the local system. */
    public static final String NODE_NAME = "NODE NAME";
    /** A node's host name. */
    public static final String HOST_NAME = "HOST NAME";
    /** A node's service. */
    public static final String SERVICE = "SERVICE";
    /** The comment of a node or of a database. */
    public static final String COMMENT = "COMMENT";
    /** The list of a node's databases. */
    public static final String DATABASES = "DATABASES";
    /** A database's name. */
    public static final String DATABASE_NAME = "DATABASE NAME";
    /** A database's alias. */
    public static final String DATABASE_ALIAS = "DATABASE ALIAS";
    /** A database's path. */
    public static final String PATH = "PATH";

    private CatalogKeys() {
    }
}
