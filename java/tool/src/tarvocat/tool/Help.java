package tarvocat.tool;

import java.util.List;
import java.util.stream.Collectors;

/** The help texts of the tool and of each command, made from the commands themselves. */
final class Help {
    static final String PROGRAM = "tarvocat-catalog";

    private Help() {
    }

    static String tool() {
        StringBuilder out = new StringBuilder();
        out.append("Usage: ").append(PROGRAM).append(" [--catalog DIR] COMMAND [ARGUMENTS]\n\n");
        out.append("Reads and changes the catalog of the Vemo client through tarvocat:\n");
        out.append("the node directory and the system database directory.\n\n");
        out.append("Commands:\n");
        int width = List.of(Command.values()).stream()
                .mapToInt(c -> c.commandName().length()).max().orElse(0);
        for (Command command : Command.values()) {
            out.append("  ").append(pad(command.commandName(), width)).append("  ")
                    .append(command.summary()).append('\n');
        }
        out.append("""

                Options:
                  --catalog DIR  use the catalog folder DIR (the launcher sets VEMO_CATALOG_DIR;
                                 without it the stand-in client uses VEMO_CATALOG_DIR or
                                 ~/.vemo/catalog)
                  -h, --help     show this help; COMMAND --help shows the help of a command

                """);
        out.append(exitCodes());
        return out.toString();
    }

    static String command(Command command) {
        StringBuilder out = new StringBuilder();
        out.append("Usage: ").append(PROGRAM).append(' ').append(synopsis(command)).append("\n\n");
        out.append(command.description());
        out.append("\nOptions:\n");
        List<Option> options = command.options();
        int width = options.stream().mapToInt(o -> o.synopsis().length()).max().orElse(0);
        width = Math.max(width, "-h, --help".length());
        for (Option option : options) {
            out.append("  ").append(pad(option.synopsis(), width)).append("  ")
                    .append(option.description()).append('\n');
        }
        out.append("  ").append(pad("-h, --help", width)).append("  show this help\n\n");
        out.append("Exit codes and the --catalog option: ").append(PROGRAM).append(" --help\n");
        return out.toString();
    }

    static String synopsis(Command command) {
        String positionals = command.positionals().stream().map(p -> " " + p)
                .collect(Collectors.joining());
        String options = command.options().stream().map(o -> " [" + o.synopsis() + "]")
                .collect(Collectors.joining());
        return command.commandName() + positionals + options;
    }

    private static String exitCodes() {
        return """
                Exit codes:
                  %d  success
                  %d  the tool could not run (native library not loaded, output not written)
                  %d  usage error: unknown command or option, missing or extra arguments
                  %d  argument error: tarvocat refused an argument (IllegalArgumentException)
                  %d  client failure: the client library reported one (HostConnectionException)
                On failure one line goes to standard error and nothing to standard output.
                """.formatted(ExitCode.SUCCESS, ExitCode.CANNOT_RUN, ExitCode.USAGE,
                ExitCode.ARGUMENT, ExitCode.CLIENT);
    }

    private static String pad(String text, int width) {
        return text + " ".repeat(width - text.length());
    }
}
