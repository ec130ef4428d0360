package tarvocat.tool;

import com.orlix.tavrik.hostconnection.HostConnectionException;
import picocli.CommandLine.Command;
import picocli.CommandLine.Parameters;

@Command(name = "remove-database", header = "uncatalog a database",
        description = """
                Removes the database cataloged under ALIAS from the database
                directory.
                """)
final class RemoveDatabaseCommand extends ToolSubcommand {
    @Parameters(index = "0", paramLabel = "ALIAS", completionCandidates = ValueKind.Aliases.class)
    String alias;

    RemoveDatabaseCommand(Session session) {
        super(session);
    }

    @Override
    void run() throws ToolFailure, HostConnectionException {
        CatalogTree before = session.catalog().tree();
        ChangeRun.single(session, before, () -> session.catalog().uncatalogDatabase(alias));
        session.reportLine("Uncataloged database alias " + alias + ".");
    }
}
