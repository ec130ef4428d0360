// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog;

/** The checks that the builders of entries share. */
final class Entries {
    private Entries() {
    }

    static void require(String value, String entry, String field) {
        if (value == null) {
            throw new IllegalStateException("A " + entry + " needs a " + field + ": none was set");
        }
    }
}
