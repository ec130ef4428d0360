package tarvocat.tool;

import com.orlix.tavrik.hostconnection.HostConnectionException;
import java.util.concurrent.Callable;
import picocli.CommandLine.Model.CommandSpec;
import picocli.CommandLine.Option;
import picocli.CommandLine.Spec;

/**
 * One of the tool's commands: its options and arguments are its fields, its
 * help texts are in its annotations, and it works in the session of the run.
 * What it reports goes out once it has succeeded ({@link Session}).
 */
abstract class ToolSubcommand implements Callable<Integer> {
    final Session session;

    @Spec
    CommandSpec spec;

    @Option(names = {"-h", "--help"}, usageHelp = true, description = "show this help")
    boolean help;

    ToolSubcommand(Session session) {
        this.session = session;
    }

    @Override
    public final Integer call() throws ToolFailure, HostConnectionException {
        run();
        return ExitCode.SUCCESS.code();
    }

    abstract void run() throws ToolFailure, HostConnectionException;

    /** A usage error about this command line, pointing at the command's help. */
    UsageError misuse(String message) {
        return new UsageError(spec.commandLine(), message);
    }
}
