// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool.core;

import java.util.List;

/**
 * A command that could not do what it was asked, for a reason of the tool's
 * own: an entry that is not in the catalog, a value that is refused, a file
 * that cannot be read or is not an export. Its lines go to standard error,
 * each after the program's name; the first says what failed.
 */
public class ToolFailure extends Exception {
    private static final long serialVersionUID = 1L;

    /** The exit code of the failure. */
    private final ExitCode exitCode;

    /**
     * A failure told in one line.
     *
     * @param exitCode its exit code
     * @param message what failed
     */
    public ToolFailure(ExitCode exitCode, String message) {
        this(exitCode, message, null);
    }

    /**
     * A failure told in one line, caused by another.
     *
     * @param exitCode its exit code
     * @param message what failed
     * @param cause what caused it, or null
     */
    public ToolFailure(ExitCode exitCode, String message, Throwable cause) {
        super(message, cause);
        this.exitCode = exitCode;
    }

    /**
     * The catalog shows no such entry.
     *
     * @param message what is not there
     * @return the failure
     */
    public static ToolFailure notFound(String message) {
        return new ToolFailure(ExitCode.NOT_FOUND, message);
    }

    /**
     * A value of the command line that is refused.
     *
     * @param message which value, and why
     * @return the failure
     */
    public static ToolFailure argument(String message) {
        return new ToolFailure(ExitCode.ARGUMENT, "argument error: " + message);
    }

    /**
     * The file to apply is not an export.
     *
     * @param message what is wrong with it
     * @return the failure
     */
    public static ToolFailure badFile(String message) {
        return new ToolFailure(ExitCode.BAD_FILE, message);
    }

    /**
     * The tool cannot go on: a file or the output cannot be read or written.
     *
     * @param message what failed
     * @param cause what caused it, or null
     * @return the failure
     */
    public static ToolFailure cannotRun(String message, Throwable cause) {
        return new ToolFailure(ExitCode.CANNOT_RUN, message, cause);
    }

    /** @return the exit code of the failure */
    public ExitCode exitCode() {
        return exitCode;
    }

    /** @return the lines to tell on standard error */
    public List<String> lines() {
        return List.of(getMessage());
    }
}
