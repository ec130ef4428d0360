// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog.plan;

import java.io.Serializable;
import java.util.List;
import java.util.Objects;
import java.util.stream.Collectors;

/**
 * An entry that differs between two reads of the catalog.
 *
 * @param entry whether it is a node or a database
 * @param key the node's name or the database's alias; never empty
 * @param kind how it differs
 * @param changes the fields that differ, for {@link Kind#CHANGED}; empty for the others
 * @serial exclude
 */
public record Difference(EntryKind entry, String key, Kind kind, List<FieldChange> changes) implements Serializable {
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

    /**
     * Refuses null components and keeps an unmodifiable copy of the changes.
     *
     * @param entry the entry kind, as the record describes it
     * @param key the key, as the record describes it
     * @param kind the kind, as the record describes it
     * @param changes the changes, as the record describes it
     */
    public Difference {
        Objects.requireNonNull(entry, "entry");
        Objects.requireNonNull(key, "key");
        Objects.requireNonNull(kind, "kind");
        changes = List.copyOf(changes);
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
