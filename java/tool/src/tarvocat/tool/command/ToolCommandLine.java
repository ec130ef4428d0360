// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool.command;

import java.io.OutputStreamWriter;
import java.io.PrintWriter;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.function.Function;
import picocli.CommandLine;
import picocli.CommandLine.Model.CommandSpec;
import picocli.CommandLine.ParseResult;
import tarvocat.tool.core.ExitCode;
import tarvocat.tool.core.Session;

/**
 * The tool's command line in picocli: the tool and its commands, in the order
 * the help lists them, and the help command. The help, the man page
 * and the bash completion are all made from this one model.
 */
public final class ToolCommandLine {
    private static final String END_OF_OPTIONS = "--";
    private static final Map<String, Function<Session, ToolSubcommand>> COMMANDS = commands();

    private ToolCommandLine() {
    }

    private static Map<String, Function<Session, ToolSubcommand>> commands() {
        Map<String, Function<Session, ToolSubcommand>> commands = new LinkedHashMap<>();
        commands.put("list", ListCommand::new);
        commands.put("show", ShowCommand::new);
        commands.put("add-node", AddNodeCommand::new);
        commands.put("remove-node", RemoveNodeCommand::new);
        commands.put("change-node", ChangeNodeCommand::new);
        commands.put("add-database", AddDatabaseCommand::new);
        commands.put("remove-database", RemoveDatabaseCommand::new);
        commands.put("change-database", ChangeDatabaseCommand::new);
        commands.put("export", ExportCommand::new);
        commands.put("apply", ApplyCommand::new);
        return commands;
    }

    /**
     * The command line that reads these words. Building the model of a command
     * takes time at every start; so when the words begin with a command, the
     * run gets that command alone, and --version none. Any other line gets them
     * all, and the help command: the tool's help lists them, and a mistyped
     * command is told the nearest.
     *
     * @param session the session the commands work in
     * @param words the words of the command line
     * @return the command line, its help written to the session's standard output
     */
    public static CommandLine forWords(Session session, List<String> words) {
        if (words.equals(List.of("--version"))) {
            return create(session, List.of(), false);
        }
        if (!words.isEmpty() && COMMANDS.containsKey(words.get(0))) {
            return create(session, List.of(words.get(0)), false);
        }
        return create(session, List.copyOf(COMMANDS.keySet()), true);
    }

    /** @return the model of the whole tool, for the documents */
    public static CommandSpec model() {
        return create(null, List.copyOf(COMMANDS.keySet()), true).getCommandSpec();
    }

    private static CommandLine create(Session session, List<String> names, boolean help) {
        CommandLine line = new CommandLine(ToolCommand.spec());
        names.forEach(name -> line.addSubcommand(COMMANDS.get(name).apply(session).model()));
        if (help) {
            line.addSubcommand(new HelpCommand(session).model());
        }
        // Settings after the commands: picocli passes them on to those it has.
        line.setInterpolateVariables(false)
                .setOverwrittenOptionsAllowed(false)
                .setAbbreviatedOptionsAllowed(false)
                .setAbbreviatedSubcommandsAllowed(false)
                .setPosixClusteredShortOptionsAllowed(false)
                .setExpandAtFiles(false)
                .setTrimQuotes(false)
                .setCaseInsensitiveEnumValuesAllowed(false);
        if (session != null) {
            line.setOut(new PrintWriter(new OutputStreamWriter(session.out(), StandardCharsets.UTF_8), true));
        }
        return line;
    }

    /**
     * The words as picocli is to read them. "--" before the command ends the
     * tool's options, and the command follows; picocli would take every word
     * after it for an argument of the tool's, so it goes when a command follows,
     * and stays when none does (the word after it is then no command: "--
     * --help" is an unknown command, not the help).
     *
     * @param words the words of the command line
     * @return the words picocli reads
     */
    public static List<String> commandAfterEndOfOptions(List<String> words) {
        int end = words.indexOf(END_OF_OPTIONS);
        if (end < 0 || end + 1 >= words.size()
                || !words.subList(0, end).stream().allMatch(word -> word.startsWith("-"))
                || !COMMANDS.containsKey(words.get(end + 1))) {
            return words;
        }
        List<String> read = new ArrayList<>(words);
        read.remove(end);
        return read;
    }

    /**
     * The commands nearest to a mistyped one: picocli's suggestions, drawn
     * from the pairs of letters two words share, miss a swap of two letters
     * ("lsit"), so these are the commands at the fewest edits, two at most,
     * a swap of neighbours counting one.
     *
     * @param word the word that is no command
     * @return the nearest commands, in the order of the help
     */
    public static List<String> nearestCommands(String word) {
        Map<String, Integer> distances = new LinkedHashMap<>();
        COMMANDS.keySet().forEach(name -> distances.put(name, edits(word, name)));
        distances.put("help", edits(word, "help"));
        int nearest = distances.values().stream().min(Integer::compare).orElse(Integer.MAX_VALUE);
        return nearest > 2 ? List.of() : distances.keySet().stream().filter(name -> distances.get(name) == nearest)
                .toList();
    }

    /** The optimal string alignment distance: insertions, deletions, substitutions, swaps of neighbours. */
    private static int edits(String a, String b) {
        int[][] d = new int[a.length() + 1][b.length() + 1];
        for (int i = 0; i <= a.length(); i++) {
            for (int j = 0; j <= b.length(); j++) {
                if (i == 0 || j == 0) {
                    d[i][j] = i + j;
                    continue;
                }
                int cost = a.charAt(i - 1) == b.charAt(j - 1) ? 0 : 1;
                d[i][j] = Math.min(Math.min(d[i - 1][j] + 1, d[i][j - 1] + 1), d[i - 1][j - 1] + cost);
                if (i > 1 && j > 1 && a.charAt(i - 1) == b.charAt(j - 2) && a.charAt(i - 2) == b.charAt(j - 1)) {
                    d[i][j] = Math.min(d[i][j], d[i - 2][j - 2] + 1);
                }
            }
        }
        return d[a.length()][b.length()];
    }

    /**
     * Gives the command that failed the failure, so that a command that
     * changes the catalog prints its result with --format json.
     *
     * @param result what picocli parsed
     * @param failure what failed
     * @param exitCode the exit code
     * @param error the first error line, without the program's name
     */
    public static void reportFailure(ParseResult result, Throwable failure, ExitCode exitCode, String error) {
        ParseResult command = result == null ? null : result.subcommand();
        if (command != null && command.commandSpec().userObject() instanceof ChangingCommand changing) {
            changing.reportFailure(failure, exitCode, error);
        }
    }
}
