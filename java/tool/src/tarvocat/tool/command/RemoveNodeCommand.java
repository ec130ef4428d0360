package tarvocat.tool.command;

import com.orlix.tavrik.hostconnection.HostConnectionException;
import java.util.List;
import java.util.Optional;
import picocli.CommandLine.Command;
import picocli.CommandLine.Option;
import picocli.CommandLine.Parameters;
import tarvocat.catalog.Catalog;
import tarvocat.catalog.Database;
import tarvocat.catalog.Node;
import tarvocat.catalog.plan.Extras;
import tarvocat.catalog.plan.Plan;
import tarvocat.tool.change.PlanRuns;
import tarvocat.tool.core.Session;
import tarvocat.tool.core.ToolFailure;
import tarvocat.tool.core.Words;

@Command(name = RemoveNodeCommand.NAME, header = "uncatalog a node",
        description = """
                Removes the node NAME from the node directory. The databases
                cataloged on it stay in the database directory, where no listing shows
                them until a node of that name is cataloged again; the tool warns how
                many it leaves so. With --with-databases it uncatalogs them first (the
                ones the catalog shows), then the node; if a step fails, what was done
                is undone, and each entry put back has the client's defaults for what
                the listing does not show of it (a node's protocol, a database's
                authentication and principal), with a warning.
                """)
public final class RemoveNodeCommand extends ToolSubcommand {
    public static final String NAME = "remove-node";

    @Parameters(index = "0", paramLabel = "NAME", completionCandidates = ValueKind.Nodes.class)
    public String name;

    @Option(names = OptionNames.WITH_DATABASES,
            description = "uncatalog the databases cataloged on NAME first")
    public boolean withDatabases;

    public RemoveNodeCommand(Session session) {
        super(session);
    }

    @Override
    public void run() throws ToolFailure, HostConnectionException {
        Catalog before = session.catalog().read();
        Optional<Node> node = before.node(name);
        List<Database> databases = node.map(Node::databases).orElse(List.of());
        if (withDatabases && node.isPresent()) {
            PlanRuns.carryOut(Plan.toMatch(before, before.toBuilder().removeNode(name).build(), Extras.REMOVE),
                    session);
            databases.forEach(database -> session.reportLine(
                    "Uncataloged database alias " + database.alias() + "."));
            session.reportLine("Uncataloged node " + name + ".");
            return;
        }
        PlanRuns.single(session, before, () -> session.catalog().uncatalogNode(name));
        session.reportLine("Uncataloged node " + name + ".");
        if (!databases.isEmpty()) {
            session.warn(Words.count(databases.size(), "database") + " cataloged on node " + name
                    + " stay in the database directory, but are not listed until a node " + name
                    + " is cataloged again (" + OptionNames.WITH_DATABASES
                    + " removes them with the node)");
        }
    }
}
