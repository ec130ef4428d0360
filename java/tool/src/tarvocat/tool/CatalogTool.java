// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool;

import java.io.FileDescriptor;
import java.io.FileOutputStream;
import java.io.InputStream;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;
import java.util.List;
import java.util.Map;
import java.util.stream.Collectors;
import picocli.CommandLine;
import picocli.CommandLine.ParameterException;
import picocli.CommandLine.ParseResult;
import picocli.CommandLine.UnmatchedArgumentException;
import tarvocat.catalog.VemoCatalog;
import tarvocat.tool.command.ToolCommandLine;
import tarvocat.tool.core.ExitCode;
import tarvocat.tool.core.Failures;
import tarvocat.tool.core.LauncherArguments;
import tarvocat.tool.core.Printable;
import tarvocat.tool.core.Program;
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

    /**
     * Runs the command line and exits with its exit code.
     *
     * @param args the arguments, as the launcher hands them over
     */
    public static void main(String[] args) {
        PrintStream out = utf8(FileDescriptor.out);
        PrintStream err = utf8(FileDescriptor.err);
        int status = run(args, System.in, out, err, System.getenv(), VemoCatalog::client, false);
        err.flush();
        System.exit(status);
    }

    /** Runs one command line on this machine's catalog and gives its exit code. */
    static int run(String[] args, InputStream in, PrintStream out, PrintStream err, Map<String, String> environment) {
        return run(args, in, out, err, environment, VemoCatalog::client, false);
    }

    /**
     * Runs one command line and gives its exit code.
     *
     * @param clients gives the catalog client, when a command needs one
     * @param progress whether to show the progress of long work whatever standard error is
     */
    static int run(String[] args, InputStream in, PrintStream out, PrintStream err, Map<String, String> environment,
            Session.Clients clients, boolean progress) {
        Session session = new Session(clients, in, out, err, environment);
        session.showProgress(progress);
        List<String> words;
        try {
            words = ToolCommandLine.commandAfterEndOfOptions(LauncherArguments.decode(args));
        } catch (UsageException e) {
            return fail(err, ExitCode.USAGE, List.of("usage error: " + e.getMessage() + " (see " + Program.NAME
                    + " --help)"));
        }
        try {
            CommandLine line = ToolCommandLine.forWords(session, words);
            line.setParameterExceptionHandler((e, ignored) -> usageError(err, e, words))
                    .setExecutionExceptionHandler((e, ignored, result) -> failure(session, err, e, result, words));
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

    /** A command line that picocli or a command could not read: one line, and the help to read. */
    private static int usageError(PrintStream err, ParameterException e, List<String> words) {
        String message = e.getMessage();
        List<String> suggestions = List.of();
        if (e instanceof UnmatchedArgumentException unmatched && !unmatched.getUnmatched().isEmpty()) {
            String word = unmatched.getUnmatched().get(0);
            int end = words.indexOf("--");
            boolean command = e.getCommandLine().getCommandSpec().parent() == null
                    && (!word.startsWith("-") || end >= 0 && end < words.indexOf(word));
            message = command ? "unknown command '" + word + "'" : message;
            suggestions = command ? ToolCommandLine.nearestCommands(word) : unmatched.getSuggestions();
        }
        if (!suggestions.isEmpty()) {
            message += "; did you mean " + suggestions.stream().map(Printable::of).collect(Collectors.joining(" or "))
                    + "?";
        }
        return fail(err, ExitCode.USAGE, List.of("usage error: " + message + " (see "
                + e.getCommandLine().getCommandSpec().qualifiedName() + " --help)"));
    }

    /**
     * A failure of a command: the warnings it gave, its lines, and with
     * --format json the result of a command that changes the catalog.
     */
    private static int failure(Session session, PrintStream err, Exception e, ParseResult result,
            List<String> words) {
        if (e instanceof ParameterException usage) {
            return usageError(err, usage, words);
        }
        session.clearProgress();
        session.writeWarnings();
        ExitCode exitCode = Failures.exitCode(e);
        List<String> lines = e instanceof ToolFailure tool ? tool.lines() : List.of(Failures.describe(e));
        fail(err, exitCode, lines);
        session.discardReport();
        ToolCommandLine.reportFailure(result, e, exitCode, lines.get(0));
        try {
            session.writeReport();
        } catch (ToolFailure unwritten) {
            // The failure is told; standard output cannot take its result.
        }
        return exitCode.code();
    }

    private static int fail(PrintStream err, ExitCode status, List<String> lines) {
        lines.forEach(line -> err.println(Program.NAME + ": " + Printable.of(line)));
        err.flush();
        return status.code();
    }

    private static PrintStream utf8(FileDescriptor descriptor) {
        return new PrintStream(new FileOutputStream(descriptor), false, StandardCharsets.UTF_8);
    }
}
