package tarvocat.tool;

import com.orlix.tavrik.hostconnection.HostConnectionException;
import java.util.List;
import tarvocat.tool.CatalogTree.DatabaseEntry;
import tarvocat.tool.ChangeRun.Step;

/** The commands that change the database directory: add-database, remove-database, change-database. */
final class DatabaseCommands {
    private DatabaseCommands() {
    }

    static void add(CommandArguments arguments, Session session)
            throws ToolFailure, HostConnectionException {
        String name = arguments.positional(0);
        String alias = arguments.positional(1);
        String node = arguments.value(OptionNames.NODE);
        CatalogTree before = session.catalog().tree();
        if (arguments.flag(OptionNames.IF_MISSING) && before.database(alias).isPresent()) {
            session.reportLine("Database alias " + alias + " is already cataloged; nothing changed.");
            return;
        }
        ChangeRun.single(session, before, () -> session.catalog().catalogDatabase(name, alias, node,
                arguments.value(OptionNames.PATH), arguments.value(OptionNames.COMMENT)));
        session.reportLine("Cataloged database " + name + " as " + alias + " "
                + Change.place(node) + ".");
        warnIfNodeMissing(session, before, node, alias);
    }

    static void remove(CommandArguments arguments, Session session)
            throws ToolFailure, HostConnectionException {
        String alias = arguments.positional(0);
        CatalogTree before = session.catalog().tree();
        ChangeRun.single(session, before, () -> session.catalog().uncatalogDatabase(alias));
        session.reportLine("Uncataloged database alias " + alias + ".");
    }

    static void change(CommandArguments arguments, Session session)
            throws UsageException, ToolFailure, HostConnectionException {
        String alias = arguments.positional(0);
        String name = arguments.value(OptionNames.NAME);
        String node = arguments.value(OptionNames.NODE);
        boolean local = arguments.flag(OptionNames.LOCAL);
        String path = arguments.value(OptionNames.PATH);
        String comment = arguments.value(OptionNames.COMMENT);
        if (node != null && local) {
            throw arguments.misuse(OptionNames.NODE + " and " + OptionNames.LOCAL
                    + " ask for two places");
        }
        if (name == null && node == null && !local && path == null && comment == null) {
            List<String> some = List.of(OptionNames.NAME, OptionNames.NODE, OptionNames.LOCAL,
                    OptionNames.PATH);
            throw arguments.misuse("change-database needs at least one of "
                    + String.join(", ", some) + " and " + OptionNames.COMMENT);
        }
        CatalogTree tree = session.catalog().tree();
        DatabaseEntry old = tree.database(alias).orElseThrow(() -> ToolFailure.notFound(
                "the catalog shows no database alias " + alias));
        String place = newPlace(local, node, old.node());
        DatabaseEntry changed = new DatabaseEntry(place, name == null ? old.name() : name, alias,
                path == null ? old.path() : CatalogTree.padless(path),
                comment == null ? old.comment() : CatalogTree.padless(comment));
        if (old.sameDatabaseAs(changed)) {
            session.reportLine("Database alias " + alias + " already has that name, node, path and"
                    + " comment; nothing changed.");
            return;
        }
        Step step = Steps.changeDatabase(old, changed);
        if (arguments.flag(OptionNames.DRY_RUN)) {
            ChangeRun.reportDryRun(session, step);
            warnIfNodeMissing(session, tree, place, alias);
            return;
        }
        ChangeRun.carryOut(List.of(step), session, tree, false);
        session.reportLine("Changed database alias " + alias + ": "
                + Steps.databaseDifferences(old, changed) + ".");
        warnIfNodeMissing(session, tree, place, alias);
    }

    /** Where a changed database will be: the empty name for the local system. */
    private static String newPlace(boolean local, String node, String oldNode) {
        if (local || (node != null && Catalog.namesLocalSystem(node))) {
            return "";
        }
        return node == null ? oldNode : node;
    }

    /**
     * getCatalog shows a database only under a node it holds: one cataloged on
     * any other name vanishes from every listing, so say so when it happens.
     */
    private static void warnIfNodeMissing(Session session, CatalogTree tree, String node,
            String alias) {
        if (!Catalog.namesLocalSystem(node) && tree.node(node).isEmpty()) {
            session.warn("the catalog holds no node " + node + ": database alias " + alias
                    + " is not listed until node " + node + " is cataloged");
        }
    }
}
