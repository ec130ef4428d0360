package tarvocat.tool.core;

import java.io.InputStream;
import java.io.PrintStream;
import java.util.Map;
import java.util.Optional;

/**
 * One run of a command: the catalog it works on, its streams and environment,
 * and what it has to say. What a command reports goes to standard output only
 * when the command has succeeded (or when it writes it out early, as apply does
 * with its plan), so that a failure leaves standard output empty; warnings go
 * to standard error at once.
 */
public final class Session {
    public static final String CATALOG_FOLDER_VARIABLE = "VEMO_CATALOG_DIR";

    private final CatalogCalls catalog;
    private final InputStream in;
    private final PrintStream out;
    private final PrintStream err;
    private final Map<String, String> environment;
    private final StringBuilder report = new StringBuilder();
    private boolean changed;
    private Progress progress;

    public Session(CatalogCalls catalog, InputStream in, PrintStream out, PrintStream err,
            Map<String, String> environment) {
        this.catalog = catalog;
        this.in = in;
        this.out = out;
        this.err = err;
        this.environment = environment;
    }

    public CatalogCalls catalog() {
        return catalog;
    }

    public InputStream in() {
        return in;
    }

    /** Adds text (whole lines) to what goes to standard output. */
    public void report(String text) {
        report.append(text);
    }

    /** Adds one line, its texts made printable, to what goes to standard output. */
    public void reportLine(String line) {
        report(Printable.of(line) + "\n");
    }

    /**
     * Writes what is reported so far to standard output now.
     *
     * @throws ToolFailure when it cannot be written, saying whether the catalog
     *     was changed before, so that nobody repeats a change that was made
     */
    public void writeReport() throws ToolFailure {
        clearProgress();
        out.print(report);
        report.setLength(0);
        out.flush();
        if (out.checkError()) {
            throw ToolFailure.cannotRun(changed
                    ? "the catalog was changed as asked, but the report of the change could not"
                            + " be written to standard output"
                    : "cannot write to standard output", null);
        }
    }

    /** Shows the progress of long runs of steps on standard error: for a terminal. */
    public void showProgress() {
        progress = new Progress(err);
    }

    /** Step done of total is done: for a person at a terminal, a line that says so. */
    public void progress(int done, int total) {
        if (progress != null) {
            progress.step(done, total);
        }
    }

    /** Takes the progress line away before other lines go to standard error. */
    public void clearProgress() {
        if (progress != null) {
            progress.clear();
        }
    }

    /** A warning on standard error: the command goes on. */
    public void warn(String text) {
        clearProgress();
        err.println(Program.NAME + ": warning: " + Printable.of(text));
        err.flush();
    }

    /** Notes that the catalog now differs from what it was when the command began. */
    public void markChanged() {
        changed = true;
    }

    /**
     * Reading commands warn when the catalog folder named for the run does not
     * exist: the client then shows an empty catalog, which is seldom what was
     * meant (a mistyped --catalog). Changing commands create the folder.
     *
     * <p>The folder is judged by the bytes of its name. A virtual machine
     * decodes VEMO_CATALOG_DIR by its locale, and a name that is not UTF-8
     * would reach it as another name; so the launcher, which holds the bytes,
     * tests the folder itself and hands over what it found
     * ({@link LauncherFolder}). Run without the launcher, the tool tests the
     * name as the virtual machine decoded it.
     */
    public void warnIfCatalogFolderMissing() {
        String folder = environment.get(CATALOG_FOLDER_VARIABLE);
        Optional<LauncherFolder> tested = LauncherFolder.fromLauncher();
        if (tested.isEmpty() && (folder == null || folder.isEmpty())) {
            return;
        }
        String shown = tested.map(LauncherFolder::shownName).orElse(folder);
        LauncherFolder.State state = tested.map(LauncherFolder::state)
                .orElseGet(() -> LauncherFolder.stateOf(folder));
        if (state == LauncherFolder.State.MISSING) {
            warn("the catalog folder " + shown + " does not exist, so the catalog is empty");
        } else if (state == LauncherFolder.State.NOT_A_FOLDER) {
            warn("the catalog folder " + shown + " is not a folder");
        }
    }
}
