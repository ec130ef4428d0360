package tarvocat.tool.command;

import picocli.CommandLine.Model.CommandSpec;
import picocli.CommandLine.Model.OptionSpec;
import tarvocat.tool.core.Printable;
import tarvocat.tool.format.OutputFormat;

/**
 * --format and --json, the options of every command that shows the catalog,
 * added in code to the command's model, after the options it has.
 */
public final class FormatOptions {
    private final CommandSpec command;
    private final OptionSpec format;
    private final OptionSpec json;

    public FormatOptions(CommandSpec command) {
        this.command = command;
        format = OptionSpec.builder("--format").paramLabel("FORMAT").type(String.class)
                .parameterConsumer(new NextWord()).completionCandidates(new OutputFormat.Names())
                .description("table (the default), json or tsv").build();
        json = OptionSpec.builder("--json").type(boolean.class)
                .description("the same as --format json").build();
        command.addOption(format).addOption(json);
    }

    /** The format the command line asks for: --format, or --json, or the table. */
    public OutputFormat chosen() {
        String named = format.getValue();
        OutputFormat chosen = OutputFormat.TABLE;
        if (named != null) {
            chosen = OutputFormat.named(named).orElseThrow(() -> misuse("unknown format '"
                    + Printable.of(named) + "': it is one of "
                    + String.join(", ", OutputFormat.names())));
        }
        if (Boolean.TRUE.equals(json.getValue())) {
            if (chosen != OutputFormat.JSON && named != null) {
                throw misuse("--json and --format " + named + " ask for two formats");
            }
            chosen = OutputFormat.JSON;
        }
        return chosen;
    }

    private UsageError misuse(String message) {
        return new UsageError(command.commandLine(), message);
    }
}
