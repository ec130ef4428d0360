package tarvocat.tool.command;

import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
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

    /** The command line of a run; documents are made from one without a session. */
    public static CommandLine create(Session session) {
        CommandLine line = new CommandLine(new ToolCommand())
                .addSubcommand(new ListCommand(session))
                .addSubcommand(new ShowCommand(session))
                .addSubcommand(new AddNodeCommand(session))
                .addSubcommand(new RemoveNodeCommand(session))
                .addSubcommand(new ChangeNodeCommand(session))
                .addSubcommand(new AddDatabaseCommand(session))
                .addSubcommand(new RemoveDatabaseCommand(session))
                .addSubcommand(new ChangeDatabaseCommand(session))
                .addSubcommand(new ExportCommand(session))
                .addSubcommand(new ApplyCommand(session))
                .addSubcommand(new HelpCommand(session));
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
    public static List<String> commandAfterEndOfOptions(List<String> words, CommandLine line) {
        int end = words.indexOf(ToolCommand.END_OF_OPTIONS.term());
        if (end < 0 || end + 1 >= words.size()
                || !words.subList(0, end).stream().allMatch(word -> word.startsWith("-"))
                || !line.getSubcommands().containsKey(words.get(end + 1))) {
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
