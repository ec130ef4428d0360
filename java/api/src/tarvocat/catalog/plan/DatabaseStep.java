// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog.plan;

import java.util.List;
import java.util.Objects;
import java.util.Optional;
import java.util.stream.Collectors;
import tarvocat.catalog.Database;

/**
 * A step on a database.
 *
 * @param kind what the step does
 * @param before the database as the catalog shows it; empty for an add
 * @param after the database as the step leaves it; empty for a removal
 */
public record DatabaseStep(Kind kind, Optional<Database> before, Optional<Database> after) implements Step {
    /**
     * Refuses null components, and a before or after that the kind does not have.
     *
     * @param kind the kind, as the record describes it
     * @param before the database before, as the record describes it
     * @param after the database after, as the record describes it
     */
    public DatabaseStep {
        Objects.requireNonNull(kind, "kind");
        Steps.requireShape(kind, before, after);
    }

    static DatabaseStep add(Database database) {
        return new DatabaseStep(Kind.ADD, Optional.empty(), Optional.of(database));
    }

    static DatabaseStep change(Database old, Database changed) {
        return new DatabaseStep(Kind.CHANGE, Optional.of(old), Optional.of(changed));
    }

    static DatabaseStep remove(Database database) {
        return new DatabaseStep(Kind.REMOVE, Optional.of(database), Optional.empty());
    }

    @Override
    public EntryKind entry() {
        return EntryKind.DATABASE;
    }

    @Override
    public String key() {
        return before.or(() -> after).orElseThrow().alias();
    }

    @Override
    public List<FieldChange> changes() {
        return kind == Kind.CHANGE ? Differences.databaseChanges(before.orElseThrow(), after.orElseThrow())
                : List.of();
    }

    @Override
    public List<Call> calls() {
        return Steps.calls(kind, before.map(database -> new Call.DatabaseCall(Call.Action.UNCATALOG, database)),
                after.map(database -> new Call.DatabaseCall(Call.Action.CATALOG, database)));
    }

    @Override
    public String toString() {
        return switch (kind) {
            case ADD -> "add database " + key() + ": " + Texts.databaseFields(after.orElseThrow());
            case CHANGE -> "change database " + key() + ": "
                    + changes().stream().map(FieldChange::toString).collect(Collectors.joining(", "));
            case REMOVE -> "remove database " + key() + ": " + Texts.databaseFields(before.orElseThrow());
        };
    }
}
