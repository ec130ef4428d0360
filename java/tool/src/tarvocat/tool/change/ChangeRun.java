package tarvocat.tool.change;

import com.orlix.tavrik.hostconnection.HostConnectionException;
import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.Deque;
import java.util.List;
import java.util.Optional;
import tarvocat.catalog.Catalog;
import tarvocat.tool.core.Failures;
import tarvocat.tool.core.Session;

/**
 * Carries out steps of changes in order, all or nothing: when a change fails,
 * the changes already made are taken back, the last first, and the failure
 * says what was undone and what could not be.
 *
 * <p>A client may report a failure for a change that it made all the same.
 * So after a failure the catalog is read back: a change that it shows made
 * counts as made and is undone with the others. After the undo the catalog is
 * read once more and compared with the catalog the run began from; only then
 * does the last line say that it is as it was before, or else name each entry
 * that differs.
 *
 * <p>Undoing puts back each entry as getCatalog showed it. A client adds an
 * entry at the end of its directory, so an entry that was removed and is put
 * back stands behind the ones that followed it before (unless they were
 * undone first, as the entries added later in the same run are). What
 * getCatalog does not show of an entry put back has the client's defaults:
 * each such entry gets a warning.
 */
public final class ChangeRun {
    /**
     * A named group of changes: one line of a plan, or the whole of a command.
     *
     * @param kind "add", "change" or "remove"
     * @param before the entry (a node or a database) as the catalog shows it; null for an add
     * @param after the entry as the step leaves it; null for a removal
     */
    public record Step(String description, String kind, Record before, Record after,
            List<Change> changes) {
        Step(String description, String kind, Record before, Record after, Change... changes) {
            this(description, kind, before, after, List.of(changes));
        }
    }

    private static final String WARNING = "warning: ";

    private final Session session;
    private final Catalog before;
    private final boolean nameSteps;
    private final Deque<Change> done = new ArrayDeque<>();

    /**
     * @param before the catalog as the command read it before its first change
     * @param nameSteps whether a failure names its step, as in a plan of many
     */
    public ChangeRun(Session session, Catalog before, boolean nameSteps) {
        this.session = session;
        this.before = before;
        this.nameSteps = nameSteps;
    }

    /** One run of these steps alone. */
    public static void carryOut(List<Step> steps, Session session, Catalog before,
            boolean nameSteps) throws ChangeFailure {
        new ChangeRun(session, before, nameSteps).carryOut(steps, 1, steps.size());
    }

    /** One call of tarvocat that changes the catalog, as a command gives it. */
    public interface Call {
        void make() throws HostConnectionException;
    }

    /**
     * Makes the one call that is the whole of a command. Its failure is told
     * as it is; when the catalog read back then differs from the catalog
     * before (the client made the change and reported a failure all the same),
     * a further line names each entry that differs. Nothing is undone: a
     * change made is the one that was asked for.
     *
     * @throws ChangeFailure when the client reports a failure
     */
    public static void single(Session session, Catalog before, Call call) throws ChangeFailure {
        try {
            call.make();
        } catch (HostConnectionException e) {
            List<String> lines = new ArrayList<>();
            readBack(session).map(now -> CatalogDifferences.between(before, now))
                    .filter(differences -> !differences.isEmpty())
                    .ifPresent(differences -> lines.add("the client reported a failure, but the"
                            + " catalog is not as it was before: " + String.join("; ", differences)));
            throw new ChangeFailure(Failures.describe(e), e, lines);
        }
        session.markChanged();
    }

    /** A dry run warns of each entry that would be cataloged again. */
    public static void warnOfResets(Session session, List<Step> steps) {
        steps.forEach(step -> step.changes().forEach(
                change -> change.resetWarning(false).ifPresent(session::warn)));
    }

    /**
     * What a change in place would do, call by call, and the warning of each
     * entry it would catalog again; nothing is changed.
     */
    public static void reportDryRun(Session session, Step step) {
        session.reportLine("Plan: " + step.description() + ":");
        for (int i = 0; i < step.changes().size(); i++) {
            session.reportLine("  " + (i + 1) + ". " + step.changes().get(i).description());
        }
        warnOfResets(session, List.of(step));
        session.reportLine("Dry run: nothing was changed.");
    }

