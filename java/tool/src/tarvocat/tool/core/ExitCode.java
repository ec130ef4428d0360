package tarvocat.tool.core;

/**
 * The tool's exit codes. Each kind of failure has its own, so that a script can
 * tell a mistake in its own command line from an argument that tarvocat refused,
 * from a failure of the client library and from an entry that is not there.
 * The launcher gives the first two itself when it cannot start the tool.
 */
public enum ExitCode {
    SUCCESS(0, "success"),
    CANNOT_RUN(1, "the tool could not run: no Java 17 or later, the native library not"
            + " found, a file or the output not read or written"),
    USAGE(2, "usage error: unknown command or option, missing or extra arguments, an"
            + " argument that is not UTF-8 text"),
    ARGUMENT(3, "argument error: tarvocat refused an argument (IllegalArgumentException)"),
    CLIENT(4, "client failure: the client library reported a failure"
            + " (HostConnectionException)"),
    NOT_FOUND(5, "not found: the catalog shows no such node or database"),
    BAD_FILE(6, "the file to apply is not an export that this tool can read");

    private final int code;
    private final String meaning;

    ExitCode(int code, String meaning) {
        this.code = code;
        this.meaning = meaning;
    }

    public int code() {
        return code;
    }

    public String meaning() {
        return meaning;
    }
}
