package tarvocat.tool.command;

import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.function.Function;
import picocli.CommandLine;
import picocli.CommandLine.Model.CommandSpec;
import tarvocat.tool.core.ExitCode;
import tarvocat.tool.core.Session;

/**
 * The tool's command line in picocli: the tool and its commands, in the order
 * the help lists them, parsed as the tool has always read them. The help, the
 * man page and the bash completion are all made from this one model.
 */
public final class ToolCommandLine {
    private ToolCommandLine() {
    }

    /**
     * A command: its name, and how a run makes it. The name stands here as well
     * as in the command's annotation, so that choosing the command to build
     * reads no annotation.
     */
    private record Kind(String name, Function<Session, ToolSubcommand> make) {
    }

    private static final List<Kind> COMMANDS = List.of(
            new Kind(ListCommand.NAME, ListCommand::new),
            new Kind(ShowCommand.NAME, ShowCommand::new),
            new Kind(AddNodeCommand.NAME, AddNodeCommand::new),
            new Kind(RemoveNodeCommand.NAME, RemoveNodeCommand::new),
            new Kind(ChangeNodeCommand.NAME, ChangeNodeCommand::new),
            new Kind(AddDatabaseCommand.NAME, AddDatabaseCommand::new),
            new Kind(RemoveDatabaseCommand.NAME, RemoveDatabaseCommand::new),
            new Kind(ChangeDatabaseCommand.NAME, ChangeDatabaseCommand::new),
            new Kind(ExportCommand.NAME, ExportCommand::new),
            new Kind(ApplyCommand.NAME, ApplyCommand::new),
            new Kind(HelpCommand.NAME, HelpCommand::new));

    /** The whole command line, every command with it; documents are made from one without a session. */
    public static CommandLine create(Session session) {
        return create(session, COMMANDS);
    }

    /**
     * The command line that reads these words. Building the model of a command
     * takes time at every start, most of all from annotations; so when the
     * words begin with a command (but help, which shows the others), the run
     * gets that command alone, and --version none. Any other line gets them
     * all: the tool's help lists them.
     */
    public static CommandLine forWords(Session session, List<String> words) {
        if (words.equals(List.of(ToolCommand.VERSION_OPTION))) {
            return create(session, List.of());
        }
        if (!words.isEmpty()) {
            for (Kind kind : COMMANDS) {
                if (kind.name().equals(words.get(0)) && !kind.name().equals(HelpCommand.NAME)) {
                    return create(session, List.of(kind));
                }
            }
        }
        return create(session, COMMANDS);
    }

    private static CommandLine create(Session session, List<Kind> commands) {
        CommandLine line = new CommandLine(ToolCommand.spec());
        commands.forEach(kind -> line.addSubcommand(kind.make().apply(session).model()));
        // Settings before the usage message: picocli passes them on to the commands.
        line.setInterpolateVariables(false)
                .setOverwrittenOptionsAllowed(false)
                .setAbbreviatedOptionsAllowed(false)
                .setAbbreviatedSubcommandsAllowed(false)
                .setPosixClusteredShortOptionsAllowed(false)
                .setExpandAtFiles(false)
                .setTrimQuotes(false)
                .setCaseInsensitiveEnumValuesAllowed(false);
        line.getCommandSpec().usageMessage().exitCodeList(exitCodes());
        HelpText.install(line);
        return line;
    }

    /**
     * The words as picocli is to read them. "--" before the command ends the
     * tool's options, and the command follows; picocli would take every word
     * after it for an argument of the tool's, so it goes when a command follows,
     * and stays when none does (the word after it is then no command: "--
     * --help" is an unknown command, not the help).
     */
    public static List<String> commandAfterEndOfOptions(List<String> words) {
        int end = words.indexOf(ToolCommand.END_OF_OPTIONS.term());
        if (end < 0 || end + 1 >= words.size()
                || !words.subList(0, end).stream().allMatch(word -> word.startsWith("-"))
                || COMMANDS.stream().noneMatch(kind -> kind.name().equals(words.get(end + 1)))) {
            return words;
        }
        List<String> read = new ArrayList<>(words);
        read.remove(end);
        return read;
    }

    /** The model alone, for the documents. */
    public static CommandSpec model() {
        return create(null).getCommandSpec();
    }

    private static Map<String, String> exitCodes() {
        Map<String, String> codes = new LinkedHashMap<>();
        for (ExitCode code : ExitCode.values()) {
            codes.put(String.valueOf(code.code()), code.meaning());
        }
        return codes;
    }
}
