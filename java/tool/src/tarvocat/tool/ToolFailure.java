package tarvocat.tool;

import java.util.List;

/**
 * A command that could not do what it was asked, for a reason of the tool's
 * own: an entry that is not in the catalog, a file that cannot be read or is
 * not an export. Its lines go to standard error, each after the program's
 * name; the first says what failed.
 */
class ToolFailure extends Exception {
    private static final long serialVersionUID = 1L;

    private final ExitCode exitCode;

    ToolFailure(ExitCode exitCode, String message) {
        super(message);
        this.exitCode = exitCode;
    }

    ToolFailure(ExitCode exitCode, String message, Throwable cause) {
        super(message, cause);
        this.exitCode = exitCode;
    }

    static ToolFailure notFound(String message) {
        return new ToolFailure(ExitCode.NOT_FOUND, message);
    }

    static ToolFailure badFile(String message) {
        return new ToolFailure(ExitCode.BAD_FILE, message);
    }

    static ToolFailure cannotRun(String message, Throwable cause) {
        return new ToolFailure(ExitCode.CANNOT_RUN, message, cause);
    }

    ExitCode exitCode() {
        return exitCode;
    }

    List<String> lines() {
        return List.of(getMessage());
    }
}
