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
    private final Command command;
    private final List<String> positionals = new ArrayList<>();
    private final Map<String, String> options = new HashMap<>();
    private boolean help;

    private CommandArguments(Command command) {
        this.command = command;
    }

    static CommandArguments parse(Command command, List<String> words) throws UsageException {
        CommandArguments arguments = new CommandArguments(command);
        if (arguments.asksForHelp(words)) {
            arguments.help = true;
            return arguments;
        }
        arguments.sort(words);
        arguments.checkCount();
        return arguments;
    }

    /** Whether the command's help was asked for, in which case nothing else was read. */
    boolean help() {
        return help;
    }

    /**
     * Help wins wherever it stands as an option before "--", so that it also
     * helps with a wrong line; the word after an option that takes a value is
     * that value, whatever it looks like ("--comment -h").
     */
    private boolean asksForHelp(List<String> words) {
        for (int i = 0; i < words.size(); i++) {
            String word = words.get(i);
            if (word.equals("--")) {
                return false;
            }
            if (word.equals("--help") || word.equals("-h")) {
                return true;
            }
            if (find(word).filter(Option::takesValue).isPresent()) {
                i++;
            }
        }
        return false;
    }

    /** A positional argument, or null when an optional one was left out. */
    String positional(int index) {
        return index < positionals.size() ? positionals.get(index) : null;
    }

    /** The value of an option, or null when it was not given. */
    String value(String option) {
        return options.get(option);
    }

    boolean flag(String option) {
        return options.containsKey(option);
    }

    /** A usage error about this command line, pointing at the command's help. */
    UsageException misuse(String message) {
        return new UsageException(message, command);
    }

    private void sort(List<String> words) throws UsageException {
        boolean optionsEnded = false;
        for (int i = 0; i < words.size(); i++) {
            String word = words.get(i);
            if (optionsEnded || !looksLikeOption(word)) {
                positionals.add(word);
            } else if (word.equals("--")) {
                optionsEnded = true;
            } else {
                i = takeOption(words, i);
            }
        }
    }

    /** A lone "-" is a positional: it names standard input or output. */
    private static boolean looksLikeOption(String word) {
        return word.length() > 1 && word.startsWith("-");
    }

    /** Takes the option at words[index] and gives the index of the last word it used. */
    private int takeOption(List<String> words, int index) throws UsageException {
        String word = words.get(index);
        int equals = word.indexOf('=');
        String name = equals < 0 ? word : word.substring(0, equals);
        if (name.equals(Help.CATALOG_OPTION.name())) {
            throw misuse(name + " goes before the command: " + Help.PROGRAM + " " + name + " DIR "
                    + command.name() + " ...");
        }
        Option option = find(name).orElseThrow(() -> misuse(
                "unknown option " + Printable.of(name) + " for " + command.name()));
        if (options.containsKey(name)) {
            throw misuse("option " + name + " given twice");
        }
        if (!option.takesValue()) {
            if (equals >= 0) {
                throw misuse("option " + name + " takes no value");
            }
            options.put(name, "");
            return index;
        }
        if (equals >= 0) {
            options.put(name, word.substring(equals + 1));
            return index;
        }
        if (index + 1 >= words.size()) {
            throw misuse("option " + name + " needs a value: " + option.synopsis());
        }
        options.put(name, words.get(index + 1));
        return index + 1;
    }

    private Optional<Option> find(String name) {
        return command.options().stream().filter(o -> o.name().equals(name)).findFirst();
    }

    private void checkCount() throws UsageException {
        List<Positional> expected = command.positionals();
        long required = expected.stream().filter(p -> !p.optional()).count();
        if (positionals.size() < required) {
            throw misuse(command.name() + " needs " + names(expected.subList(0, (int) required))
                    + ", missing " + names(expected.subList(positionals.size(), (int) required)));
        }
        if (positionals.size() > expected.size()) {
            throw misuse("unexpected argument '" + Printable.of(positionals.get(expected.size()))
                    + "' for " + command.name());
        }
    }

    private static String names(List<Positional> positionals) {
        return String.join(" ", positionals.stream().map(Positional::name).toList());
    }
}
