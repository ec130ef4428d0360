package tarvocat.tool.core;

import java.util.List;

/**
 * A command that could not do what it was asked, for a reason of the tool's
 * own: an entry that is not in the catalog, a file that cannot be read or is
 * not an export. Its lines go to standard error, each after the program's
 * name; the first says what failed.
 */
public class ToolFailure extends Exception {
    private static final long serialVersionUID = 1L;

    private final ExitCode exitCode;

    public ToolFailure(ExitCode exitCode, String message) {
        super(message);
        this.exitCode = exitCode;
    }

    public ToolFailure(ExitCode exitCode, String message, Throwable cause) {
        super(message, cause);
        this.exitCode = exitCode;
    }

    public static ToolFailure notFound(String message) {
        return new ToolFailure(ExitCode.NOT_FOUND, message);
    }

    public static ToolFailure badFile(String message) {
        return new ToolFailure(ExitCode.BAD_FILE, message);
    }

    public static ToolFailure cannotRun(String message, Throwable cause) {
        return new ToolFailure(ExitCode.CANNOT_RUN, message, cause);
    }

    public ExitCode exitCode() {
        return exitCode;
    }

    public List<String> lines() {
        return List.of(getMessage());
    }
}
