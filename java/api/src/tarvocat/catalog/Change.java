// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog;

import java.util.ArrayList;
import java.util.List;
import java.util.Optional;

/**
 * A call as a run makes it on a client, and whether it catalogs again an
 * entry that was there (the second call of a change, or the undoing of an
 * uncatalog): such a call cannot pass what a read does not show, which then
 * has the client's defaults.
 */
record Change(Call call, boolean again) {
    /** The changes of a step, in order: the catalog of a change catalogs again. */
    static List<Change> of(Step step) {
        List<Change> changes = new ArrayList<>();
        for (Call call : step.calls()) {
            changes.add(new Change(call, step.action() == Action.CHANGE && call.action() == Action.ADD));
        }
        return changes;
    }

    void make(CatalogClient client) throws CatalogException {
        boolean adds = call.action() == Action.ADD;
        if (call instanceof Call.NodeCall node) {
            if (adds) {
                client.add(node.node());
            } else {
                client.removeNode(node.key());
            }
        } else {
            Call.DatabaseCall database = (Call.DatabaseCall) call;
            if (adds) {
                client.add(database.database());
            } else {
                client.removeDatabase(database.key());
            }
        }
    }

    /** The change that takes this one back; that of an uncatalog catalogs again. */
    Change inverse() {
        return new Change(call.inverse(), call.action() == Action.REMOVE);
    }

    /**
     * Whether the catalog, read back after the call reported a failure, shows
     * its change made: the entry it catalogs there with every text it gave, or
     * the entry it uncatalogs gone. An entry of the same name that differs
     * (one another program cataloged meanwhile) is not taken for it, and a
     * database on a node that the catalog does not hold never shows: both
     * count as not made, and the comparison after the undo tells of them.
     */
    boolean landedIn(Catalog catalog) {
        boolean catalogs = call.action() == Action.ADD;
        if (call instanceof Call.NodeCall node) {
            return catalogs ? catalog.node(node.key()).filter(now -> Differences.sameNode(node.node(), now)).isPresent()
                    : catalog.node(node.key()).isEmpty();
        }
        Call.DatabaseCall database = (Call.DatabaseCall) call;
        return catalogs ? catalog.database(database.key())
                .filter(now -> Differences.sameDatabase(database.database(), now)).isPresent()
                : catalog.database(database.key()).isEmpty();
    }

    /** For a call that catalogs an entry again, the warning that its hidden settings are reset. */
    Optional<ResetWarning> resetWarning(ResetWarning.Tense tense) {
        return again ? Optional.of(new ResetWarning(call.entry(), call.key(), tense)) : Optional.empty();
    }
}
