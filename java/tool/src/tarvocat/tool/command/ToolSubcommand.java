// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool.command;

import java.util.concurrent.Callable;
import picocli.CommandLine.Model.ArgSpec;
import picocli.CommandLine.Model.CommandSpec;
import picocli.CommandLine.Model.OptionSpec;
import picocli.CommandLine.Model.PositionalParamSpec;
import tarvocat.tool.core.ExitCode;
import tarvocat.tool.core.Program;
import tarvocat.tool.core.Session;

/**
 * One of the tool's commands. Every command builds its picocli model in code,
 * here, the one way commands are declared: picocli reads annotations through
 * proxies that the virtual machine makes at every start, which would cost each
 * start more than the command's work. A command declares its arguments and
 * options in its constructor, in the order the help lists them, and works in
 * the session of the run.
 */
abstract class ToolSubcommand implements Callable<Integer> {
    final Session session;
    final CommandSpec spec;

    ToolSubcommand(Session session, String name, String header, String description) {
        this.session = session;
        spec = CommandSpec.wrapWithoutInspection(this).name(name);
        spec.usageMessage().header(header).descriptionHeading("%n").description(ToolCommand.paragraphs(description))
                .sortOptions(false)
                .abbreviateSynopsis(true).optionListHeading("%nOptions:%n")
                .footerHeading("%n").footer("Exit codes and the --catalog option: " + Program.NAME + " --help");
    }

    /** picocli's model of the command, --help last. */
    CommandSpec model() {
        return spec.addOption(OptionSpec.builder("-h", "--help").usageHelp(true).type(boolean.class)
                .description("show this help").build());
    }

    /** A required argument, after those declared before it. */
    final PositionalParamSpec argument(String label, String description, Iterable<String> candidates) {
        return positional(label, "1", description, candidates);
    }

    /** An argument that may be left out, after those declared before it. */
    final PositionalParamSpec optionalArgument(String label, String description, Iterable<String> candidates) {
        return positional(label, "0..1", description, candidates);
    }

    private PositionalParamSpec positional(String label, String arity, String description,
            Iterable<String> candidates) {
        PositionalParamSpec positional = PositionalParamSpec.builder().index(String.valueOf(spec.positionalParameters()
                .size())).arity(arity).required(arity.equals("1")).paramLabel(label).type(String.class)
                .description(description)
                .completionCandidates(candidates).build();
        spec.addPositional(positional);
        return positional;
    }

    /** An option with a value: the word after it, whatever it looks like ({@link NextWord}). */
    final OptionSpec option(String name, String label, String description, Iterable<String> candidates) {
        OptionSpec option = OptionSpec.builder(name).paramLabel(label).type(String.class)
                .parameterConsumer(new NextWord()).completionCandidates(candidates).description(description).build();
        spec.addOption(option);
        return option;
    }

    /** An option with a value of free text. */
    final OptionSpec option(String name, String label, String description) {
        return option(name, label, description, ValueKind.TEXT.words());
    }

    /** An option without a value. */
    final OptionSpec flag(String name, String description) {
        OptionSpec flag = OptionSpec.builder(name).type(boolean.class).description(description).build();
        spec.addOption(flag);
        return flag;
    }

    /** The value given for an argument or option; null when it was not given. */
    static String value(ArgSpec argument) {
        return argument.getValue();
    }

    /** Whether a flag was given. */
    static boolean given(OptionSpec flag) {
        return Boolean.TRUE.equals(flag.getValue());
    }

    @Override
    public final Integer call() throws Exception {
        run();
        return ExitCode.SUCCESS.code();
    }

    /** The command's work. */
    abstract void run() throws Exception;

    /** A usage error about this command line, pointing at the command's help. */
    final UsageError misuse(String message) {
        return new UsageError(spec.commandLine(), message);
    }
}
