package tarvocat.tool.command;

import com.orlix.tavrik.hostconnection.HostConnectionException;
import picocli.CommandLine.Command;
import picocli.CommandLine.Mixin;
import picocli.CommandLine.Option;
import picocli.CommandLine.Parameters;
import tarvocat.catalog.Catalog;
import tarvocat.tool.change.PlanRuns;
import tarvocat.tool.core.Session;
import tarvocat.tool.core.ToolFailure;

@Command(name = AddDatabaseCommand.NAME, header = "catalog a database, local or on a node",
        description = """
                Catalogs the database NAME under ALIAS: on the node NODE, or on the
                local system without --node (or with an empty one). The client library
                judges the names, the path and the comment. When the catalog holds no
                node NODE, the database is cataloged all the same, with a warning: it
                is not listed until node NODE is cataloged.
                """)
public final class AddDatabaseCommand extends ToolSubcommand {
    public static final String NAME = "add-database";

    @Parameters(index = "0", paramLabel = "NAME")
    public String name;

    @Parameters(index = "1", paramLabel = "ALIAS")
    public String alias;

    @Option(names = OptionNames.NODE, paramLabel = "NODE", parameterConsumer = NextWord.class,
            completionCandidates = ValueKind.Nodes.class,
            description = "the node the database is on (default: local)")
    public String node;

    @Mixin
    public DatabaseTexts texts;

    @Option(names = OptionNames.IF_MISSING,
            description = "succeed without a change when a database is already cataloged as"
                    + " ALIAS")
    public boolean ifMissing;

    public AddDatabaseCommand(Session session) {
        super(session);
    }

    @Override
    public void run() throws ToolFailure, HostConnectionException {
        Catalog before = session.catalog().read();
        if (ifMissing && before.database(alias).isPresent()) {
            session.reportLine("Database alias " + alias + " is already cataloged; nothing changed.");
            return;
        }
        PlanRuns.single(session, before, () -> session.catalog().catalogDatabase(name, alias, node,
                texts.path, texts.comment));
        session.reportLine("Cataloged database " + name + " as " + alias + " "
                + DatabaseChecks.place(node) + ".");
        DatabaseChecks.warnIfNodeMissing(session, before, node, alias);
    }
}
