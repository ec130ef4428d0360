package tarvocat.tool.docs;

import java.util.List;
import java.util.Locale;
import picocli.CommandLine;
import picocli.CommandLine.Model.CommandSpec;
import tarvocat.tool.command.HelpText;
import tarvocat.tool.command.ToolCommand;
import tarvocat.tool.core.Version;

/**
 * The man page tarvocat-catalog(1), in roff with the man macros, made from
 * picocli's model of the tool, as the help is ({@link HelpText}); picocli has
 * no writer of man pages.
 */
public final class ManPage {
    private ManPage() {
    }

    public static String render(CommandSpec tool) {
        StringBuilder out = new StringBuilder();
        out.append(".\\\" Made by the build from the tool's own help; do not edit.\n");
        out.append(".TH ").append(tool.name().toUpperCase(Locale.ROOT)).append(" 1 \"\" \"")
                .append("tarvocat ").append(Version.VERSION).append("\" \"User Commands\"\n");
        // Left-aligned and unhyphenated: option names and catalog texts stay whole.
        out.append(".ad l\n.nh\n");
        out.append(".SH NAME\n").append(escape(tool.name())).append(" \\- ")
                .append(escape(ToolCommand.PURPOSE)).append('\n');
        out.append(".SH SYNOPSIS\n");
        synopsis(out, HelpText.usages(tool));
        out.append(".SH DESCRIPTION\n");
        paragraphs(out, HelpText.description(tool));
        paragraphs(out, HelpText.footer(tool));
        out.append(".SH COMMANDS\n");
        for (CommandLine line : tool.subcommands().values()) {
            CommandSpec command = line.getCommandSpec();
            out.append(".SS ").append(escape(command.name())).append('\n');
            synopsis(out, HelpText.usages(command));
            paragraphs(out, HelpText.description(command));
            HelpText.options(command).forEach(option -> term(out, HelpText.synopsis(option),
                    HelpText.description(option)));
        }
        out.append(".SH OPTIONS\n");
        tool.options().forEach(option -> term(out, HelpText.synopsis(option),
                HelpText.description(option)));
        term(out, ToolCommand.END_OF_OPTIONS.term(), ToolCommand.END_OF_OPTIONS.description());
        out.append(".SH EXIT STATUS\n");
        tool.usageMessage().exitCodeList().forEach((code, meaning) -> term(out, code, meaning));
        out.append(".SH ENVIRONMENT\n");
        ToolCommand.ENVIRONMENT.forEach(variable -> term(out, variable.term(),
                variable.description()));
        out.append(".SH EXAMPLES\n");
        paragraphs(out, ToolCommand.EXAMPLE);
        return out.toString();
    }

    private static void synopsis(StringBuilder out, List<String> usages) {
        for (String usage : usages) {
            out.append(".PP\n.B ").append(escape(ToolCommand.PROGRAM)).append('\n')
                    .append(escape(usage)).append('\n');
        }
    }

    private static void term(StringBuilder out, String term, String description) {
        out.append(".TP\n.B ").append(escape(term)).append('\n').append(escape(description))
                .append('\n');
    }

    /**
     * Paragraphs of hand-wrapped lines become filled paragraphs; one whose
     * lines all begin with two blanks is an example, kept line by line.
     */
    private static void paragraphs(StringBuilder out, String text) {
        for (String paragraph : text.strip().split("\n\\s*\n")) {
            List<String> lines = paragraph.lines().toList();
            if (lines.stream().allMatch(line -> line.startsWith("  "))) {
                out.append(".PP\n.RS\n.nf\n");
                lines.forEach(line -> out.append(escape(line.strip())).append('\n'));
                out.append(".fi\n.RE\n");
            } else {
                out.append(".PP\n");
                lines.forEach(line -> out.append(escape(line.strip())).append('\n'));
            }
        }
    }

    /** A line of text as roff shows it: no request, no escape, minus signs as such. */
    public static String escape(String text) {
        String escaped = text.replace("\\", "\\e").replace("-", "\\-");
        return escaped.startsWith(".") || escaped.startsWith("'") ? "\\&" + escaped : escaped;
    }
}
