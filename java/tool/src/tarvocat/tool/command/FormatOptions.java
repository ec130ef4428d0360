// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool.command;

import java.util.List;
import picocli.CommandLine.Model.OptionSpec;
import tarvocat.tool.core.Printable;
import tarvocat.tool.format.OutputFormat;

/**
 * --format and --json, added by one call to the model of every command that
 * prints in a format of the user's: the commands that show the catalog (table,
 * json or tsv) and those that change it (text or json).
 */
final class FormatOptions {
    private final ToolSubcommand command;
    private final List<OutputFormat> formats;
    private final OptionSpec format;
    private final OptionSpec json;

    private FormatOptions(ToolSubcommand command, List<OutputFormat> formats, String description) {
        this.command = command;
        this.formats = formats;
        format = command.option("--format", "FORMAT", description, new OutputFormat.Names());
        json = command.flag("--json", "the same as --format json");
    }

    /** The options of a command that shows the catalog. */
    static FormatOptions ofListing(ToolSubcommand command) {
        return new FormatOptions(command, List.of(OutputFormat.values()), "table (the default), json or tsv");
    }

    /** The options of a command that changes the catalog: its result as text or as JSON. */
    static FormatOptions ofResult(ToolSubcommand command) {
        return new FormatOptions(command, List.of(OutputFormat.TABLE, OutputFormat.JSON),
                "table (text, the default) or json: the result for a program");
    }

    /** The format the command line asks for: --format, or --json, or the table. */
    OutputFormat chosen() {
        String named = ToolSubcommand.value(format);
        OutputFormat chosen = OutputFormat.TABLE;
        if (named != null) {
            chosen = OutputFormat.named(named).filter(formats::contains).orElseThrow(() -> command.misuse(
                    "unknown format '" + Printable.of(named) + "': it is one of "
                            + String.join(", ", formats.stream().map(OutputFormat::optionName).toList())));
        }
        if (ToolSubcommand.given(json)) {
            if (chosen != OutputFormat.JSON && named != null) {
                throw command.misuse("--json and --format " + named + " ask for two formats");
            }
            chosen = OutputFormat.JSON;
        }
        return chosen;
    }
}
