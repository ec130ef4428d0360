package tarvocat.tool.command;

import java.util.List;
import java.util.stream.Collectors;
import picocli.CommandLine;
import picocli.CommandLine.MissingParameterException;
import picocli.CommandLine.Model.ArgSpec;
import picocli.CommandLine.Model.OptionSpec;
import picocli.CommandLine.Model.PositionalParamSpec;
import picocli.CommandLine.OverwrittenOptionException;
import picocli.CommandLine.ParameterException;
import picocli.CommandLine.UnmatchedArgumentException;
import tarvocat.tool.core.Printable;

/**
 * picocli's parse errors in the tool's words: what was wrong, for which
 * command, and picocli's suggestion for a mistyped option.
 */
public final class UsageErrors {
    private UsageErrors() {
    }

    /** The message of a usage error, without the pointer to the help. */
    public static String message(ParameterException e, List<String> words) {
        if (e instanceof UsageError) {
            return e.getMessage();
        }
        CommandLine line = e.getCommandLine();
        if (e instanceof UnmatchedArgumentException unmatched && !unmatched.getUnmatched().isEmpty()) {
            return unmatched(line, unmatched, words);
        }
        if (e instanceof MissingParameterException missing) {
            return missing(line, missing.getMissing());
        }
        if (e instanceof OverwrittenOptionException overwritten
                && overwritten.getOverwritten() instanceof OptionSpec option) {
            return "option " + option.longestName() + " given twice";
        }
        if (e.getArgSpec() instanceof OptionSpec option && option.typeInfo().isBoolean()) {
            return "option " + option.longestName() + " takes no value";
        }
        return e.getMessage();
    }

    private static String unmatched(CommandLine line, UnmatchedArgumentException e,
            List<String> words) {
        String word = e.getUnmatched().get(0);
        boolean option = word.length() > 1 && word.startsWith("-") && !afterEndOfOptions(word, words);
        boolean tool = line.getCommandSpec().parent() == null;
        String name = word.contains("=") ? word.substring(0, word.indexOf('=')) : word;
        String message;
        if (tool) {
            message = option ? "unknown option " + Printable.of(word)
                    : "unknown command '" + Printable.of(word) + "'";
        } else if (option && name.equals(ToolCommand.CATALOG_OPTION)) {
            return name + " goes before the command: " + ToolCommand.PROGRAM + " " + name
                    + " DIR " + line.getCommandName() + " ...";
        } else {
            message = option ? "unknown option " + Printable.of(name) + " for " + line.getCommandName()
                    : "unexpected argument '" + Printable.of(word) + "' for " + line.getCommandName();
        }
        // picocli's guesses at a command are far-fetched ("catalog": add-database or
        // change-database); those at an option are the near misses.
        List<String> suggestions = e.getSuggestions();
        if (suggestions.isEmpty() || !option) {
            return message;
        }
        return message + "; did you mean " + suggestions.stream().map(Printable::of)
                .collect(Collectors.joining(" or ")) + "?";
    }

    /** Whether the word stands after "--", where picocli takes it for an unknown option all the same. */
    private static boolean afterEndOfOptions(String word, List<String> words) {
        int end = words.indexOf("--");
        return end >= 0 && words.lastIndexOf(word) > end;
    }

    private static String missing(CommandLine line, List<ArgSpec> missing) {
        // picocli names the first missing one only.
        List<PositionalParamSpec> required = line.getCommandSpec().positionalParameters().stream()
                .filter(p -> p.arity().min() > 0).toList();
        List<PositionalParamSpec> absent = required.stream().filter(p -> p.getValue() == null)
                .toList();
        return line.getCommandName() + " needs " + labels(required) + ", missing "
                + labels(absent.isEmpty() ? missing : absent);
    }

    private static String labels(List<? extends ArgSpec> arguments) {
        return arguments.stream().map(ArgSpec::paramLabel).collect(Collectors.joining(" "));
    }
}
