package tarvocat.tool.command;

import com.orlix.tavrik.hostconnection.HostConnectionException;
import java.util.concurrent.Callable;
import picocli.CommandLine.Model.CommandSpec;
import picocli.CommandLine.Model.OptionSpec;
import picocli.CommandLine.Option;
import picocli.CommandLine.Spec;
import tarvocat.tool.core.ExitCode;
import tarvocat.tool.core.Session;
import tarvocat.tool.core.ToolFailure;

/**
 * One of the tool's commands: its options, arguments and help texts are in
 * its annotations, or in its model built in code ({@link #model}), and it
 * works in the session of the run. What it reports goes out once it has
 * succeeded ({@link Session}).
 */
public abstract class ToolSubcommand implements Callable<Integer> {
    private static final String HELP_SHORT = "-h";
    private static final String HELP_LONG = "--help";
    private static final String HELP_DESCRIPTION = "show this help";

    public final Session session;

    @Spec
    public CommandSpec spec;

    @Option(names = {HELP_SHORT, HELP_LONG}, usageHelp = true, description = HELP_DESCRIPTION)
    public boolean help;

    public ToolSubcommand(Session session) {
        this.session = session;
    }

    /**
     * picocli's model of the command: read from its annotations, unless the
     * command builds it in code ({@link #declared}), which a command that starts
     * often does: picocli reads annotations through proxies that the virtual
     * machine makes at every start.
     */
    public CommandSpec model() {
        return CommandSpec.forAnnotatedObject(this);
    }

    /** The model of a command built in code: its name, its texts and --help; its arguments follow. */
    protected final CommandSpec declared(String name, String header, String description) {
        spec = CommandSpec.wrapWithoutInspection(this).name(name);
        spec.usageMessage().header(header).description(description);
        spec.addOption(OptionSpec.builder(HELP_SHORT, HELP_LONG).usageHelp(true).type(boolean.class)
                .description(HELP_DESCRIPTION).build());
        return spec;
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
