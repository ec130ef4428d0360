package tarvocat.tool;

/**
 * A command line that the tool cannot make sense of; the message says why, and
 * the help to read is that of the command, when the command is known.
 */
final class UsageException extends Exception {
    private static final long serialVersionUID = 1L;

    private final String helpCommand;

    UsageException(String message) {
        this(message, null);
    }

    UsageException(String message, Command command) {
        super(message);
        this.helpCommand = command == null ? Help.PROGRAM + " --help"
                : Help.PROGRAM + " " + command.name() + " --help";
    }

    /** The command line that shows the help for this mistake. */
    String helpCommand() {
        return helpCommand;
    }
}
