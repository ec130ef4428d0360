package tarvocat.tool.command;

import com.orlix.tavrik.hostconnection.HostConnectionException;
import picocli.CommandLine.Model.CommandSpec;
import picocli.CommandLine.Model.PositionalParamSpec;
import tarvocat.catalog.Catalog;
import tarvocat.tool.core.Session;
import tarvocat.tool.core.ToolFailure;
import tarvocat.tool.core.Words;
import tarvocat.tool.format.ExportFile;

public final class ExportCommand extends ToolSubcommand {
    public static final String NAME = "export";

    private static final String HEADER = "write the catalog to a file, as JSON";

    private static final String DESCRIPTION = """
            Writes the catalog to FILE (or to standard output without FILE, or
            for '-'): a JSON object with "format": "tarvocat-catalog", "version":
            1 and "catalog", the list that list --json prints. The file is written
            whole or not at all. The same catalog gives the same bytes.

            A database cataloged on a node that the node directory does not hold
            cannot be exported: getCatalog does not show it.
            """;

    public ExportCommand(Session session) {
        super(session);
    }

    @Override
    public CommandSpec model() {
        return declared(NAME, HEADER, DESCRIPTION).addPositional(PositionalParamSpec.builder()
                .index("0").arity("0..1").paramLabel("FILE").type(String.class)
                .completionCandidates(new ValueKind.Files()).build());
    }

    @Override
    public void run() throws ToolFailure, HostConnectionException {
        String file = spec.positionalParameters().get(0).getValue();
        session.warnIfCatalogFolderMissing();
        Catalog catalog = session.catalog().read();
        String text = ExportFile.text(catalog);
        if (file == null || file.equals(ExportFile.STANDARD_STREAM)) {
            session.report(text);
            return;
        }
        ExportFile.write(file, text);
        session.reportLine("Exported " + Words.count(catalog.nodes().size(), "node") + " and "
                + Words.count(catalog.databases().size(), "database") + " to " + file + ".");
    }
}
