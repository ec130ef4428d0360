// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog;

/**
 * What a step of a plan does to its entry, or a call of the client: a call
 * adds or removes an entry, a step also changes one (by a removal and an add).
 */
public enum Action {
    /** The entry is cataloged: it was not there. */
    ADD,
    /** The entry is uncataloged and cataloged again with other fields: a step, never a call. */
    CHANGE,
    /** The entry is uncataloged. */
    REMOVE
}
