// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0
package tarvocat.tool.command;

import java.util.List;
import picocli.CommandLine;
import picocli.CommandLine.Model.PositionalParamSpec;
import picocli.CommandLine.UnmatchedArgumentException;
import tarvocat.tool.core.Session;

/**
 * The help command, in the tool's words like every other command, rather than
 * picocli's own, whose texts are its stock ones. A name that is no command is
 * refused as one on the tool's command line is, nearest commands suggested.
 */
final class HelpCommand extends ToolSubcommand {
    private static final String DESCRIPTION = """
            Shows the help of COMMAND, as COMMAND --help does; without COMMAND,
            the tool's own help, as --help does.
            """;

    private final PositionalParamSpec command = optionalArgument("COMMAND", "the command whose help to show",
            ValueKind.COMMAND.words());

    HelpCommand(Session session) {
        super(session, "help", "show the help of the tool, or of one command", DESCRIPTION);
    }

    @Override
    void run() {
        CommandLine tool = spec.parent().commandLine();
        String named = value(command);
        CommandLine shown = named == null ? tool : tool.getSubcommands().get(named);
        if (shown == null) {
            throw new UnmatchedArgumentException(tool, List.of(named));
        }
        shown.usage(shown.getOut());
    }
}
