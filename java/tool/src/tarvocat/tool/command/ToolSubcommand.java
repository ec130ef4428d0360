package tarvocat.tool.command;

import com.orlix.tavrik.hostconnection.HostConnectionException;
import java.util.concurrent.Callable;
import picocli.CommandLine.Model.CommandSpec;
import picocli.CommandLine.Option;
import picocli.CommandLine.Spec;
import tarvocat.tool.core.ExitCode;
import tarvocat.tool.core.Session;
import tarvocat.tool.core.ToolFailure;

/**
 * One of the tool's commands: its options and arguments are its fields, its
 * help texts are in its annotations, and it works in the session of the run.
 * What it reports goes out once it has succeeded ({@link Session}).
 */
public abstract class ToolSubcommand implements Callable<Integer> {
    public final Session session;

    @Spec
    public CommandSpec spec;

    @Option(names = {"-h", "--help"}, usageHelp = true, description = "show this help")
    public boolean help;

    public ToolSubcommand(Session session) {
        this.session = session;
    }

    @Override
    public final Integer call() throws ToolFailure, HostConnectionException {
        run();
        return ExitCode.SUCCESS.code();
    }

    public abstract void run() throws ToolFailure, HostConnectionException;

    /** A usage error about this command line, pointing at the command's help. */
    public UsageError misuse(String message) {
        return new UsageError(spec.commandLine(), message);
    }
}
