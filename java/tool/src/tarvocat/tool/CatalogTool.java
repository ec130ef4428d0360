package tarvocat.tool;

import com.orlix.tavrik.hostconnection.HostConnectionException;
import java.io.FileDescriptor;
import java.io.FileOutputStream;
import java.io.InputStream;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;
import java.util.List;
import java.util.Map;
import picocli.CommandLine;
import picocli.CommandLine.ParameterException;
import picocli.CommandLine.ParseResult;
import tarvocat.tool.command.ToolCommand;
import tarvocat.tool.command.ToolCommandLine;
import tarvocat.tool.command.UsageError;
import tarvocat.tool.command.UsageErrors;
import tarvocat.tool.core.CatalogCalls;
import tarvocat.tool.core.ExitCode;
import tarvocat.tool.core.Failures;
import tarvocat.tool.core.LauncherArguments;
import tarvocat.tool.core.Printable;
import tarvocat.tool.core.Progress;
import tarvocat.tool.core.Session;
import tarvocat.tool.core.ToolFailure;
import tarvocat.tool.core.UsageException;

/**
 * The catalog command-line tool. Run it through the launcher bin/tarvocat-catalog,
 * which finds the JDK, this jar and the native libraries, turns --catalog DIR
 * into the stand-in client's VEMO_CATALOG_DIR (a virtual machine cannot set its
 * own environment), and hands over the arguments as the bytes that were typed
 * ({@link LauncherArguments}).
 *
 * <p>This is the boundary: picocli parses the command line ({@link ToolCommandLine})
 * and runs the command, and every failure comes back here to be told in one
 * line on standard error (never a stack trace), the exit code telling its kind
 * ({@link ExitCode}). On success the command's output goes to standard output.
 */
public final class CatalogTool {
    private CatalogTool() {
    }

    public static void main(String[] args) {
        PrintStream out = utf8(FileDescriptor.out);
        PrintStream err = utf8(FileDescriptor.err);
        int status = run(args, System.in, out, err, System.getenv(),
                Progress.standardErrorIsTerminal());
        err.flush();
        System.exit(status);
    }

    /** Runs one command line and gives its exit code. */
    static int run(String[] args, InputStream in, PrintStream out, PrintStream err,
            Map<String, String> environment) {
        return run(args, in, out, err, environment, false);
    }

    /**
     * Runs one command line and gives its exit code.
     *
     * @param terminal whether standard error is a terminal, where long work shows its progress
     */
    static int run(String[] args, InputStream in, PrintStream out, PrintStream err,
            Map<String, String> environment, boolean terminal) {
        Session session = new Session(new CatalogCalls(), in, out, err, environment);
        if (terminal) {
            session.showProgress();
        }
        List<String> words;
        try {
            words = ToolCommandLine.commandAfterEndOfOptions(LauncherArguments.decode(args));
        } catch (UsageException e) {
            return fail(err, ExitCode.USAGE, List.of("usage error: " + e.getMessage() + " (see "
                    + ToolCommand.PROGRAM + " --help)"));
        }
        CommandLine line = ToolCommandLine.forWords(session, words);
        try {
            line.setExecutionStrategy(result -> execute(result, session))
                    .setParameterExceptionHandler((e, ignored) -> usageError(err, e, words))
                    .setExecutionExceptionHandler((e, ignored, result) -> {
                        session.clearProgress();
                        return failure(err, e, words);
                    });
            int status = line.execute(words.toArray(String[]::new));
            if (status == ExitCode.SUCCESS.code()) {
                session.writeReport();
            }
            return status;
        } catch (ToolFailure e) {
            return fail(err, e.exitCode(), e.lines());
        } catch (RuntimeException | LinkageError e) {
            return fail(err, ExitCode.CANNOT_RUN, List.of(Failures.describe(e)));
        }
    }

    /**
     * Help and version when asked for, wherever they stand (before "--"), the
     * command otherwise; what they print is reported as a command's output is.
     */
    private static int execute(ParseResult result, Session session) {
        if (result.isVersionHelpRequested()) {
            session.report(ToolCommand.version());
            return ExitCode.SUCCESS.code();
        }
        for (ParseResult part = result; part != null; part = part.subcommand()) {
            if (part.isUsageHelpRequested()) {
                session.report(part.commandSpec().commandLine().getUsageMessage());
                return ExitCode.SUCCESS.code();
            }
        }
        return new CommandLine.RunLast().execute(result);
    }

    private static int usageError(PrintStream err, ParameterException e, List<String> words) {
        return fail(err, ExitCode.USAGE, List.of("usage error: " + UsageErrors.message(e, words)
                + " (see " + UsageError.helpCommand(e.getCommandLine()) + ")"));
    }

    /** A failure of a command, from the exception it raised. */
    private static int failure(PrintStream err, Exception e, List<String> words) {
        if (e instanceof ParameterException usage) {
            return usageError(err, usage, words);
        }
        if (e instanceof ToolFailure tool) {
            return fail(err, tool.exitCode(), tool.lines());
        }
        if (e instanceof HostConnectionException || e instanceof IllegalArgumentException) {
            return fail(err, Failures.exitCode(e), List.of(Failures.describe(e)));
        }
        return fail(err, ExitCode.CANNOT_RUN, List.of(Failures.describe(e)));
    }

    private static int fail(PrintStream err, ExitCode status, List<String> lines) {
        lines.forEach(line -> err.println(ToolCommand.PROGRAM + ": " + Printable.of(line)));
        err.flush();
        return status.code();
    }

    private static PrintStream utf8(FileDescriptor descriptor) {
        return new PrintStream(new FileOutputStream(descriptor), false, StandardCharsets.UTF_8);
    }
}
