package tarvocat.tool.command;

import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.stream.Collectors;
import picocli.CommandLine;
import picocli.CommandLine.Model.ArgSpec;
import picocli.CommandLine.Model.CommandSpec;
import picocli.CommandLine.Model.OptionSpec;

/**
 * What --help and COMMAND --help print, laid out from picocli's model of the
 * tool ({@link CommandSpec}): the synopsis, the description, the commands,
 * options and exit codes lined up, each meaning wrapped under itself. It is
 * picocli's usage message, made of one section that this class renders, so
 * that the layout stays the tool's own.
 */
public final class HelpText {
    private static final String SECTION = "tarvocat.help";
    private static final int WIDTH = 79;

    private HelpText() {
    }

    /** Makes this class the renderer of the usage message of the line and of its commands. */
    public static void install(CommandLine line) {
        line.getCommandSpec().usageMessage().sectionKeys(List.of(SECTION))
                .sectionMap(Map.of(SECTION, help -> of(help.commandSpec())));
        line.getSubcommands().values().forEach(HelpText::install);
    }

    public static String of(CommandSpec spec) {
        return spec.parent() == null ? tool(spec) : command(spec);
    }

    private static String tool(CommandSpec spec) {
        StringBuilder out = new StringBuilder();
        usage(out, usages(spec));
        out.append('\n').append(description(spec)).append("\nCommands:\n");
        definitions(out, spec.subcommands().values().stream()
                .map(line -> List.of(line.getCommandName(), summary(line.getCommandSpec()))).toList());
        out.append("\nOptions:\n");
        List<List<String>> options = new ArrayList<>();
        spec.options().forEach(o -> options.add(List.of(o.longestName() + label(o),
                description(o))));
        options.add(List.of(ToolCommand.END_OF_OPTIONS.term(),
                ToolCommand.END_OF_OPTIONS.description()));
        definitions(out, options);
        out.append("\nExit codes:\n");
        definitions(out, spec.usageMessage().exitCodeList().entrySet().stream()
                .map(code -> List.of(code.getKey(), code.getValue())).toList());
        out.append('\n').append(footer(spec)).append("\nEnvironment:\n");
        definitions(out, ToolCommand.ENVIRONMENT.stream()
                .map(v -> List.of(v.term(), v.description())).toList());
        out.append('\n').append(ToolCommand.EXAMPLE);
        return out.toString();
    }

    private static String command(CommandSpec spec) {
        StringBuilder out = new StringBuilder();
        usage(out, usages(spec));
        out.append('\n').append(description(spec)).append("\nOptions:\n");
        List<List<String>> options = new ArrayList<>();
        options(spec).forEach(o -> options.add(List.of(synopsis(o), description(o))));
        spec.options().stream().filter(OptionSpec::usageHelp).forEach(o -> options.add(
                List.of(String.join(", ", o.names()), description(o))));
        definitions(out, options);
        out.append("\nExit codes and the --catalog option: ").append(ToolCommand.PROGRAM)
                .append(" --help\n");
        return out.toString();
    }

    /** The options a command takes for its work, in the order it declares them: not --help. */
    public static List<OptionSpec> options(CommandSpec spec) {
        return spec.options().stream().filter(o -> !o.usageHelp() && !o.versionHelp()).toList();
    }

    /** "--format FORMAT", "--json": an option as its synopsis shows it. */
    public static String synopsis(OptionSpec option) {
        return option.longestName() + label(option);
    }

    private static String label(OptionSpec option) {
        return option.arity().max() > 0 ? " " + option.paramLabel() : "";
    }

    /**
     * The lines of a command's synopsis, each after the program's name: its own,
     * or its name, its positionals and each option in brackets.
     */
    public static List<String> usages(CommandSpec spec) {
        String[] custom = spec.usageMessage().customSynopsis();
        if (custom.length > 0) {
            return List.of(custom);
        }
        String words = spec.positionalParameters().stream()
                .map(p -> " " + (p.arity().min() == 0 ? "[" + p.paramLabel() + "]" : p.paramLabel()))
                .collect(Collectors.joining());
        String flags = options(spec).stream().map(o -> " [" + synopsis(o) + "]")
                .collect(Collectors.joining());
        return List.of(spec.name() + words + flags);
    }

    public static String summary(CommandSpec spec) {
        return String.join(" ", spec.usageMessage().header());
    }

    public static String description(CommandSpec spec) {
        return String.join("", spec.usageMessage().description());
    }

    public static String footer(CommandSpec spec) {
        return String.join("", spec.usageMessage().footer());
    }

    public static String description(ArgSpec argument) {
        return String.join(" ", argument.description());
    }

    private static void usage(StringBuilder out, List<String> lines) {
        String lead = "Usage: ";
        for (String line : lines) {
            out.append(lead).append(ToolCommand.PROGRAM).append(' ').append(line).append('\n');
            lead = " ".repeat(lead.length());
        }
    }

    /** Terms and their meanings, lined up, each meaning wrapped under itself. */
    private static void definitions(StringBuilder out, List<List<String>> entries) {
        int width = entries.stream().mapToInt(e -> e.get(0).length()).max().orElse(0);
        String indent = " ".repeat(2 + width + 2);
        for (List<String> entry : entries) {
            String term = entry.get(0);
            StringBuilder line = new StringBuilder("  ").append(term)
                    .append(" ".repeat(width - term.length() + 2));
            for (String word : entry.get(1).split(" ")) {
                if (line.length() > indent.length() && line.length() + 1 + word.length() > WIDTH) {
                    out.append(line.toString().stripTrailing()).append('\n');
                    line = new StringBuilder(indent);
                }
                if (line.length() > indent.length()) {
                    line.append(' ');
                }
                line.append(word);
            }
            out.append(line).append('\n');
        }
    }
}
