package tarvocat.tool.command;

import com.orlix.tavrik.hostconnection.HostConnectionException;
import java.util.Map;
import picocli.CommandLine.Command;
import picocli.CommandLine.Option;
import picocli.CommandLine.Parameters;
import tarvocat.catalog.Catalog;
import tarvocat.catalog.Database;
import tarvocat.tool.core.Session;
import tarvocat.tool.core.ToolFailure;
import tarvocat.tool.format.CatalogMaps;
import tarvocat.tool.format.OutputFormat;

@Command(name = ShowCommand.NAME, header = "show one node, or one database, field by field",
        customSynopsis = {"show NODE [--format FORMAT]", "show --database ALIAS [--format FORMAT]"},
        description = """
                Shows the node NODE, one field a line, and the databases cataloged on
                it; or, with --database, the database cataloged as ALIAS and the node
                it is on. The empty NODE ('') is the local system. As JSON it is the
                node's map of the getCatalog list (with --database, holding that
                database alone in "DATABASES"); as TSV the lines of list.
                """)
public final class ShowCommand extends FormattedSubcommand {
    public static final String NAME = "show";

    @Parameters(index = "0", arity = "0..1", paramLabel = "NODE",
            completionCandidates = ValueKind.Nodes.class)
    public String node;

    @Option(names = OptionNames.DATABASE, paramLabel = "ALIAS", parameterConsumer = NextWord.class,
            completionCandidates = ValueKind.Aliases.class,
            description = "show the database cataloged as ALIAS instead")
    public String alias;

    public ShowCommand(Session session) {
        super(session);
    }

    @Override
    public void run() throws ToolFailure, HostConnectionException {
        if ((node == null) == (alias == null)) {
            throw misuse("show needs either NODE or --database ALIAS");
        }
        OutputFormat chosen = format.chosen();
        session.warnIfCatalogFolderMissing();
        Catalog catalog = session.catalog().read();
        if (node != null) {
            session.report(chosen.node(nodeMap(catalog, node)));
            return;
        }
        Database database = catalog.database(alias).orElseThrow(() -> ToolFailure.notFound(
                "the catalog shows no database alias " + alias));
        session.report(chosen.database(nodeMap(catalog, database.node()), database));
    }

    /** The map of the node of that name, as getCatalog shows it; the empty name is the local system's. */
    public static Map<String, Object> nodeMap(Catalog catalog, String name) throws ToolFailure {
        if (name.isEmpty()) {
            return CatalogMaps.node(catalog.localSystem());
        }
        return catalog.node(name).map(CatalogMaps::node).orElseThrow(() -> ToolFailure.notFound(
                "the catalog shows no node " + name));
    }
}
