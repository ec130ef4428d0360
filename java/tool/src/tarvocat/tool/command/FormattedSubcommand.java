package tarvocat.tool.command;

import picocli.CommandLine.Model.CommandSpec;
import tarvocat.tool.core.Session;

/**
 * A command declared by its annotations that shows the catalog in a format of
 * the user's: --format and --json follow its own options.
 */
public abstract class FormattedSubcommand extends ToolSubcommand {
    protected FormatOptions format;

    protected FormattedSubcommand(Session session) {
        super(session);
    }

    @Override
    public CommandSpec model() {
        CommandSpec model = super.model();
        format = new FormatOptions(model);
        return model;
    }
}
