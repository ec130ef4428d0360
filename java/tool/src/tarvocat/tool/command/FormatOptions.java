package tarvocat.tool.command;

import picocli.CommandLine.Model.CommandSpec;
import picocli.CommandLine.Option;
import picocli.CommandLine.Spec;
import tarvocat.tool.core.Printable;
import tarvocat.tool.format.OutputFormat;

/** --format and --json, the options of every command that shows the catalog. */
public final class FormatOptions {
    @Spec(Spec.Target.MIXEE)
    public CommandSpec command;

    @Option(names = "--format", paramLabel = "FORMAT", parameterConsumer = NextWord.class,
            completionCandidates = OutputFormat.Names.class,
            description = "table (the default), json or tsv")
    public String format;

    @Option(names = "--json", description = "the same as --format json")
    public boolean json;

    /** The format the command line asks for: --format, or --json, or the table. */
    public OutputFormat chosen() {
        OutputFormat chosen = OutputFormat.TABLE;
        if (format != null) {
            chosen = OutputFormat.named(format).orElseThrow(() -> misuse("unknown format '"
                    + Printable.of(format) + "': it is one of "
                    + String.join(", ", OutputFormat.names())));
        }
        if (json) {
            if (chosen != OutputFormat.JSON && format != null) {
                throw misuse("--json and --format " + format + " ask for two formats");
            }
            chosen = OutputFormat.JSON;
        }
        return chosen;
    }

    private UsageError misuse(String message) {
        return new UsageError(command.commandLine(), message);
    }
}
