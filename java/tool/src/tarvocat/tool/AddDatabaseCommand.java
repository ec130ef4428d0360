package tarvocat.tool;

import com.orlix.tavrik.hostconnection.HostConnectionException;
import picocli.CommandLine.Command;
import picocli.CommandLine.Option;
import picocli.CommandLine.Parameters;

@Command(name = "add-database", header = "catalog a database, local or on a node",
        description = """
                Catalogs the database NAME under ALIAS: on the node NODE, or on the
                local system without --node (or with an empty one). The client library
                judges the names, the path and the comment. When the catalog holds no
                node NODE, the database is cataloged all the same, with a warning: it
                is not listed until node NODE is cataloged.
                """)
final class AddDatabaseCommand extends ToolSubcommand {
    @Parameters(index = "0", paramLabel = "NAME")
    String name;

    @Parameters(index = "1", paramLabel = "ALIAS")
    String alias;

    @Option(names = OptionNames.NODE, paramLabel = "NODE", parameterConsumer = NextWord.class,
            completionCandidates = ValueKind.Nodes.class,
            description = "the node the database is on (default: local)")
    String node;

    @Option(names = OptionNames.PATH, paramLabel = "PATH", parameterConsumer = NextWord.class,
            description = "the database's path")
    String path;

    @Option(names = OptionNames.COMMENT, paramLabel = "TEXT", parameterConsumer = NextWord.class,
            description = "the database's comment")
    String comment;

    @Option(names = OptionNames.IF_MISSING,
            description = "succeed without a change when a database is already cataloged as"
                    + " ALIAS")
    boolean ifMissing;

    AddDatabaseCommand(Session session) {
        super(session);
    }

    @Override
    void run() throws ToolFailure, HostConnectionException {
        CatalogTree before = session.catalog().tree();
        if (ifMissing && before.database(alias).isPresent()) {
            session.reportLine("Database alias " + alias + " is already cataloged; nothing changed.");
            return;
        }
        ChangeRun.single(session, before, () -> session.catalog().catalogDatabase(name, alias, node,
                path, comment));
        session.reportLine("Cataloged database " + name + " as " + alias + " "
                + Change.place(node) + ".");
        DatabaseChecks.warnIfNodeMissing(session, before, node, alias);
    }
}
