package tarvocat.tool.command;

import com.orlix.tavrik.hostconnection.HostConnectionException;
import picocli.CommandLine.Command;
import picocli.CommandLine.Option;
import picocli.CommandLine.Parameters;
import tarvocat.catalog.Catalog;
import tarvocat.catalog.Node;
import tarvocat.catalog.NodeEntry;
import tarvocat.catalog.plan.Plan;
import tarvocat.tool.change.PlanRuns;
import tarvocat.tool.core.CatalogCalls;
import tarvocat.tool.core.Session;
import tarvocat.tool.core.ToolFailure;

@Command(name = ChangeNodeCommand.NAME, header = "change a node's host, service or comment",
        description = """
                Changes the node NAME: uncatalogs it and catalogs it again under the
                same name with the new values and the old ones of what is not given,
                so that its databases stay with it. If cataloging it again fails, the
                old node is cataloged again and the tool says so, or, should that fail
                too, that the node is missing.

                What the listing does not show of the node, its protocol, is not
                kept: the node is cataloged again with the client's default, TCP/IP,
                and the tool warns so. With --dry-run it prints the plan and that
                warning, and changes nothing.
                """)
public final class ChangeNodeCommand extends ToolSubcommand {
    public static final String NAME = "change-node";

    @Parameters(index = "0", paramLabel = "NAME", completionCandidates = ValueKind.Nodes.class)
    public String name;

    @Option(names = OptionNames.HOST, paramLabel = "HOST", parameterConsumer = NextWord.class,
            description = "the new host")
    public String host;

    @Option(names = OptionNames.SERVICE, paramLabel = "SERVICE", parameterConsumer = NextWord.class,
            description = "the new service")
    public String service;

    @Option(names = OptionNames.COMMENT, paramLabel = "TEXT", parameterConsumer = NextWord.class,
            description = "the new comment ('' for none)")
    public String comment;

    @Option(names = OptionNames.DRY_RUN,
            description = "print the plan and its warnings and change nothing")
    public boolean dryRun;

    public ChangeNodeCommand(Session session) {
        super(session);
    }

    @Override
    public void run() throws ToolFailure, HostConnectionException {
        if (host == null && service == null && comment == null) {
            throw misuse("change-node needs at least one of " + OptionNames.HOST + ", "
                    + OptionNames.SERVICE + " and " + OptionNames.COMMENT);
        }
        Catalog before = session.catalog().read();
        Node old = before.node(name)
                .orElseThrow(() -> ToolFailure.notFound(name.isEmpty()
                        ? "the local system is not a node" : "the catalog shows no node " + name));
        NodeEntry.Builder changed = NodeEntry.builder().name(name)
                .host(host == null ? old.host() : host).service(service == null ? old.service() : service)
                .comment(comment == null ? old.comment() : CatalogCalls.padless(comment));
        Plan plan = Plan.toChange(before, changed.build());
        if (plan.steps().isEmpty()) {
            session.reportLine("Node " + name + " already has that host, service and comment;"
                    + " nothing changed.");
            return;
        }
        if (dryRun) {
            PlanRuns.reportDryRun(session, plan);
            return;
        }
        PlanRuns.carryOut(plan, session);
        session.reportLine("Changed node " + name + ": " + PlanRuns.changes(plan) + ".");
        NodeChecks.warnIfCommentCut(session, name, comment);
    }
}
