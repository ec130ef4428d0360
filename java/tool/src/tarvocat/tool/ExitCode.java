package tarvocat.tool;

/**
 * The tool's exit codes. Each kind of failure has its own, so that a script can
 * tell a mistake in its own command line from an argument that tarvocat refused
 * and from a failure of the client library.
 */
final class ExitCode {
    /** The command did what it was asked. */
    static final int SUCCESS = 0;
    /** The tool could not run: the native library did not load, output failed. */
    static final int CANNOT_RUN = 1;
    /** Unknown command or option, missing or extra arguments. */
    static final int USAGE = 2;
    /** tarvocat refused an argument: IllegalArgumentException. */
    static final int ARGUMENT = 3;
    /** The client library reported a failure: HostConnectionException. */
    static final int CLIENT = 4;

    private ExitCode() {
    }
}
