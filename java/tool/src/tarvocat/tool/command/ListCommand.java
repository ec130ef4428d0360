package tarvocat.tool.command;

import com.orlix.tavrik.hostconnection.HostConnectionException;
import java.util.List;
import picocli.CommandLine.Model.CommandSpec;
import picocli.CommandLine.Model.OptionSpec;
import tarvocat.catalog.Catalog;
import tarvocat.tool.core.Session;
import tarvocat.tool.core.ToolFailure;
import tarvocat.tool.format.CatalogMaps;
import tarvocat.tool.format.OutputFormat;

public final class ListCommand extends ToolSubcommand {
    public static final String NAME = "list";

    private static final String HEADER = "show the catalog, or one node of it";

    private static final String DESCRIPTION = """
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
            """;

    private FormatOptions format;
    private OptionSpec node;

    public ListCommand(Session session) {
        super(session);
    }

    @Override
    public CommandSpec model() {
        CommandSpec model = declared(NAME, HEADER, DESCRIPTION);
        format = new FormatOptions(model);
        node = OptionSpec.builder(OptionNames.NODE).paramLabel("NODE").type(String.class)
                .parameterConsumer(new NextWord()).completionCandidates(new ValueKind.Nodes())
                .description("show only the node NODE and its databases").build();
        return model.addOption(node);
    }

    @Override
    public void run() throws ToolFailure, HostConnectionException {
        OutputFormat chosen = format.chosen();
        session.warnIfCatalogFolderMissing();
        Catalog catalog = session.catalog().read();
        String named = node.getValue();
        session.report(chosen.nodes(named == null ? CatalogMaps.of(catalog)
                : List.of(ShowCommand.nodeMap(catalog, named))));
    }
}
