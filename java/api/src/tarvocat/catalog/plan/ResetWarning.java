// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog.plan;

import java.io.Serializable;
import java.util.Objects;

/**
 * An entry cataloged again (by a change, or by the undoing of an uncatalog):
 * what a read does not show of it cannot be passed on, so it has the client's
 * defaults afterwards. Every node is cataloged as TCP/IP, and every database
 * with the client's default authentication and no principal.
 *
 * @param entry whether it is a node (its protocol is reset) or a database (its
 *     authentication and principal are)
 * @param key the node's name or the database's alias; never empty
 * @param tense whether the entry is to be cataloged again or was
 * @serial exclude
 */
public record ResetWarning(EntryKind entry, String key, Tense tense) implements Serializable {
    /** Whether a warning is about a call to come or one made. */
    public enum Tense {
        /** The call is in a plan: the settings will be the defaults. */
        PLANNED,
        /** The call was made: the settings are now the defaults. */
        MADE
    }

    /**
     * Refuses null components.
     *
     * @param entry the entry kind, as the record describes it
     * @param key the key, as the record describes it
     * @param tense the tense, as the record describes it
     */
    public ResetWarning {
        Objects.requireNonNull(entry, "entry");
        Objects.requireNonNull(key, "key");
        Objects.requireNonNull(tense, "tense");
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
