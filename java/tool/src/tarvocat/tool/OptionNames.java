package tarvocat.tool;

/**
 * The names of the commands' options, for the command table that declares
 * them ({@link Commands}) and the commands that read them, so that both always
 * mean the same option.
 */
final class OptionNames {
    static final String COMMENT = "--comment";
    static final String DATABASE = "--database";
    static final String DRY_RUN = "--dry-run";
    static final String HOST = "--host";
    static final String IF_MISSING = "--if-missing";
    static final String LOCAL = "--local";
    static final String NAME = "--name";
    static final String NODE = "--node";
    static final String PATH = "--path";
    static final String PRUNE = "--prune";
    static final String SERVICE = "--service";
    static final String WITH_DATABASES = "--with-databases";

    private OptionNames() {
    }
}
