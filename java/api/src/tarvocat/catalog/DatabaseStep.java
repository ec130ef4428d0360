// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog;

import java.util.List;
import java.util.Objects;
import java.util.Optional;

/** A step on a database. Made by a {@link Plan}; immutable. */
public final class DatabaseStep implements Step {
    private final Action action;
    /** The database as the catalog shows it; null for an add. */
    private final Database before;
    /** The database as the step leaves it; null for a removal. */
    private final Database after;

    private DatabaseStep(Action action, Database before, Database after) {
        this.action = action;
        this.before = before;
        this.after = after;
    }

    static DatabaseStep add(Database database) {
        return new DatabaseStep(Action.ADD, null, database);
    }

    static DatabaseStep change(Database old, Database changed) {
        return new DatabaseStep(Action.CHANGE, old, changed);
    }

    static DatabaseStep remove(Database database) {
        return new DatabaseStep(Action.REMOVE, database, null);
    }

    @Override
    public Action action() {
        return action;
    }

    /**
     * The database as the catalog shows it before the step.
     *
     * @return the database; empty for an add
     */
    public Optional<Database> before() {
        return Optional.ofNullable(before);
    }

    /**
     * The database as the step leaves it.
     *
     * @return the database; empty for a removal
     */
    public Optional<Database> after() {
        return Optional.ofNullable(after);
    }

    @Override
    public EntryKind entry() {
        return EntryKind.DATABASE;
    }

    @Override
    public String key() {
        return (before != null ? before : after).alias();
    }

    @Override
    public List<FieldChange> changes() {
        return action == Action.CHANGE ? Differences.databaseChanges(before, after) : List.of();
    }

    @Override
    public List<Call> calls() {
        return Steps.calls(action, before == null ? null : Call.DatabaseCall.of(Action.REMOVE, before),
                after == null ? null : Call.DatabaseCall.of(Action.ADD, after));
    }

    @Override
    public boolean equals(Object other) {
        return other instanceof DatabaseStep step && action == step.action && Objects.equals(before, step.before)
                && Objects.equals(after, step.after);
    }

    @Override
    public int hashCode() {
        return Objects.hash(action, before, after);
    }

    @Override
    public String toString() {
        return Steps.describe(this, "database", before == null ? null : Texts.databaseFields(before),
                after == null ? null : Texts.databaseFields(after));
    }
}
