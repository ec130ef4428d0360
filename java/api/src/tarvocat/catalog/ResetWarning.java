// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog;

import java.util.Objects;

/**
 * An entry cataloged again (by a change, or by the undoing of an uncatalog):
 * what a read does not show of it cannot be passed on, so it has the client's
 * defaults afterwards. Every node is cataloged as TCP/IP, and every database
 * with the client's default authentication and no principal. Made by a plan
 * or a run; immutable.
 */
public final class ResetWarning {
    /** Whether a warning is about a call to come or one made. */
    public enum Tense {
        /** The call is in a plan: the settings will be the defaults. */
        PLANNED,
        /** The call was made: the settings are now the defaults. */
        MADE
    }

    private final EntryKind entry;
    private final String key;
    private final Tense tense;

    ResetWarning(EntryKind entry, String key, Tense tense) {
        this.entry = entry;
        this.key = key;
        this.tense = tense;
    }

    /**
     * Whether it is a node (its protocol is reset) or a database (its
     * authentication and principal are).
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
     * Whether the entry is to be cataloged again or was.
     *
     * @return the tense
     */
    public Tense tense() {
        return tense;
    }

    @Override
    public boolean equals(Object other) {
        return other instanceof ResetWarning warning && entry == warning.entry && key.equals(warning.key)
                && tense == warning.tense;
    }

    @Override
    public int hashCode() {
        return Objects.hash(entry, key, tense);
    }

    /**
     * The warning for a person: "node DEMO was cataloged again: its protocol,
     * which the listing does not show, is now the client's default, TCP/IP".
     *
     * @return the text
     */
    @Override
    public String toString() {
        boolean made = tense == Tense.MADE;
        String what = entry.describe(key) + (made ? " was cataloged again: " : " is to be cataloged again: ");
        if (entry == EntryKind.NODE) {
            return what + "its protocol, which the listing does not show, " + (made ? "is now" : "will be")
                    + " the client's default, TCP/IP";
        }
        return what + "its authentication and principal, which the listing does not show, "
                + (made ? "are now" : "will be") + " the client's defaults";
    }
}
