package tarvocat.tool;

import picocli.CommandLine;
import picocli.CommandLine.Command;
import picocli.CommandLine.Parameters;

@Command(name = "help", header = "show the help of the tool, or of a command",
        description = """
                Shows the help of COMMAND, as COMMAND --help does, or without COMMAND
                that of the tool, as --help does.
                """)
final class HelpCommand extends ToolSubcommand {
    @Parameters(index = "0", arity = "0..1", paramLabel = "COMMAND",
            completionCandidates = ValueKind.Commands.class)
    String command;

    HelpCommand(Session session) {
        super(session);
    }

    @Override
    void run() {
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
