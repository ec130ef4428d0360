package tarvocat.catalog.plan;

import java.util.Objects;
import java.util.Optional;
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
        Steps.requireShape(kind.name(), kind == Kind.ADD, kind == Kind.REMOVE, before, after);
    }

    /**
     * The step that catalogs a database.
     *
     * @param database the database
     * @return the step
     */
    public static DatabaseStep add(Database database) {
        return new DatabaseStep(Kind.ADD, Optional.empty(), Optional.of(database));
    }

    /**
     * The step that catalogs a database again with other fields.
     *
     * @param old the database as the catalog shows it
     * @param changed the database as it is to be; of the same alias
     * @return the step
     */
    public static DatabaseStep change(Database old, Database changed) {
        return new DatabaseStep(Kind.CHANGE, Optional.of(old), Optional.of(changed));
    }

    /**
     * The step that uncatalogs a database.
     *
     * @param database the database as the catalog shows it
     * @return the step
     */
    public static DatabaseStep remove(Database database) {
        return new DatabaseStep(Kind.REMOVE, Optional.of(database), Optional.empty());
    }

    @Override
    public String key() {
        return before.or(() -> after).orElseThrow().alias();
    }

    /**
     * What differs between the entry before and after, for a person:
     * 'host "a" -&gt; "b", comment "" -&gt; "c"'.
     *
     * @return the differences; empty when the entry stays as it is, and for an add or a removal
     */
    public String differences() {
        return before.isPresent() && after.isPresent() ? Steps.databaseDifferences(before.get(), after.get()) : "";
    }

    @Override
    public String description() {
        return switch (kind) {
            case ADD -> "add database " + key() + ": " + Steps.databaseFields(after.orElseThrow());
            case CHANGE -> "change database " + key() + ": "
                    + differences();
            case REMOVE -> "remove database " + key() + ": " + Steps.databaseFields(before.orElseThrow());
        };
    }
}
