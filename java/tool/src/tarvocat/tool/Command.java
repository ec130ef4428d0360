package tarvocat.tool;

import com.orlix.tavrik.hostconnection.HostConnectionException;
import java.util.ArrayList;
import java.util.List;
import java.util.stream.Collectors;

/**
 * One of the tool's commands: what it takes, its help, and what it does. The
 * help, the man page and the bash completion are all made from these records
 * (see {@link Commands}), so that none of them can tell something else.
 *
 * @param usages the lines of its synopsis, each after the program's name
 * @param description its help text: paragraphs of hand-wrapped lines, a blank
 *     line between two; a paragraph whose lines all begin with two blanks is an
 *     example, shown as it stands
 */
record Command(String name, List<Positional> positionals, List<Option> options,
        List<String> usages, String summary, String description, Action action) {

    /** What a command does with its arguments, in a session of the tool. */
    @FunctionalInterface
    interface Action {
        void run(CommandArguments arguments, Session session)
                throws UsageException, ToolFailure, HostConnectionException;
    }

    static Builder named(String name) {
        return new Builder(name);
    }

    /** Collects a command's parts in the order its definition reads best. */
    static final class Builder {
        private final String name;
        private final List<Positional> positionals = new ArrayList<>();
        private final List<Option> options = new ArrayList<>();
        private final List<String> usages = new ArrayList<>();
        private String summary = "";
        private String description = "";

        private Builder(String name) {
            this.name = name;
        }

        Builder summary(String text) {
            summary = text;
            return this;
        }

        Builder positionals(Positional... list) {
            positionals.addAll(List.of(list));
            return this;
        }

        Builder options(Option... list) {
            options.addAll(List.of(list));
            return this;
        }

        /**
         * A synopsis line of its own, for a command whose arguments go together
         * in ways that the generated line cannot tell.
         */
        Builder usage(String line) {
            usages.add(line);
            return this;
        }

        Builder description(String text) {
            description = text;
            return this;
        }

        Command action(Action action) {
            List<String> lines = usages.isEmpty() ? List.of(generatedUsage()) : usages;
            return new Command(name, List.copyOf(positionals), List.copyOf(options),
                    List.copyOf(lines), summary, description, action);
        }

        private String generatedUsage() {
            String words = positionals.stream().map(p -> " " + p.synopsis())
                    .collect(Collectors.joining());
            String flags = options.stream().map(o -> " [" + o.synopsis() + "]")
                    .collect(Collectors.joining());
            return name + words + flags;
        }
    }
}
