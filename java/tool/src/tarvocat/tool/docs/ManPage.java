// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool.docs;

import java.util.LinkedHashMap;
import java.util.List;
import java.util.Locale;
import java.util.Map;
import java.util.stream.Collectors;
import java.util.stream.Stream;
import picocli.CommandLine;
import picocli.CommandLine.Model.ArgSpec;
import picocli.CommandLine.Model.CommandSpec;
import picocli.CommandLine.Model.OptionSpec;
import tarvocat.tool.command.ToolCommand;
import tarvocat.tool.core.Program;
import tarvocat.tool.core.Version;

/**
 * The man page tarvocat-catalog(1), in roff with the man macros, made from
 * picocli's model of the tool, as the help is; picocli 4.6 has no writer of
 * man pages. Its FILES name the places of the install prefix it is made for.
 */
final class ManPage {
    /** Where the launcher takes picocli and Jackson from when the install's jar folder has none. */
    private static final String SYSTEM_JARS = "/usr/share/java/";

    private ManPage() {
    }

    static String render(CommandSpec tool, String prefix) {
        StringBuilder out = new StringBuilder();
        out.append(".\\\" Made by the build from the tool's own help; do not edit.\n");
        out.append(".TH ").append(tool.name().toUpperCase(Locale.ROOT)).append(" 1 \"\" \"")
                .append("tarvocat ").append(Version.VERSION).append("\" \"User Commands\"\n");
        // Left-aligned and unhyphenated: option names and catalog texts stay whole.
        out.append(".ad l\n.nh\n");
        out.append(".SH NAME\n").append(escape(tool.name())).append(" \\- ").append(escape(ToolCommand.PURPOSE))
                .append('\n');
        out.append(".SH SYNOPSIS\n");
        synopsis(out, usages(tool));
        out.append(".SH DESCRIPTION\n");
        paragraphs(out, tool.usageMessage().description());
        paragraphs(out, tool.usageMessage().footer());
        out.append(".SH COMMANDS\n");
        for (CommandLine line : tool.subcommands().values()) {
            CommandSpec command = line.getCommandSpec();
            out.append(".SS ").append(escape(command.name())).append('\n');
            synopsis(out, usages(command));
            paragraphs(out, command.usageMessage().description());
            options(command).forEach(option -> term(out, synopsis(option), description(option)));
        }
        out.append(".SH OPTIONS\n");
        options(tool).forEach(option -> term(out, synopsis(option), description(option)));
        tool.options().stream().filter(option -> option.usageHelp() || option.versionHelp())
                .forEach(option -> term(out, String.join(", ", option.names()), description(option)));
        term(out, "--", "ends the options; here and after a command, what follows is no option");
        out.append(".SH EXIT STATUS\n");
        tool.usageMessage().exitCodeList().forEach((code, meaning) -> term(out, code, meaning));
        out.append(".SH ENVIRONMENT\n");
        ToolCommand.ENVIRONMENT.forEach((variable, meaning) -> term(out, variable, meaning));
        out.append(".SH FILES\n");
        files(prefix).forEach((file, meaning) -> term(out, file, meaning));
        return out.toString();
    }

    /** The files of an install in the prefix, as the launcher finds them there. */
    private static Map<String, String> files(String prefix) {
        String jars = prefix + "/share/java/";
        String cache = (prefix.equals("/usr") ? "" : prefix) + "/var/cache/tarvocat-catalog/";
        String libraries = "picocli.jar and jackson-core.jar" + (jars.equals(SYSTEM_JARS) ? ""
                : " from there or from " + SYSTEM_JARS);
        Map<String, String> files = new LinkedHashMap<>();
        files.put(jars + "tarvocat-tool.jar", "the tool, which runs with " + jars + "tarvocat-catalog-api.jar, "
                + jars + "tarvocat-host.jar, " + libraries);
        files.put(cache, "the start-up archives, one for each Java (TARVOCAT_CATALOG_ARCHIVE=make makes it), each"
                + " beside the list of the files it was made from: one made from other jars or another Java counts"
                + " as none");
        files.put("~/.vemo/catalog", "the stand-in client's catalog folder, unless VEMO_CATALOG_DIR names another");
        return files;
    }

    /** The options a command takes for its work, in the order it declares them: not --help. */
    static List<OptionSpec> options(CommandSpec spec) {
        return spec.options().stream().filter(o -> !o.usageHelp() && !o.versionHelp()).toList();
    }

    /** "--format FORMAT", "--json": an option as its synopsis shows it. */
    private static String synopsis(OptionSpec option) {
        return option.longestName() + (option.arity().max() > 0 ? " " + option.paramLabel() : "");
    }

    /** The lines of a command's synopsis: its own, or its name, its arguments and each option in brackets. */
    private static List<String> usages(CommandSpec spec) {
        String[] custom = spec.usageMessage().customSynopsis();
        if (custom.length > 0) {
            return List.of(custom).stream().map(String::strip).map(line -> line.startsWith(Program.NAME)
                    ? line : Program.NAME + " " + line).toList();
        }
        String words = spec.positionalParameters().stream()
                .map(p -> " " + (p.arity().min() == 0 ? "[" + p.paramLabel() + "]" : p.paramLabel()))
                .collect(Collectors.joining());
        String flags = options(spec).stream().map(o -> " [" + synopsis(o) + "]").collect(Collectors.joining());
        return List.of(spec.qualifiedName() + words + flags);
    }

    private static String description(ArgSpec argument) {
        return String.join(" ", lines(argument.description()));
    }

    /**
     * picocli's texts as its help shows them: it formats each, so that %n
     * there is a line break and %% a per cent sign.
     */
    private static List<String> lines(String[] texts) {
        return Stream.of(texts).flatMap(text -> Stream.of(text.formatted().split("\\R", -1))).toList();
    }

    private static void synopsis(StringBuilder out, List<String> usages) {
        for (String usage : usages) {
            out.append(".PP\n.B ").append(escape(Program.NAME)).append('\n')
                    .append(escape(usage.substring(Program.NAME.length()).strip())).append('\n');
        }
    }

    private static void term(StringBuilder out, String term, String description) {
        out.append(".TP\n.B ").append(escape(term)).append('\n').append(escape(description)).append('\n');
    }

    /**
     * picocli's lines as roff: each a filled paragraph, but one that begins
     * with two blanks, an example kept line by line.
     */
    private static void paragraphs(StringBuilder out, String[] texts) {
        boolean example = false;
        for (String line : lines(texts)) {
            boolean exampleLine = line.startsWith("  ");
            if (example && !exampleLine) {
                out.append(".fi\n.RE\n");
            }
            if (exampleLine && !example) {
                out.append(".PP\n.RS\n.nf\n");
            }
            example = exampleLine;
            if (example) {
                out.append(escape(line.strip())).append('\n');
            } else if (!line.isBlank()) {
                out.append(".PP\n").append(escape(line)).append('\n');
            }
        }
        if (example) {
            out.append(".fi\n.RE\n");
        }
    }

    /** A line of text as roff shows it: no request, no escape, minus signs as such. */
    static String escape(String text) {
        String escaped = text.replace("\\", "\\e").replace("-", "\\-");
        return escaped.startsWith(".") || escaped.startsWith("'") ? "\\&" + escaped : escaped;
    }
}
