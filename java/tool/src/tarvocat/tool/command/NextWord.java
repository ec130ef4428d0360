// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool.command;

import java.util.Stack;
import picocli.CommandLine.IParameterConsumer;
import picocli.CommandLine.Model.ArgSpec;
import picocli.CommandLine.Model.CommandSpec;
import picocli.CommandLine.Model.OptionSpec;

/**
 * The value of an option is the word after it (or the text after "="),
 * whatever it looks like: "--comment -h" catalogs the comment "-h". picocli
 * 4.6 would refuse a value that is the name of an option; judging values is
 * tarvocat's and the client's work, not the tool's. An option given twice is a
 * mistake, not a change of mind.
 */
final class NextWord implements IParameterConsumer {
    @Override
    public void consumeParameters(Stack<String> args, ArgSpec argSpec, CommandSpec command) {
        String name = ((OptionSpec) argSpec).longestName();
        if (argSpec.getValue() != null) {
            throw new UsageError(command.commandLine(), "option " + name + " given twice");
        }
        if (args.isEmpty()) {
            throw new UsageError(command.commandLine(), "option " + name + " needs a value: "
                    + name + " " + argSpec.paramLabel());
        }
        argSpec.setValue(args.pop());
    }
}