    /**
     * Makes every change of the steps in turn; a change that catalogs an entry
     * again warns once it is made.
     *
     * @param first the number of the first step in the plan
     * @param total the number of steps in the plan
     * @throws ChangeFailure when a change fails; what was done is then undone
     */
    public void carryOut(List<Step> steps, int first, int total) throws ChangeFailure {
        for (int i = 0; i < steps.size(); i++) {
            Step step = steps.get(i);
            for (Change change : step.changes()) {
                try {
                    change.makeIn(session.catalog());
                } catch (HostConnectionException | IllegalArgumentException e) {
                    String where = nameSteps ? "step " + (first + i) + " of " + total
                            + " failed (" + step.description() + "): " : "";
                    throw failure(where + Failures.describe(e), e, Optional.of(change));
                }
                made(change);
                change.resetWarning(true).ifPresent(session::warn);
            }
            session.progress(first + i, total);
        }
    }

    /**
     * The catalog read again between steps of the run.
     *
     * @throws ChangeFailure when it cannot be read; what was done is then undone
     */
    public Catalog reread(String when) throws ChangeFailure {
        try {
            return session.catalog().read();
        } catch (HostConnectionException | IllegalArgumentException e) {
            throw failure("reading the catalog " + when + " failed: " + Failures.describe(e), e,
                    Optional.empty());
        }
    }

    private void made(Change change) {
        done.push(change);
        session.markChanged();
    }

    /** Undoes the run after a failure, and tells what came of it on the lines after the first. */
    private ChangeFailure failure(String message, Exception cause, Optional<Change> failed) {
        List<String> lines = new ArrayList<>();
        if (failed.isPresent() && readBack().filter(failed.get()::landedIn).isPresent()) {
            made(failed.get());
            lines.add("the client reported a failure, but the catalog shows the change made: "
                    + failed.get().description());
        }
        boolean undoing = !done.isEmpty();
        lines.addAll(undo());
        comparison(undoing).ifPresent(lines::add);
        return new ChangeFailure(message, cause, lines);
    }

    /** Takes back the changes made, the last first; gives a line for each. */
    private List<String> undo() {
        List<String> lines = new ArrayList<>();
        while (!done.isEmpty()) {
            Change change = done.pop();
            Change inverse = change.inverse();
            try {
                inverse.makeIn(session.catalog());
                lines.add("undone: " + change.description());
            } catch (HostConnectionException | IllegalArgumentException e) {
                if (readBack().filter(inverse::landedIn).isEmpty()) {
                    lines.add("could not undo \"" + change.description() + "\" ("
                            + inverse.description() + "): " + Failures.describe(e));
                    continue;
                }
                lines.add("undone, though the client reported a failure (" + Failures.describe(e)
                        + "): " + change.description());
            }
            inverse.resetWarning(true).ifPresent(warning -> lines.add(WARNING + warning));
        }
        return lines;
    }

    /**
     * The last line: the catalog as it is now against the catalog before. When
     * nothing was made and nothing differs there is nothing to tell.
     */
    private Optional<String> comparison(boolean undoing) {
        Catalog now;
        try {
            now = session.catalog().read();
        } catch (HostConnectionException | IllegalArgumentException e) {
            return Optional.of("the catalog could not be read back (" + Failures.describe(e)
                    + "), so it may not be as it was before");
        }
        List<String> differences = CatalogDifferences.between(before, now);
        if (!differences.isEmpty()) {
            return Optional.of("the catalog is not as it was before: "
                    + String.join("; ", differences));
        }
        return undoing ? Optional.of("the catalog is as it was before") : Optional.empty();
    }

    /** The catalog as it is now, if it can be read. */
    private Optional<Catalog> readBack() {
        return readBack(session);
    }

    private static Optional<Catalog> readBack(Session session) {
        try {
            return Optional.of(session.catalog().read());
        } catch (HostConnectionException | IllegalArgumentException e) {
            return Optional.empty();
        }
    }
}
