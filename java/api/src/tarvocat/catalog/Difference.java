// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog;

import java.util.List;
import java.util.Objects;
import java.util.stream.Collectors;

/** An entry that differs between two reads of the catalog. Made by {@link Differences}; immutable. */
public final class Difference {
    /** How an entry differs. */
    public enum Kind {
        /** The entry was there before and is not now. */
        MISSING,
        /** The entry is there now and was not before. */
        ADDED,
        /** The entry is there in both, with other fields. */
        CHANGED,
        /** The entry is there in both with the same fields, but in another place of its directory. */
        MOVED,
        /**
         * The entry was cataloged again: what a read does not show of it (a
         * node's protocol, a database's authentication and principal) has the
         * client's defaults.
         */
        RESET
    }

    private final EntryKind entry;
    private final String key;
    private final Kind kind;
    private final List<FieldChange> changes;

    Difference(EntryKind entry, String key, Kind kind, List<FieldChange> changes) {
        this.entry = entry;
        this.key = key;
        this.kind = kind;
        this.changes = List.copyOf(changes);
    }

    /**
     * Whether it is a node or a database.
     *
     * @return the kind of entry
     */
    public EntryKind entry() {
        return entry;
    }

    /**
     * The node's name or the database's alias.
     *
     * @return the key; never empty
     */
    public String key() {
        return key;
    }

    /**
     * How it differs.
     *
     * @return the kind
     */
    public Kind kind() {
        return kind;
    }

    /**
     * The fields that differ.
     *
     * @return an unmodifiable list, for {@link Kind#CHANGED}; empty for the others
     */
    public List<FieldChange> changes() {
        return changes;
    }

    @Override
    public boolean equals(Object other) {
        return other instanceof Difference difference && entry == difference.entry && key.equals(difference.key)
                && kind == difference.kind && changes.equals(difference.changes);
    }

    @Override
    public int hashCode() {
        return Objects.hash(entry, key, kind, changes);
    }

    /**
     * The difference for a person: "node B is missing", "database alias X is
     * there, which was not", 'node A: host "a" -&gt; "b"', "node B is in
     * another place in the node directory", "node B was cataloged again, with
     * the client's default protocol".
     *
     * @return the text
     */
    @Override
    public String toString() {
        String what = entry.describe(key);
        return switch (kind) {
            case MISSING -> what + " is missing";
            case ADDED -> what + " is there, which was not";
            case CHANGED -> what + ": " + changes.stream().map(FieldChange::toString)
                    .collect(Collectors.joining(", "));
            case MOVED -> what + " is in another place in the " + (entry == EntryKind.NODE ? "node" : "database")
                    + " directory";
            case RESET -> what + " was cataloged again, with the client's default " + (entry == EntryKind.NODE
                    ? "protocol" : "authentication and principal");
        };
    }
}
