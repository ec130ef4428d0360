package tarvocat.tool;

import java.util.List;

/**
 * The man page tarvocat-catalog(1), in roff with the man macros, made from the
 * same parts as the help: {@link Help} and {@link Commands}.
 */
final class ManPage {
    private ManPage() {
    }

    static String render() {
        StringBuilder out = new StringBuilder();
        out.append(".\\\" Made by the build from the tool's own help; do not edit.\n");
        out.append(".TH ").append(Help.PROGRAM.toUpperCase(java.util.Locale.ROOT)).append(" 1 \"\" \"")
                .append("tarvocat ").append(Version.VERSION).append("\" \"User Commands\"\n");
        // Left-aligned and unhyphenated: option names and catalog texts stay whole.
        out.append(".ad l\n.nh\n");
        out.append(".SH NAME\n").append(escape(Help.PROGRAM)).append(" \\- ")
                .append(escape(Help.PURPOSE)).append('\n');
        out.append(".SH SYNOPSIS\n");
        synopsis(out, Help.USAGES);
        out.append(".SH DESCRIPTION\n");
        paragraphs(out, Help.DESCRIPTION);
        paragraphs(out, Help.OUTPUT);
        out.append(".SH COMMANDS\n");
        for (Command command : Commands.ALL) {
            out.append(".SS ").append(escape(command.name())).append('\n');
            synopsis(out, command.usages());
            paragraphs(out, command.description());
            command.options().forEach(option -> term(out, option.synopsis(), option.description()));
        }
        out.append(".SH OPTIONS\n");
        Help.OPTIONS.forEach(option -> term(out, option.synopsis(), option.description()));
        out.append(".SH EXIT STATUS\n");
        for (ExitCode code : ExitCode.values()) {
            term(out, String.valueOf(code.code()), code.meaning());
        }
        out.append(".SH ENVIRONMENT\n");
        Help.ENVIRONMENT.forEach(variable -> term(out, variable.name(), variable.description()));
        out.append(".SH EXAMPLES\n");
        paragraphs(out, Help.EXAMPLE);
        return out.toString();
    }

    private static void synopsis(StringBuilder out, List<String> usages) {
        for (String usage : usages) {
            out.append(".PP\n.B ").append(escape(Help.PROGRAM)).append('\n')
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
    static String escape(String text) {
        String escaped = text.replace("\\", "\\e").replace("-", "\\-");
        return escaped.startsWith(".") || escaped.startsWith("'") ? "\\&" + escaped : escaped;
    }
}
