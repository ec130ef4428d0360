package tarvocat.tool.command;

import picocli.CommandLine;
import picocli.CommandLine.Command;
import picocli.CommandLine.Parameters;
import tarvocat.tool.core.Printable;
import tarvocat.tool.core.Session;

@Command(name = HelpCommand.NAME, header = "show the help of the tool, or of a command",
        description = """
                Shows the help of COMMAND, as COMMAND --help does, or without COMMAND
                that of the tool, as --help does.
                """)
public final class HelpCommand extends ToolSubcommand {
    public static final String NAME = "help";

    @Parameters(index = "0", arity = "0..1", paramLabel = "COMMAND",
            completionCandidates = ValueKind.Commands.class)
    public String command;

    public HelpCommand(Session session) {
        super(session);
    }

    @Override
    public void run() {
        CommandLine tool = spec.parent().commandLine();
        if (command == null) {
            session.report(tool.getUsageMessage());
            return;
        }
        CommandLine named = tool.getSubcommands().get(command);
        if (named == null) {
            throw new UsageError(tool, "unknown command '" + Printable.of(command) + "'");
        }
        session.report(named.getUsageMessage());
    }
}
