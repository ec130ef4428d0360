package tarvocat.tool.command;

import java.util.List;
import java.util.Stack;
import picocli.CommandLine.IParameterConsumer;
import picocli.CommandLine.Model.ArgSpec;
import picocli.CommandLine.Model.CommandSpec;
import picocli.CommandLine.Model.OptionSpec;
import tarvocat.tool.core.Program;
import tarvocat.tool.core.Session;
import tarvocat.tool.core.Version;

/**
 * The tool itself, above its commands: its words about itself (what --help
 * prints and the man page tells), and its own options. Run without a command,
 * it is a usage error.
 */
public final class ToolCommand implements Runnable {
    public static final String PROGRAM = Program.NAME;
    public static final String PURPOSE = "read and change the catalog of the Vemo client";
    public static final String CATALOG_OPTION = "--catalog";
    public static final String VERSION_OPTION = "--version";

    /** A term of the help that picocli's model has no room for, and what it means. */
    public record Definition(String term, String description) {
    }

    /** "--" ends the options; picocli takes it without declaring it. */
    public static final Definition END_OF_OPTIONS = new Definition("--",
            "ends the options; here and after a command, what follows is no option");

    public static final List<Definition> ENVIRONMENT = List.of(
            new Definition(Session.CATALOG_FOLDER_VARIABLE,
                    "the stand-in client's catalog folder (default ~/.vemo/catalog); reading"
                            + " commands warn when it does not exist"),
            new Definition("JAVA_HOME", "the Java the launcher runs, 17 or later (default: the"
                    + " java on the PATH)"),
            new Definition("TARVOCAT_BUILD_DIR", "the build folder the launcher of the"
                    + " repository uses (default: build)"));

    public static final String EXAMPLE = """
            Moving a catalog from one folder to another:

              tarvocat-catalog --catalog /srv/old export catalog.json
              tarvocat-catalog --catalog /srv/new apply catalog.json --dry-run
              tarvocat-catalog --catalog /srv/new apply catalog.json
            """;

    private static final String DESCRIPTION = """
            Reads and changes the catalog of the Vemo client through tarvocat: the node
            directory and the system database directory. Every read and every change is
            a call of UtilityCollection, and so of tarvocat and the client library.
            Arguments are taken as UTF-8 text, whatever the locale.
            """;

    private static final String FOOTER = """
            On success the output goes to standard output, warnings to standard error.
            On failure nothing goes to standard output and one line goes to standard
            error, with the exception's kind, its reason code and its message. Two
            exceptions: apply prints its plan before it changes anything; and a change
            of many steps that fails (apply, change-node, change-database, remove-node
            --with-databases) undoes what it did, and tells so on further lines. A client
            may report a failure for a change it made all the same, so the tool then reads
            the catalog back: it undoes such a change too, and its last line says that the
            catalog is as it was before only when the catalog read again is, or else names
            each entry that differs. A command of one call has nothing to undo: it names
            what differs when the catalog read back after its failure does.
            """;

    private CommandSpec spec;

    /** Made by {@link #spec()}, with its model. */
    private ToolCommand() {
    }

    /**
     * The tool's model, built here rather than read from annotations: picocli
     * reads annotations through proxies that the virtual machine makes at every
     * start, which costs --version and every command more than all the rest.
     */
    public static CommandSpec spec() {
        ToolCommand tool = new ToolCommand();
        CommandSpec spec = CommandSpec.wrapWithoutInspection(tool).name(PROGRAM);
        spec.usageMessage()
                .customSynopsis("[--catalog DIR] COMMAND [ARGUMENTS]", "--help | --version")
                .description(DESCRIPTION).footer(FOOTER);
        spec.addOption(OptionSpec.builder(CATALOG_OPTION).paramLabel("DIR").type(String.class)
                .parameterConsumer(new LaunchersOption())
                .completionCandidates(new ValueKind.Folders())
                .description("use the catalog folder DIR: the launcher sets "
                        + Session.CATALOG_FOLDER_VARIABLE).build());
        spec.addOption(OptionSpec.builder("-h", "--help").usageHelp(true).type(boolean.class)
                .description("show this help (also -h); COMMAND --help or help COMMAND shows a"
                        + " command's").build());
        spec.addOption(OptionSpec.builder(VERSION_OPTION).versionHelp(true).type(boolean.class)
                .description("show the tool's version").build());
        tool.spec = spec;
        return spec;
    }

    public static String version() {
        return PROGRAM + " " + Version.VERSION + "\n";
    }

    @Override
    public void run() {
        throw new UsageError(spec.commandLine(), "no command given");
    }

    /** --catalog reaches the tool only when it was run without the launcher, which takes it. */
    public static final class LaunchersOption implements IParameterConsumer {
        @Override
        public void consumeParameters(Stack<String> args, ArgSpec argSpec, CommandSpec command) {
            throw new UsageError(command.commandLine(), CATALOG_OPTION + " is the launcher's"
                    + " option: run " + PROGRAM + " from bin/, or set "
                    + Session.CATALOG_FOLDER_VARIABLE);
        }
    }
}
