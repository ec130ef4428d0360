// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool.command;

import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.Stack;
import picocli.CommandLine.IParameterConsumer;
import picocli.CommandLine.Model.ArgSpec;
import picocli.CommandLine.Model.CommandSpec;
import picocli.CommandLine.Model.OptionSpec;
import picocli.CommandLine.Model.UsageMessageSpec;
import tarvocat.tool.core.ExitCode;
import tarvocat.tool.core.Program;
import tarvocat.tool.core.Session;
import tarvocat.tool.core.Version;

/**
 * The tool itself, above its commands: its words about itself (what --help
 * prints and the man page tells), its own options, its exit codes and the
 * environment it reads. Run without a command, it is a usage error.
 */
public final class ToolCommand implements Runnable {
    /** What the tool is for, in the man page's NAME. */
    public static final String PURPOSE = "read and change the catalog of the Vemo client";
    /** The key of the help's section on the environment. */
    private static final String ENVIRONMENT_SECTION = "environment";

    /** The variables the tool and its launcher read, and what each means. */
    public static final Map<String, String> ENVIRONMENT = environment();

    /** An example, for the help and the man page. */
    private static final String EXAMPLE = """
            Moving a catalog from one folder to another:

              tarvocat-catalog --catalog /srv/old export catalog.json
              tarvocat-catalog --catalog /srv/new apply catalog.json --dry-run
              tarvocat-catalog --catalog /srv/new apply catalog.json
            """;

    private static final String DESCRIPTION = """
            Reads and changes the catalog of the Vemo client through tarvocat: the node
            directory and the system database directory. Every read and every change is
            a call of the catalog API, and so of tarvocat and the client library.
            Arguments are taken as UTF-8 text, whatever the locale.
            """;

    private static final String FOOTER = """
            On success the output goes to standard output, then warnings to standard error.
            On failure nothing goes to standard output (with --format json: the result of a
            changing command) and one line goes to standard error, which says what failed.
            Two exceptions: apply prints its plan before it changes anything; and a change
            of many steps that fails (apply, change-node, change-database, remove-node
            --with-databases) undoes what it did, and tells so on further lines. A client
            may report a failure for a change it made all the same, so the tool then reads
            the catalog back: it undoes such a change too, and its last line says that the
            catalog is as it was before only when the catalog read again is exactly so,
            every entry in its place and none cataloged again; otherwise it names each
            entry that differs, was cataloged again or stands elsewhere. A command of one
            call has nothing to undo: it names what differs when the catalog read back
            after its failure does. --dry-run makes every check of the real run, and fails
            as it would, but changes nothing.
            """;

    private CommandSpec spec;

    private ToolCommand() {
    }

    private static Map<String, String> environment() {
        Map<String, String> variables = new LinkedHashMap<>();
        variables.put(Session.CATALOG_FOLDER_VARIABLE, "the stand-in client's catalog folder (default"
                + " ~/.vemo/catalog); reading commands warn when it does not exist");
        variables.put("JAVA_HOME", "the Java the launcher runs, 17 or later (default: the java on the PATH)");
        variables.put("TARVOCAT_CATALOG_ARCHIVE", "make: make the start-up archive for this Java and exit;"
                + " off: start without it");
        return variables;
    }

    /**
     * The tool's model, built in code as every command's is ({@link ToolSubcommand}).
     *
     * @return the model, without commands
     */
    public static CommandSpec spec() {
        ToolCommand tool = new ToolCommand();
        CommandSpec spec = CommandSpec.wrapWithoutInspection(tool).name(Program.NAME)
                .version(Program.NAME + " " + Version.VERSION);
        UsageMessageSpec usage = spec.usageMessage();
        usage.customSynopsis(Program.NAME + " [--catalog DIR] COMMAND [ARGUMENTS]",
                        "       " + Program.NAME + " --help | --version")
                .descriptionHeading("%n").description(paragraphs(DESCRIPTION)).sortOptions(false)
                .commandListHeading("%nCommands:%n").optionListHeading("%nOptions:%n")
                .exitCodeListHeading("%nExit codes:%n").exitCodeList(exitCodes())
                .footerHeading("%n").footer(paragraphs(FOOTER + "\n" + EXAMPLE));
        List<String> sections = new ArrayList<>(usage.sectionKeys());
        sections.add(sections.indexOf(UsageMessageSpec.SECTION_KEY_FOOTER_HEADING), ENVIRONMENT_SECTION);
        usage.sectionKeys(sections);
        usage.sectionMap().put(ENVIRONMENT_SECTION, help -> "%nEnvironment:%n".formatted()
                + help.createTextTable(ENVIRONMENT).toString());
        spec.addOption(OptionSpec.builder("--catalog").paramLabel("DIR").type(String.class)
                .parameterConsumer(new LaunchersOption()).completionCandidates(ValueKind.FOLDER.words())
                .description("use the catalog folder DIR: the launcher sets " + Session.CATALOG_FOLDER_VARIABLE)
                .build());
        spec.addOption(OptionSpec.builder("-h", "--help").usageHelp(true).type(boolean.class)
                .description("show this help; COMMAND --help or help COMMAND shows a command's").build());
        spec.addOption(OptionSpec.builder("--version").versionHelp(true).type(boolean.class)
                .description("show the tool's version").build());
        tool.spec = spec;
        return spec;
    }

    /**
     * A text of hand-wrapped paragraphs as picocli's lines: one a paragraph,
     * which picocli wraps to the width of the help; an empty one between two;
     * a line that begins with two blanks kept as it is.
     *
     * @param text the text
     * @return the lines
     */
    public static String[] paragraphs(String text) {
        List<String> lines = new ArrayList<>();
        StringBuilder paragraph = new StringBuilder();
        for (String line : text.strip().split("\n", -1)) {
            if (line.isBlank() || line.startsWith("  ")) {
                if (paragraph.length() > 0) {
                    lines.add(paragraph.toString());
                    paragraph.setLength(0);
                }
                lines.add(line.stripTrailing());
            } else {
                paragraph.append(paragraph.length() > 0 ? " " : "").append(line.strip());
            }
        }
        if (paragraph.length() > 0) {
            lines.add(paragraph.toString());
        }
        return lines.toArray(String[]::new);
    }

    private static Map<String, String> exitCodes() {
        Map<String, String> codes = new LinkedHashMap<>();
        for (ExitCode code : ExitCode.values()) {
            codes.put(String.valueOf(code.code()), code.meaning());
        }
        return codes;
    }

    @Override
    public void run() {
        throw new UsageError(spec.commandLine(), "no command given");
    }

    /** --catalog reaches the tool only when it was run without the launcher, which takes it. */
    private static final class LaunchersOption implements IParameterConsumer {
        @Override
        public void consumeParameters(Stack<String> args, ArgSpec argSpec, CommandSpec command) {
            throw new UsageError(command.commandLine(), "--catalog is the launcher's option: run " + Program.NAME
                    + " from bin/, or set " + Session.CATALOG_FOLDER_VARIABLE);
        }
    }
}
