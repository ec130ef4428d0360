package tarvocat.tool.core;

import com.orlix.tavrik.hostconnection.HostConnectionException;

/** How an exception from tarvocat, or any other, is told in one line, and which exit code it gives. */
public final class Failures {
    private Failures() {
    }

    /** The exception's kind, its reason code where it has one, and its message, on one line. */
    public static String describe(Throwable e) {
        String kind = e.getClass().getSimpleName();
        if (e instanceof HostConnectionException hostFailure) {
            kind += " (reason code " + hostFailure.getReasonCode() + ")";
        }
        return kind + ": " + message(e);
    }

    public static ExitCode exitCode(Exception e) {
        if (e instanceof HostConnectionException) {
            return ExitCode.CLIENT;
        }
        return e instanceof IllegalArgumentException ? ExitCode.ARGUMENT : ExitCode.CANNOT_RUN;
    }

    private static String message(Throwable e) {
        String message = e.getMessage();
        return message == null || message.isEmpty() ? "(no message)" : Printable.of(message);
    }
}
