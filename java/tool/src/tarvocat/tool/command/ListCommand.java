package tarvocat.tool.command;

import com.orlix.tavrik.hostconnection.HostConnectionException;
import java.util.List;
import picocli.CommandLine.Command;
import picocli.CommandLine.Mixin;
import picocli.CommandLine.Option;
import tarvocat.catalog.Catalog;
import tarvocat.tool.core.Session;
import tarvocat.tool.core.ToolFailure;
import tarvocat.tool.format.CatalogMaps;
import tarvocat.tool.format.OutputFormat;

@Command(name = ListCommand.NAME, header = "show the catalog, or one node of it",
        description = """
                Shows the catalog: the local system first, then every cataloged node
                with its host, service and comment, and under each the databases
                cataloged on it. As JSON it is the very list of maps that getCatalog
                returned, with its keys as they are ("NODE NAME", "DATABASES",
                "DATABASE ALIAS", ...); as TSV one line per node ("node", name, host,
                service, comment) followed by one per database of it ("database",
                node, name, alias, path, comment), tabs, line breaks and backslashes
                written as \\t, \\n and \\\\.

                A database cataloged on a node that the node directory does not hold
                is shown nowhere: getCatalog leaves it out.
                """)
public final class ListCommand extends ToolSubcommand {
    public static final String NAME = "list";

    @Mixin
    public FormatOptions format;

    @Option(names = OptionNames.NODE, paramLabel = "NODE", parameterConsumer = NextWord.class,
            completionCandidates = ValueKind.Nodes.class,
            description = "show only the node NODE and its databases")
    public String node;

    public ListCommand(Session session) {
        super(session);
    }

    @Override
    public void run() throws ToolFailure, HostConnectionException {
        OutputFormat chosen = format.chosen();
        session.warnIfCatalogFolderMissing();
        Catalog catalog = session.catalog().read();
        session.report(chosen.nodes(node == null ? CatalogMaps.of(catalog)
                : List.of(ShowCommand.nodeMap(catalog, node))));
    }
}
