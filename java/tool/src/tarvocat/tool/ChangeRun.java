package tarvocat.tool;

import com.orlix.tavrik.hostconnection.HostConnectionException;
import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.Deque;
import java.util.List;

/**
 * Carries out steps of changes in order, all or nothing: when a change fails,
 * the changes already made are taken back, the last first, and the failure
 * says what was undone and what could not be.
 *
 * <p>Undoing puts back each entry as getCatalog showed it. A client adds an
 * entry at the end of its directory, so an entry that was removed and is put
 * back stands behind the ones that followed it before (unless they were
 * undone first, as the entries added later in the same run are).
 */
final class ChangeRun {
    /** A named group of changes: one line of a plan, or the whole of a command. */
    record Step(String description, List<Change> changes) {
        Step(String description, Change... changes) {
            this(description, List.of(changes));
        }
    }

    private ChangeRun() {
    }

    /**
     * Makes every change of the steps in turn.
     *
     * @param nameSteps whether a failure names its step, as in a plan of many
     * @throws ChangeFailure when a change fails; what was done is then undone
     */
    static void carryOut(List<Step> steps, Session session, boolean nameSteps)
            throws ChangeFailure {
        Deque<Change> done = new ArrayDeque<>();
        for (int i = 0; i < steps.size(); i++) {
            Step step = steps.get(i);
            for (Change change : step.changes()) {
                try {
                    change.makeIn(session.catalog());
                } catch (HostConnectionException | IllegalArgumentException e) {
                    String where = nameSteps ? "step " + (i + 1) + " of " + steps.size()
                            + " failed (" + step.description() + "): " : "";
                    throw new ChangeFailure(where + Failures.describe(e), e,
                            undo(done, session.catalog()));
                }
                done.push(change);
                session.markChanged();
            }
        }
    }

    /** Takes back the changes made, the last first; gives a line for each. */
    private static List<String> undo(Deque<Change> done, Catalog catalog) {
        List<String> lines = new ArrayList<>();
        int failed = 0;
        for (Change change : done) {
            Change inverse = change.inverse();
            try {
                inverse.makeIn(catalog);
                lines.add("undone: " + change.description());
            } catch (HostConnectionException | IllegalArgumentException e) {
                failed++;
                lines.add("could not undo \"" + change.description() + "\" ("
                        + inverse.description() + "): " + Failures.describe(e));
            }
        }
        if (!done.isEmpty()) {
            lines.add(failed == 0 ? "the catalog is as it was before"
                    : Help.count(failed, "change")
                            + " could not be undone: the catalog is not as it was before");
        }
        return lines;
    }
}
