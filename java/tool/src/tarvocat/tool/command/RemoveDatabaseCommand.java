package tarvocat.tool.command;

import com.orlix.tavrik.hostconnection.HostConnectionException;
import picocli.CommandLine.Command;
import picocli.CommandLine.Parameters;
import tarvocat.catalog.Catalog;
import tarvocat.tool.change.PlanRuns;
import tarvocat.tool.core.Session;
import tarvocat.tool.core.ToolFailure;

@Command(name = RemoveDatabaseCommand.NAME, header = "uncatalog a database",
        description = """
                Removes the database cataloged under ALIAS from the database
                directory.
                """)
public final class RemoveDatabaseCommand extends ToolSubcommand {
    public static final String NAME = "remove-database";

    @Parameters(index = "0", paramLabel = "ALIAS", completionCandidates = ValueKind.Aliases.class)
    public String alias;

    public RemoveDatabaseCommand(Session session) {
        super(session);
    }

    @Override
    public void run() throws ToolFailure, HostConnectionException {
        Catalog before = session.catalog().read();
        PlanRuns.single(session, before, () -> session.catalog().uncatalogDatabase(alias));
        session.reportLine("Uncataloged database alias " + alias + ".");
    }
}
