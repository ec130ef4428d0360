// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog;

import java.util.List;

/**
 * One step of a {@link Plan}: a node or a database added, changed or removed,
 * with the entry as the catalog shows it before and as the step leaves it.
 * The catalog has no call that changes an entry in place, so a change is the
 * entry's removal and its cataloging anew under the same name or alias.
 */
public sealed interface Step permits NodeStep, DatabaseStep {
    /**
     * What the step does.
     *
     * @return the action
     */
    Action action();

    /**
     * Whether the step is about a node or a database.
     *
     * @return the kind of entry
     */
    EntryKind entry();

    /**
     * The name of the node, or the alias of the database, that the step is about.
     *
     * @return the name or alias
     */
    String key();

    /**
     * The fields that differ between the entry before and after.
     *
     * @return the changes, for {@link Action#CHANGE}; empty for an add or a removal
     */
    List<FieldChange> changes();

    /**
     * The calls the step makes, in order: a change uncatalogs the entry and
     * catalogs it anew.
     *
     * @return the calls
     */
    List<Call> calls();

    /**
     * The step for a person: 'change node DEMO: host "a" -&gt; "b"',
     * "add database D: database D on node N".
     *
     * @return one line
     */
    @Override
    String toString();
}
