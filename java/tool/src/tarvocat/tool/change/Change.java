package tarvocat.tool.change;

import com.orlix.tavrik.hostconnection.HostConnectionException;
import java.util.Optional;
import tarvocat.catalog.Catalog;
import tarvocat.catalog.Database;
import tarvocat.catalog.Node;
import tarvocat.tool.core.CatalogCalls;

/**
 * One call of tarvocat that changes the catalog, and the call that takes it
 * back. Each carries the whole entry it adds or removes, as getCatalog showed
 * it, so that its inverse puts back exactly that entry.
 *
 * <p>A call that catalogs an entry again (a change in place, or the undoing
 * of an uncatalog) cannot pass what getCatalog does not show: tarvocat
 * catalogs every node as TCP/IP, and every database with the client's default
 * authentication and no principal. Such a call says so in its reset warning.
 */
public sealed interface Change {
    public void makeIn(CatalogCalls catalog) throws HostConnectionException;

    public Change inverse();

    /** What it does, for a person: "catalog node DEMO on host h, service 1". */
    public String description();

    /**
     * Whether the catalog, read back after the call reported a failure, shows
     * its change made: the entry it catalogs there with every text it gave, or
     * the entry it uncatalogs gone. An entry of the same name that differs
     * (one another program cataloged meanwhile) is not taken for it, and a
     * database on a node that the catalog does not hold never shows: both
     * count as not made, and the comparison after the undo tells of them.
     */
    public boolean landedIn(Catalog catalog);

    /** For a call that catalogs an entry again, the warning that its hidden settings are reset. */
    public default Optional<String> resetWarning(boolean made) {
        return Optional.empty();
    }

    /**
     * @param again whether it catalogs again an entry that was there, whose
     *     settings that getCatalog does not show are then lost
     */
    public record CatalogNode(Node node, boolean again) implements Change {
        @Override
        public void makeIn(CatalogCalls catalog) throws HostConnectionException {
            catalog.catalogNode(node.name(), node.host(), node.service(), node.comment());
        }

        @Override
        public Change inverse() {
            return new UncatalogNode(node);
        }

        @Override
        public boolean landedIn(Catalog catalog) {
            return catalog.node(node.name()).filter(now -> Steps.sameNode(node, now))
                    .isPresent();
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

    public record UncatalogNode(Node node) implements Change {
        @Override
        public void makeIn(CatalogCalls catalog) throws HostConnectionException {
            catalog.uncatalogNode(node.name());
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
    public record CatalogDatabase(Database database, boolean again) implements Change {
        @Override
        public void makeIn(CatalogCalls catalog) throws HostConnectionException {
            catalog.catalogDatabase(database.name(), database.alias(),
                    database.node().orElse(null), database.path(),
                    database.comment());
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
                    + place(database.node().orElse(null)) + Steps.optional("path", database.path())
                    + Steps.optional("comment", database.comment());
        }
    }

    public record UncatalogDatabase(Database database) implements Change {
        @Override
        public void makeIn(CatalogCalls catalog) throws HostConnectionException {
            catalog.uncatalogDatabase(database.alias());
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

    /** "on node N", or "on the local system" for a node name that stands for it. */
    public static String place(String node) {
        return CatalogCalls.namesLocalSystem(node) ? "on the local system" : "on node " + node;
    }
}
