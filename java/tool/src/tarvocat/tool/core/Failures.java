package tarvocat.tool.core;

import com.orlix.tavrik.hostconnection.HostConnectionException;
import tarvocat.catalog.CatalogException;

/** How an exception from tarvocat, or any other, is told in one line, and which exit code it gives. */
public final class Failures {
    private Failures() {
    }

    /**
     * The exception's kind, its reason code where it has one, and its message,
     * on one line. A failure of the client that reaches the tool through the
     * catalog API is told as the host library raised it.
     */
    public static String describe(Throwable e) {
        Throwable told = hostFailure(e);
        // A text over its limit is an argument the library refuses, whatever subclass tells it.
        String kind = told instanceof IllegalArgumentException ? IllegalArgumentException.class.getSimpleName()
                : told.getClass().getSimpleName();
        if (told instanceof HostConnectionException hostFailure) {
            kind += " (reason code " + hostFailure.getReasonCode() + ")";
        }
        return kind + ": " + message(told);
    }

    public static ExitCode exitCode(Throwable e) {
        if (hostFailure(e) instanceof HostConnectionException) {
            return ExitCode.CLIENT;
        }
        return e instanceof IllegalArgumentException ? ExitCode.ARGUMENT : ExitCode.CANNOT_RUN;
    }

    private static Throwable hostFailure(Throwable e) {
        return e instanceof CatalogException && e.getCause() instanceof HostConnectionException cause
                ? cause : e;
    }

    private static String message(Throwable e) {
        String message = e.getMessage();
        return message == null || message.isEmpty() ? "(no message)" : Printable.of(message);
    }
}
