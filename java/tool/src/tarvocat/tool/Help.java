package tarvocat.tool;

import java.util.ArrayList;
import java.util.List;

/**
 * The tool's own words about itself: what --help and COMMAND --help print,
 * and the parts that the man page is made of as well ({@link ManPage}), so
 * that the two always tell the same.
 */
final class Help {
    static final String PROGRAM = "tarvocat-catalog";
    static final String PURPOSE = "read and change the catalog of the Vemo client";
    static final List<String> USAGES = List.of("[--catalog DIR] COMMAND [ARGUMENTS]",
            "--help | --version");

    static final String DESCRIPTION = """
            Reads and changes the catalog of the Vemo client through tarvocat: the node
            directory and the system database directory. Every read and every change is
            a call of UtilityCollection, and so of tarvocat and the client library.
            Arguments are taken as UTF-8 text, whatever the locale.
            """;

    static final Option CATALOG_OPTION = Option.valued("--catalog", "DIR", ValueKind.FOLDER,
            "use the catalog folder DIR: the launcher sets " + Session.CATALOG_FOLDER_VARIABLE);
    static final Option HELP_OPTION = Option.flag("--help",
            "show this help (also -h); COMMAND --help or help COMMAND shows a command's");
    static final Option VERSION_OPTION = Option.flag("--version", "show the tool's version");
    static final Option END_OF_OPTIONS = Option.flag("--",
            "ends the options; here and after a command, what follows is no option");
    static final List<Option> OPTIONS = List.of(CATALOG_OPTION, HELP_OPTION, VERSION_OPTION,
            END_OF_OPTIONS);

    static final String OUTPUT = """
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

    /** An environment variable that the tool or its launcher reads. */
    record Variable(String name, String description) {
    }

    static final List<Variable> ENVIRONMENT = List.of(
            new Variable(Session.CATALOG_FOLDER_VARIABLE,
                    "the stand-in client's catalog folder (default ~/.vemo/catalog); reading"
                            + " commands warn when it does not exist"),
            new Variable("JAVA_HOME", "the Java the launcher runs, 17 or later (default: the"
                    + " java on the PATH)"),
            new Variable("TARVOCAT_BUILD_DIR", "the build folder the launcher of the"
                    + " repository uses (default: build)"));

    static final String EXAMPLE = """
            Moving a catalog from one folder to another:

              tarvocat-catalog --catalog /srv/old export catalog.json
              tarvocat-catalog --catalog /srv/new apply catalog.json --dry-run
              tarvocat-catalog --catalog /srv/new apply catalog.json
            """;

    private static final int WIDTH = 79;

    private Help() {
    }

    /** "1 node", "2 nodes": a number of things, in words. */
    static String count(int number, String thing) {
        return number + " " + thing + (number == 1 ? "" : "s");
    }

    static String version() {
        return PROGRAM + " " + Version.VERSION + "\n";
    }

    static String tool() {
        StringBuilder out = new StringBuilder();
        usage(out, USAGES);
        out.append('\n').append(DESCRIPTION).append("\nCommands:\n");
        List<List<String>> commands = new ArrayList<>();
        Commands.ALL.forEach(command -> commands.add(List.of(command.name(), command.summary())));
        definitions(out, commands);
        out.append("\nOptions:\n");
        definitions(out, OPTIONS.stream().map(o -> List.of(o.synopsis(), o.description())).toList());
        out.append("\nExit codes:\n");
        definitions(out, List.of(ExitCode.values()).stream()
                .map(code -> List.of(String.valueOf(code.code()), code.meaning())).toList());
        out.append('\n').append(OUTPUT).append("\nEnvironment:\n");
        definitions(out, ENVIRONMENT.stream().map(v -> List.of(v.name(), v.description())).toList());
        out.append('\n').append(EXAMPLE);
        return out.toString();
    }

    static String command(Command command) {
        StringBuilder out = new StringBuilder();
        usage(out, command.usages());
        out.append('\n').append(command.description()).append("\nOptions:\n");
        List<List<String>> options = new ArrayList<>();
        command.options().forEach(o -> options.add(List.of(o.synopsis(), o.description())));
        options.add(List.of("-h, --help", "show this help"));
        definitions(out, options);
        out.append("\nExit codes and the --catalog option: ").append(PROGRAM).append(" --help\n");
        return out.toString();
    }

    private static void usage(StringBuilder out, List<String> lines) {
        String lead = "Usage: ";
        for (String line : lines) {
            out.append(lead).append(PROGRAM).append(' ').append(line).append('\n');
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
