// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog;

/** Whether an entry of the catalog is a node or a database. */
public enum EntryKind {
    /** A node, known by its name. */
    NODE("node "),
    /** A database, known by its alias. */
    DATABASE("database alias ");

    private final String prefix;

    EntryKind(String prefix) {
        this.prefix = prefix;
    }

    /**
     * The entry for a person: "node DEMO", "database alias DEMODB".
     *
     * @param key the node's name or the database's alias
     * @return the text
     */
    public String describe(String key) {
        return prefix + key;
    }
}
