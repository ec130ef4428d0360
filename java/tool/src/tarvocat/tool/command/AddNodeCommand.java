package tarvocat.tool.command;

import com.orlix.tavrik.hostconnection.HostConnectionException;
import picocli.CommandLine.Command;
import picocli.CommandLine.Option;
import picocli.CommandLine.Parameters;
import tarvocat.catalog.Catalog;
import tarvocat.tool.change.PlanRuns;
import tarvocat.tool.core.Session;
import tarvocat.tool.core.ToolFailure;

@Command(name = AddNodeCommand.NAME, header = "catalog a TCP/IP node",
        description = """
                Catalogs the TCP/IP node NAME (at most 8 bytes), a database server
                that the client reaches on HOST (at most 255 bytes) at SERVICE, a port
                number or service name (at most 14 bytes). Each counts whole but for
                trailing blanks, and a longer one is refused. A comment counts up to
                its first blank; a longer one is stored cut to its first 30 bytes.
                """)
public final class AddNodeCommand extends ToolSubcommand {
    public static final String NAME = "add-node";

    @Parameters(index = "0", paramLabel = "NAME")
    public String name;

    @Parameters(index = "1", paramLabel = "HOST")
    public String host;

    @Parameters(index = "2", paramLabel = "SERVICE")
    public String service;

    @Option(names = OptionNames.COMMENT, paramLabel = "TEXT", parameterConsumer = NextWord.class,
            description = "the node's comment, at most 30 bytes")
    public String comment;

    @Option(names = OptionNames.IF_MISSING,
            description = "succeed without a change when a node NAME is already cataloged")
    public boolean ifMissing;

    public AddNodeCommand(Session session) {
        super(session);
    }

    @Override
    public void run() throws ToolFailure, HostConnectionException {
        Catalog before = session.catalog().read();
        if (ifMissing && before.node(name).isPresent()) {
            session.reportLine("Node " + name + " is already cataloged; nothing changed.");
            return;
        }
        PlanRuns.single(session, before, () -> session.catalog().catalogNode(name, host, service,
                comment));
        session.reportLine("Cataloged node " + name + " on host " + host + ", service " + service + ".");
        NodeChecks.warnIfCommentCut(session, name, comment);
    }
}
