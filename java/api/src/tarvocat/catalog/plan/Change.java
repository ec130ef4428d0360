package tarvocat.catalog.plan;

import java.util.List;
import java.util.Optional;
import tarvocat.catalog.Catalog;
import tarvocat.catalog.CatalogException;
import tarvocat.catalog.Database;
import tarvocat.catalog.Node;
import tarvocat.catalog.VemoCatalog;

/**
 * One call that changes the catalog, and the call that takes it back. Each
 * carries the whole entry it adds or removes, as a read showed it, so that its
 * inverse puts back exactly that entry.
 *
 * <p>A call that catalogs an entry again (a change in place, or the undoing of
 * an uncatalog) cannot pass what a read does not show: every node is cataloged
 * as TCP/IP, and every database with the client's default authentication and
 * no principal. Such a call says so in its reset warning.
 */
sealed interface Change {
    void make() throws CatalogException;

    Change inverse();

    /** What it does, for a person: "catalog node DEMO on host h, service 1". */
    String description();

    /**
     * Whether the catalog, read back after the call reported a failure, shows
     * its change made: the entry it catalogs there with every text it gave, or
     * the entry it uncatalogs gone. An entry of the same name that differs
     * (one another program cataloged meanwhile) is not taken for it, and a
     * database on a node that the catalog does not hold never shows: both
     * count as not made, and the comparison after the undo tells of them.
     */
    boolean landedIn(Catalog catalog);

    /**
     * The calls of a step in order. A change catalogs again an entry that was
     * there, whose settings that a read does not show are then the client's
     * defaults.
     */
    static List<Change> of(Step step) {
        if (step instanceof NodeStep node) {
            return switch (node.kind()) {
                case ADD -> List.of(new CatalogNode(node.after().orElseThrow(), false));
                case CHANGE -> List.of(new UncatalogNode(node.before().orElseThrow()),
                        new CatalogNode(node.after().orElseThrow(), true));
                case REMOVE -> List.of(new UncatalogNode(node.before().orElseThrow()));
            };
        }
        DatabaseStep database = (DatabaseStep) step;
        return switch (database.kind()) {
            case ADD -> List.of(new CatalogDatabase(database.after().orElseThrow(), false));
            case CHANGE -> List.of(new UncatalogDatabase(database.before().orElseThrow()),
                    new CatalogDatabase(database.after().orElseThrow(), true));
            case REMOVE -> List.of(new UncatalogDatabase(database.before().orElseThrow()));
        };
    }

    /** For a call that catalogs an entry again, the warning that its hidden settings are reset. */
    default Optional<String> resetWarning(boolean made) {
        return Optional.empty();
    }

    /**
     * @param again whether it catalogs again an entry that was there, whose
     *     settings that a read does not show are then lost
     */
    record CatalogNode(Node node, boolean again) implements Change {
        @Override
        public void make() throws CatalogException {
            VemoCatalog.add(node.toEntry());
        }

        @Override
        public Change inverse() {
            return new UncatalogNode(node);
        }

        @Override
        public boolean landedIn(Catalog catalog) {
            return catalog.node(node.name()).filter(now -> Steps.sameNode(node, now)).isPresent();
        }

        @Override
        public Optional<String> resetWarning(boolean made) {
            if (!again) {
                return Optional.empty();
            }
            return Optional.of("node " + node.name() + (made
                    ? " was cataloged again: its protocol, which the listing does not show, is now"
                    : " is to be cataloged again: its protocol, which the listing does not show,"
                            + " will be")
                    + " the client's default, TCP/IP");
        }

        @Override
        public String description() {
            return "catalog node " + node.name() + " on " + Steps.nodeFields(node);
        }
    }

    record UncatalogNode(Node node) implements Change {
        @Override
        public void make() throws CatalogException {
            VemoCatalog.removeNode(node.name());
        }

        @Override
        public Change inverse() {
            return new CatalogNode(node, true);
        }

        @Override
        public boolean landedIn(Catalog catalog) {
            return catalog.node(node.name()).isEmpty();
        }

        @Override
        public String description() {
            return "uncatalog node " + node.name();
        }
    }

    /** @param again as for {@link CatalogNode} */
    record CatalogDatabase(Database database, boolean again) implements Change {
        @Override
        public void make() throws CatalogException {
            VemoCatalog.add(database.toEntry());
        }

        @Override
        public Change inverse() {
            return new UncatalogDatabase(database);
        }

        @Override
        public boolean landedIn(Catalog catalog) {
            return catalog.database(database.alias()).filter(now -> Steps.sameDatabase(database, now))
                    .isPresent();
        }

        @Override
        public Optional<String> resetWarning(boolean made) {
            if (!again) {
                return Optional.empty();
            }
            return Optional.of("database alias " + database.alias() + (made
                    ? " was cataloged again: its authentication and principal, which the listing"
                            + " does not show, are now"
                    : " is to be cataloged again: its authentication and principal, which the"
                            + " listing does not show, will be")
                    + " the client's defaults");
        }

        @Override
        public String description() {
            return "catalog database " + database.name() + " as " + database.alias() + " "
                    + Steps.place(database) + Steps.optional("path", database.path())
                    + Steps.optional("comment", database.comment());
        }
    }

    record UncatalogDatabase(Database database) implements Change {
        @Override
        public void make() throws CatalogException {
            VemoCatalog.removeDatabase(database.alias());
        }

        @Override
        public Change inverse() {
            return new CatalogDatabase(database, true);
        }

        @Override
        public boolean landedIn(Catalog catalog) {
            return catalog.database(database.alias()).isEmpty();
        }

        @Override
        public String description() {
            return "uncatalog database alias " + database.alias();
        }
    }
}
