package tarvocat.tool.command;

/**
 * The names of the commands' options, for the command table that declares
 * them ({@link Commands}) and the commands that read them, so that both always
 * mean the same option.
 */
public final class OptionNames {
    public static final String COMMENT = "--comment";
    public static final String DATABASE = "--database";
    public static final String DRY_RUN = "--dry-run";
    public static final String HOST = "--host";
    public static final String IF_MISSING = "--if-missing";
    public static final String LOCAL = "--local";
    public static final String NAME = "--name";
    public static final String NODE = "--node";
    public static final String PATH = "--path";
    public static final String PRUNE = "--prune";
    public static final String SERVICE = "--service";
    public static final String WITH_DATABASES = "--with-databases";

    private OptionNames() {
    }
}
