// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog;

/**
 * A field of a node or of a database, as the API names it in what it reports:
 * a text over its limit ({@link TextTooLongException}) and a field that
 * differs between two states of an entry ({@link FieldChange}).
 */
public enum Field {
    /** A node's name. */
    NAME("name"),
    /** A node's host name. */
    HOST("host"),
    /** A node's service. */
    SERVICE("service"),
    /** The comment of a node or of a database. */
    COMMENT("comment"),
    /** A database's name. */
    DATABASE_NAME("database"),
    /** A database's alias. */
    ALIAS("alias"),
    /** The node a database is cataloged on. */
    NODE("node"),
    /** A database's path. */
    PATH("path");

    private final String label;

    Field(String label) {
        this.label = label;
    }

    /**
     * The field's name for a person, as the API's texts use it.
     *
     * @return the name, in lower case
     */
    public String label() {
        return label;
    }
}
