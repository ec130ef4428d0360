package tarvocat.tool;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.Optional;

/**
 * The words that follow a command's name, sorted into its positional arguments
 * and its options. Options may stand anywhere among the positionals, as
 * "--name value" or "--name=value"; "--" ends the options, so that a positional
 * may begin with a dash. Values are taken as they are, the empty text included:
 * judging them is tarvocat's and the client's work, not the tool's.
 */
final class CommandArguments {
    private final List<String> positionals = new ArrayList<>();
    private final Map<String, String> options = new HashMap<>();
    private boolean help;

    private CommandArguments() {
    }

    static CommandArguments parse(Command command, List<String> words) throws UsageException {
        CommandArguments arguments = new CommandArguments();
        if (asksForHelp(words)) {
            arguments.help = true;
            return arguments;
        }
        arguments.sort(command, words);
        arguments.checkCount(command);
        return arguments;
    }

    /** Whether the command's help was asked for, in which case nothing else was read. */
    boolean help() {
        return help;
    }

    /** Help wins wherever it stands before "--", so that it also helps with a wrong line. */
    private static boolean asksForHelp(List<String> words) {
        for (String word : words) {
            if (word.equals("--")) {
                return false;
            }
            if (word.equals("--help") || word.equals("-h")) {
                return true;
            }
        }
        return false;
    }

    String positional(int index) {
        return positionals.get(index);
    }

    /** The value of an option, or null when it was not given. */
    String value(String option) {
        return options.get(option);
    }

    boolean flag(String option) {
        return options.containsKey(option);
    }

    private void sort(Command command, List<String> words) throws UsageException {
        boolean optionsEnded = false;
        for (int i = 0; i < words.size(); i++) {
            String word = words.get(i);
            if (optionsEnded || !looksLikeOption(word)) {
                positionals.add(word);
            } else if (word.equals("--")) {
                optionsEnded = true;
            } else {
                i = takeOption(command, words, i);
            }
        }
    }

    private static boolean looksLikeOption(String word) {
        return word.length() > 1 && word.startsWith("-");
    }

    /** Takes the option at words[index] and gives the index of the last word it used. */
    private int takeOption(Command command, List<String> words, int index) throws UsageException {
        String word = words.get(index);
        int equals = word.indexOf('=');
        String name = equals < 0 ? word : word.substring(0, equals);
        Option option = find(command, name).orElseThrow(() -> new UsageException(
                "unknown option " + Printable.of(name) + " for " + command.commandName(), command));
        if (options.containsKey(name)) {
            throw new UsageException("option " + name + " given twice", command);
        }
        if (!option.takesValue()) {
            if (equals >= 0) {
                throw new UsageException("option " + name + " takes no value", command);
            }
            options.put(name, "");
            return index;
        }
        if (equals >= 0) {
            options.put(name, word.substring(equals + 1));
            return index;
        }
        if (index + 1 >= words.size()) {
            throw new UsageException("option " + name + " needs a value: " + option.synopsis(),
                    command);
        }
        options.put(name, words.get(index + 1));
        return index + 1;
    }

    private static Optional<Option> find(Command command, String name) {
        return command.options().stream().filter(o -> o.name().equals(name)).findFirst();
    }

    private void checkCount(Command command) throws UsageException {
        List<String> expected = command.positionals();
        if (positionals.size() < expected.size()) {
            throw new UsageException(command.commandName() + " needs "
                    + String.join(" ", expected) + ", missing "
                    + String.join(" ", expected.subList(positionals.size(), expected.size())),
                    command);
        }
        if (positionals.size() > expected.size()) {
            throw new UsageException("unexpected argument '"
                    + Printable.of(positionals.get(expected.size())) + "' for "
                    + command.commandName(), command);
        }
    }
}
