package tarvocat.tool;

import com.orlix.tavrik.hostconnection.HostConnectionException;
import java.io.FileDescriptor;
import java.io.FileOutputStream;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;
import java.util.List;

/**
 * The catalog command-line tool. Run it through the launcher bin/tarvocat-catalog,
 * which finds the JDK, this jar and the native libraries, and turns --catalog DIR
 * into the stand-in client's VEMO_CATALOG_DIR (a virtual machine cannot set its
 * own environment).
 *
 * <p>On success the command's output goes to standard output; on failure one
 * line goes to standard error, with the exception's kind, its reason code where
 * it has one and its message, and the exit code tells the kind of failure
 * ({@link ExitCode}).
 */
public final class CatalogTool {
    private static final String CATALOG_OPTION = "--catalog";

    private CatalogTool() {
    }

    public static void main(String[] args) {
        PrintStream out = utf8(FileDescriptor.out);
        PrintStream err = utf8(FileDescriptor.err);
        int status = run(args, out, err);
        err.flush();
        System.exit(status);
    }

    /** Runs one command line and gives its exit code. */
    static int run(String[] args, PrintStream out, PrintStream err) {
        String output;
        try {
            output = execute(List.of(args));
        } catch (UsageException e) {
            return fail(err, ExitCode.USAGE, "usage error: " + e.getMessage()
                    + " (see " + e.helpCommand() + ")");
        } catch (IllegalArgumentException e) {
            return fail(err, ExitCode.ARGUMENT, kind(e) + ": " + message(e));
        } catch (HostConnectionException e) {
            return fail(err, ExitCode.CLIENT, kind(e) + " (reason code " + e.getReasonCode()
                    + "): " + message(e));
        } catch (RuntimeException | LinkageError e) {
            return fail(err, ExitCode.CANNOT_RUN, kind(e) + ": " + message(e));
        }
        out.print(output);
        out.flush();
        if (out.checkError()) {
            return fail(err, ExitCode.CANNOT_RUN, "cannot write to standard output");
        }
        return ExitCode.SUCCESS;
    }

    private static String execute(List<String> words) throws UsageException,
            HostConnectionException {
        if (words.isEmpty()) {
            throw new UsageException("no command given");
        }
        String first = words.get(0);
        if (first.equals("--help") || first.equals("-h")) {
            return Help.tool();
        }
        if (first.equals(CATALOG_OPTION) || first.startsWith(CATALOG_OPTION + "=")) {
            throw new UsageException(CATALOG_OPTION + " is the launcher's option: run "
                    + Help.PROGRAM + " from bin/, or set VEMO_CATALOG_DIR");
        }
        Command command = Command.named(first);
        CommandArguments arguments =
                CommandArguments.parse(command, words.subList(1, words.size()));
        if (arguments.help()) {
            return Help.command(command);
        }
        return command.run(arguments, new Catalog());
    }

    private static int fail(PrintStream err, int status, String line) {
        err.println(Help.PROGRAM + ": " + line);
        err.flush();
        return status;
    }

    private static String kind(Throwable e) {
        return e.getClass().getSimpleName();
    }

    private static String message(Throwable e) {
        String message = e.getMessage();
        return message == null || message.isEmpty() ? "(no message)" : Printable.of(message);
    }

    private static PrintStream utf8(FileDescriptor descriptor) {
        return new PrintStream(new FileOutputStream(descriptor), false, StandardCharsets.UTF_8);
    }
}
