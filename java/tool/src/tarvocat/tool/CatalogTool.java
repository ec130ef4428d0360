package tarvocat.tool;

import com.orlix.tavrik.hostconnection.HostConnectionException;
import java.io.FileDescriptor;
import java.io.FileOutputStream;
import java.io.InputStream;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;
import java.util.List;
import java.util.Map;

/**
 * The catalog command-line tool. Run it through the launcher bin/tarvocat-catalog,
 * which finds the JDK, this jar and the native libraries, turns --catalog DIR
 * into the stand-in client's VEMO_CATALOG_DIR (a virtual machine cannot set its
 * own environment), and hands over the arguments as the bytes that were typed
 * ({@link LauncherArguments}).
 *
 * <p>On success the command's output goes to standard output; on failure one
 * line goes to standard error, with the exception's kind, its reason code where
 * it has one and its message, and the exit code tells the kind of failure
 * ({@link ExitCode}).
 */
public final class CatalogTool {
    private CatalogTool() {
    }

    public static void main(String[] args) {
        PrintStream out = utf8(FileDescriptor.out);
        PrintStream err = utf8(FileDescriptor.err);
        int status = run(args, System.in, out, err, System.getenv());
        err.flush();
        System.exit(status);
    }

    /** Runs one command line and gives its exit code. */
    static int run(String[] args, InputStream in, PrintStream out, PrintStream err,
            Map<String, String> environment) {
        Session session = new Session(new Catalog(), in, out, err, environment);
        try {
            execute(LauncherArguments.decode(args), session);
            session.writeReport();
            return ExitCode.SUCCESS.code();
        } catch (UsageException e) {
            return fail(err, ExitCode.USAGE, List.of("usage error: " + e.getMessage()
                    + " (see " + e.helpCommand() + ")"));
        } catch (ToolFailure e) {
            return fail(err, e.exitCode(), e.lines());
        } catch (HostConnectionException | IllegalArgumentException e) {
            return fail(err, Failures.exitCode(e), List.of(Failures.describe(e)));
        } catch (RuntimeException | LinkageError e) {
            return fail(err, ExitCode.CANNOT_RUN, List.of(Failures.describe(e)));
        }
    }

    private static void execute(List<String> words, Session session)
            throws UsageException, ToolFailure, HostConnectionException {
        int first = 0;
        while (first < words.size() && words.get(first).startsWith("-")) {
            String word = words.get(first);
            if (word.equals(Help.HELP_OPTION.name()) || word.equals("-h")) {
                session.report(Help.tool());
                return;
            }
            if (word.equals(Help.VERSION_OPTION.name())) {
                session.report(Help.version());
                return;
            }
            if (word.equals(Help.CATALOG_OPTION.name())
                    || word.startsWith(Help.CATALOG_OPTION.name() + "=")) {
                throw new UsageException(Help.CATALOG_OPTION.name() + " is the launcher's option:"
                        + " run " + Help.PROGRAM + " from bin/, or set "
                        + Session.CATALOG_FOLDER_VARIABLE);
            }
            if (word.equals(Help.END_OF_OPTIONS.name())) {
                first++;
                break;
            }
            throw new UsageException("unknown option " + Printable.of(word));
        }
        if (first >= words.size()) {
            throw new UsageException("no command given");
        }
        Command command = Commands.named(words.get(first));
        CommandArguments arguments =
                CommandArguments.parse(command, words.subList(first + 1, words.size()));
        if (arguments.help()) {
            session.report(Help.command(command));
            return;
        }
        command.action().run(arguments, session);
    }

    private static int fail(PrintStream err, ExitCode status, List<String> lines) {
        lines.forEach(line -> err.println(Help.PROGRAM + ": " + Printable.of(line)));
        err.flush();
        return status.code();
    }

    private static PrintStream utf8(FileDescriptor descriptor) {
        return new PrintStream(new FileOutputStream(descriptor), false, StandardCharsets.UTF_8);
    }
}
