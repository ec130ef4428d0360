package tarvocat.tool;

import com.orlix.tavrik.hostconnection.HostConnectionException;
import java.util.List;

/** The commands that show the catalog, or a part of it: list and show. */
final class Listing {
    private Listing() {
    }

    static void list(CommandArguments arguments, Session session)
            throws UsageException, ToolFailure, HostConnectionException {
        OutputFormat format = OutputFormat.chosen(arguments);
        session.warnIfCatalogFolderMissing();
        List<?> catalog = session.catalog().read();
        String node = arguments.value(OptionNames.NODE);
        session.report(format.nodes(node == null ? catalog : List.of(nodeMap(catalog, node))));
    }

    static void show(CommandArguments arguments, Session session)
            throws UsageException, ToolFailure, HostConnectionException {
        String node = arguments.positional(0);
        String alias = arguments.value(OptionNames.DATABASE);
        if ((node == null) == (alias == null)) {
            throw arguments.misuse("show needs either NODE or --database ALIAS");
        }
        OutputFormat format = OutputFormat.chosen(arguments);
        session.warnIfCatalogFolderMissing();
        List<?> catalog = session.catalog().read();
        if (node != null) {
            session.report(format.node(nodeMap(catalog, node)));
            return;
        }
        for (Object each : catalog) {
            for (Object database : Catalog.databases(each)) {
                if (alias.equals(Catalog.text(database, Catalog.DATABASE_ALIAS))) {
                    session.report(format.database(each, database));
                    return;
                }
            }
        }
        throw ToolFailure.notFound("the catalog shows no database alias " + alias);
    }

    /** The first node map of that name; the empty name is the local system's. */
    private static Object nodeMap(List<?> catalog, String name) throws ToolFailure {
        return catalog.stream().filter(node -> name.equals(Catalog.text(node, Catalog.NODE_NAME)))
                .findFirst().orElseThrow(() -> ToolFailure.notFound(
                        "the catalog shows no node " + name));
    }
}
