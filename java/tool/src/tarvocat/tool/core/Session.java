// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool.core;

import java.io.BufferedWriter;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStreamWriter;
import java.io.PrintStream;
import java.io.Writer;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.Optional;
import tarvocat.catalog.Catalog;
import tarvocat.catalog.CatalogClient;
import tarvocat.catalog.CatalogException;

/**
 * One run of a command: the catalog client it works on, its streams and
 * environment, and what it has to say. What a command reports goes to
 * standard output only once the command has succeeded (or when it writes it
 * out early, as apply does with its plan), so that a failure leaves standard
 * output empty. Warnings come after the output they are about: they are kept
 * until the report is written, then go to standard error, and on a failure
 * before the lines that tell it.
 */
public final class Session {
    /** The stand-in client's catalog folder. */
    public static final String CATALOG_FOLDER_VARIABLE = "VEMO_CATALOG_DIR";

    /** A piece of the report, written when the report goes out: a listing is rendered straight to the output. */
    @FunctionalInterface
    public interface Output {
        /**
         * Writes the piece.
         *
         * @param out where it goes
         * @throws IOException as the writer raises it
         */
        void writeTo(Writer out) throws IOException;
    }

    /** What gives the client of a run: this machine's, which may not be usable. */
    @FunctionalInterface
    public interface Clients {
        /**
         * The client.
         *
         * @return the client
         * @throws CatalogException when the catalog cannot be used
         */
        CatalogClient get() throws CatalogException;
    }

    private final Clients clients;
    private final InputStream in;
    private final PrintStream out;
    private final PrintStream err;
    private final Map<String, String> environment;
    private final List<Output> report = new ArrayList<>();
    private final List<String> warnings = new ArrayList<>();
    private int warningsWritten;
    private boolean changed;
    private Progress progress;
    private CatalogClient client;

    /**
     * A run.
     *
     * @param clients gives the client when the command first needs it: help and version need none
     * @param in standard input
     * @param out standard output
     * @param err standard error
     * @param environment the environment of the run
     */
    public Session(Clients clients, InputStream in, PrintStream out, PrintStream err,
            Map<String, String> environment) {
        this.clients = clients;
        this.in = in;
        this.out = out;
        this.err = err;
        this.environment = environment;
    }

    /**
     * The catalog client of the run, made when a command first needs it.
     *
     * @return the client
     * @throws CatalogException when the catalog cannot be used
     */
    public CatalogClient client() throws CatalogException {
        if (client == null) {
            client = clients.get();
        }
        return client;
    }

    /**
     * The catalog as it is now.
     *
     * @return a fresh read
     * @throws CatalogException when the client cannot read it
     */
    public Catalog read() throws CatalogException {
        return client().read();
    }

    /** @return standard input, for apply's "-" */
    public InputStream in() {
        return in;
    }

    /** @return standard output, for picocli's help */
    public PrintStream out() {
        return out;
    }

    /**
     * Adds a piece to what goes to standard output.
     *
     * @param piece the piece, written when the report goes out
     */
    public void report(Output piece) {
        report.add(piece);
    }

    /**
     * Adds one line, its texts made printable, to what goes to standard output.
     *
     * @param line the line, without its line break
     */
    public void reportLine(String line) {
        String shown = Printable.of(line) + "\n";
        report(writer -> writer.write(shown));
    }

    /**
     * Writes what is reported so far to standard output now, then the warnings given so far.
     *
     * @throws ToolFailure when it cannot be written, saying whether the catalog
     *     was changed before, so that nobody repeats a change that was made
     */
    public void writeReport() throws ToolFailure {
        clearProgress();
        Writer writer = new BufferedWriter(new OutputStreamWriter(out, StandardCharsets.UTF_8), 1 << 16);
        try {
            for (Output piece : report) {
                piece.writeTo(writer);
            }
            writer.flush();
        } catch (IOException e) {
            // A PrintStream raises nothing; checkError below tells.
        }
        report.clear();
        if (out.checkError()) {
            throw ToolFailure.cannotRun(changed
                    ? "the catalog was changed as asked, but the report of the change could not"
                            + " be written to standard output"
                    : "cannot write to standard output", null);
        }
        writeWarnings();
    }

    /** Forgets what was reported and not yet written: a failed command leaves standard output empty. */
    public void discardReport() {
        report.clear();
    }

    /** Writes the warnings not yet written to standard error. */
    public void writeWarnings() {
        clearProgress();
        for (; warningsWritten < warnings.size(); warningsWritten++) {
            err.println(Program.NAME + ": warning: " + Printable.of(warnings.get(warningsWritten)));
        }
        err.flush();
    }

    /**
     * A warning: the command goes on, and the warning follows its output.
     *
     * @param text the warning, without "warning: "
     */
    public void warn(String text) {
        warnings.add(text);
    }

    /** @return every warning the run gave so far, in order */
    public List<String> warnings() {
        return List.copyOf(warnings);
    }

    /**
     * Shows the progress of long runs of steps on standard error, when it is a terminal.
     *
     * @param always show it whatever standard error is, for a test
     */
    public void showProgress(boolean always) {
        if (always || Progress.standardErrorIsTerminal()) {
            progress = new Progress(err);
        }
    }

    /**
     * Step done of total is done: for a person at a terminal, a line that says so.
     *
     * @param done the number of the step done
     * @param total the number of steps
     */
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

    /** Notes that the catalog now differs from what it was when the command began. */
    public void markChanged() {
        changed = true;
    }

    /** @return whether the command has changed the catalog */
    public boolean changed() {
        return changed;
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
