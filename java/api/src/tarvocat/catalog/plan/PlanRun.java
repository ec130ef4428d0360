package tarvocat.catalog.plan;

import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.Deque;
import java.util.List;
import java.util.Optional;
import tarvocat.catalog.Catalog;
import tarvocat.catalog.CatalogException;
import tarvocat.catalog.VemoCatalog;

/**
 * Carries out steps in order, all or nothing: when a call fails, the calls
 * already made are taken back, the last first, and the failure says what was
 * undone and what could not be.
 *
 * <p>A client may report a failure for a change that it made all the same.
 * So after a failure the catalog is read back: a change that it shows made
 * counts as made and is undone with the others. After the undo the catalog is
 * read once more and compared with the catalog the run began from; only then
 * does the last line say that it is as it was before, or else name each entry
 * that differs.
 *
 * <p>Undoing puts back each entry as a read showed it. A client adds an entry
 * at the end of its directory, so an entry that was removed and is put back
 * stands behind the ones that followed it before (unless they were undone
 * first, as the entries added later in the same run are). What a read does
 * not show of an entry put back has the client's defaults: each such entry
 * gets a warning.
 */
final class PlanRun {
    private static final String WARNING = "warning: ";

    private final Catalog before;
    private final PlanListener listener;
    private final Deque<Change> done = new ArrayDeque<>();
    /** How the last read back failed, for the line that says so. */
    private String readBackFailure = "";

    PlanRun(Catalog before, PlanListener listener) {
        this.before = before;
        this.listener = listener;
    }

    /**
     * Makes every call of the steps in turn; a call that catalogs an entry
     * again warns once it is made.
     *
     * @param first the number of the first step in the plan
     * @param total the number of steps in the plan
     */
    void carryOut(List<Step> steps, int first, int total) throws PlanFailure {
        for (int i = 0; i < steps.size(); i++) {
            Step step = steps.get(i);
            for (Change change : Change.of(step)) {
                try {
                    change.make();
                } catch (CatalogException | IllegalArgumentException e) {
                    throw failure("step " + (first + i) + " of " + total + " failed (" + step.description()
                            + "): " + listener.describe(e), e, step, Optional.of(change));
                }
                made(change);
                change.resetWarning(true).ifPresent(listener::warning);
            }
            listener.stepDone(first + i, total);
        }
    }

    /** The catalog read again between steps of the run; when it cannot be, what was done is undone. */
    Catalog reread(String when) throws PlanFailure {
        try {
            return VemoCatalog.read();
        } catch (CatalogException e) {
            throw failure("reading the catalog " + when + " failed: " + listener.describe(e), e, null,
                    Optional.empty());
        }
    }

    private void made(Change change) {
        done.push(change);
    }

    /** Undoes the run after a failure, and tells what came of it. */
    private PlanFailure failure(String message, Exception cause, Step step, Optional<Change> failed) {
        List<String> lines = new ArrayList<>();
        if (failed.isPresent() && readBack().filter(failed.get()::landedIn).isPresent()) {
            made(failed.get());
            lines.add("the client reported a failure, but the catalog shows the change made: "
                    + failed.get().description());
        }
        boolean undoing = !done.isEmpty();
        lines.addAll(undo());
        Optional<Catalog> now = readBack();
        List<String> differences = now.map(catalog -> Differences.between(before, catalog)).orElse(List.of());
        if (now.isEmpty()) {
            lines.add("the catalog could not be read back (" + readBackFailure + "), so it may not be as it"
                    + " was before");
        } else if (!differences.isEmpty()) {
            lines.add("the catalog is not as it was before: " + String.join("; ", differences));
        } else if (undoing) {
            lines.add("the catalog is as it was before");
        }
        return new PlanFailure(message, cause, step, lines, now.isPresent() && differences.isEmpty());
    }

    /** Takes back the calls made, the last first; gives a line for each. */
    private List<String> undo() {
        List<String> lines = new ArrayList<>();
        while (!done.isEmpty()) {
            Change change = done.pop();
            Change inverse = change.inverse();
            try {
                inverse.make();
                lines.add("undone: " + change.description());
            } catch (CatalogException | IllegalArgumentException e) {
                if (readBack().filter(inverse::landedIn).isEmpty()) {
                    lines.add("could not undo \"" + change.description() + "\" (" + inverse.description() + "): "
                            + listener.describe(e));
                    continue;
                }
                lines.add("undone, though the client reported a failure (" + listener.describe(e) + "): "
                        + change.description());
            }
            inverse.resetWarning(true).ifPresent(warning -> lines.add(WARNING + warning));
        }
        return lines;
    }

    /** The catalog as it is now, if it can be read. */
    private Optional<Catalog> readBack() {
        try {
            return Optional.of(VemoCatalog.read());
        } catch (CatalogException e) {
            readBackFailure = listener.describe(e);
            return Optional.empty();
        }
    }
}
