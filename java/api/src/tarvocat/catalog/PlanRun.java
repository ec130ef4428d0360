// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog;

import java.util.ArrayDeque;
import java.util.ArrayList;
import java.util.Deque;
import java.util.HashSet;
import java.util.List;
import java.util.Optional;
import java.util.Set;

/**
 * Carries out steps in order on a client, all or nothing: when anything fails
 * (a call, a read between the steps, a listener), the calls already made are
 * taken back, the last first, and the failure tells what was undone and what
 * could not be.
 *
 * <p>A client may report a failure for a change that it made all the same.
 * So after a failed call the catalog is read back: a change that it shows
 * made counts as made and is undone with the others. After the undo the
 * catalog is read once more and compared with the catalog the run began
 * from, the order of the entries included; only then does the failure say
 * that it is as it was before, or else name each entry that differs.
 *
 * <p>Undoing puts back each entry as a read showed it. A client adds an entry
 * at the end of its directory, so an entry that was removed and is put back
 * stands behind the ones that followed it before (unless they were undone
 * first, as the entries added later in the same run are). What a read does
 * not show of an entry put back has the client's defaults: so an undo that
 * catalogs an entry again leaves the catalog not exactly as before, and
 * warns of it unless a step of the run warned of that entry already.
 */
final class PlanRun {
    private final CatalogClient client;
    private final Catalog before;
    private final PlanListener listener;
    private final Deque<Change> done = new ArrayDeque<>();
    /** The warnings told to the listener of the entries that the steps cataloged again. */
    private final Set<ResetWarning> told = new HashSet<>();
    /** How the last read back failed. */
    private Throwable readBackFailure;

    PlanRun(CatalogClient client, Catalog before, PlanListener listener) {
        this.client = client;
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
            PlanFailure.Position position = new PlanFailure.Position(step, first + i, total);
            for (Change change : Change.of(step)) {
                try {
                    change.make(client);
                } catch (Throwable e) {
                    throw failure(e, position, Optional.of(change));
                }
                done.push(change);
                Optional<ResetWarning> reset = change.resetWarning(ResetWarning.Tense.MADE);
                if (reset.isPresent()) {
                    told.add(reset.get());
                    tell(position, () -> listener.warning(reset.get()));
                }
            }
            int number = first + i;
            tell(position, () -> listener.stepDone(number, total));
        }
    }

    /** The catalog read again between steps of the run; when it cannot be, what was done is undone. */
    Catalog reread(int total) throws PlanFailure {
        try {
            return client.read();
        } catch (Throwable e) {
            throw failure(e, new PlanFailure.Position(null, 0, total), Optional.empty());
        }
    }

    /** Tells the listener; what it raises fails the run at the step. */
    void tell(PlanFailure.Position position, Runnable telling) throws PlanFailure {
        try {
            telling.run();
        } catch (Throwable e) {
            throw failure(e, position, Optional.empty());
        }
    }

    /** Undoes the run after a failure, and tells what came of it. */
    private PlanFailure failure(Throwable cause, PlanFailure.Position position, Optional<Change> failed) {
        Call landed = null;
        if (failed.isPresent() && readBack().filter(failed.get()::landedIn).isPresent()) {
            done.push(failed.get());
            landed = failed.get().call();
        }
        List<Undo> undos = undo();
        List<ResetWarning> resets = undos.stream().flatMap(undo -> undo.resetWarning().stream()).toList();
        Optional<Catalog> now = readBack();
        List<Difference> differences = now.map(catalog -> Differences.afterUndo(before, catalog, resets))
                .orElse(List.of());
        return new PlanFailure(cause, position, new PlanFailure.Undoing(landed, undos, stateOf(now, resets),
                differences, resets.stream().filter(reset -> !told.contains(reset)).toList(), readBackFailure));
    }

    /**
     * How the catalog read back after the undo compares with the one before:
     * as it was only when every list shows the same entries in the same order
     * and the undo cataloged none again.
     */
    private PlanFailure.CatalogState stateOf(Optional<Catalog> now, List<ResetWarning> resets) {
        if (now.isEmpty()) {
            return PlanFailure.CatalogState.UNREADABLE;
        }
        if (now.get().equals(before) && resets.isEmpty()) {
            return PlanFailure.CatalogState.AS_BEFORE;
        }
        return Differences.between(before, now.get()).isEmpty() ? PlanFailure.CatalogState.SAME_ENTRIES
                : PlanFailure.CatalogState.NOT_AS_BEFORE;
    }

    /** Takes back the calls made, the last first. */
    private List<Undo> undo() {
        List<Undo> undos = new ArrayList<>();
        while (!done.isEmpty()) {
            Change change = done.pop();
            Change inverse = change.inverse();
            try {
                inverse.make(client);
                undos.add(Undo.done(change.call()));
            } catch (Throwable e) {
                undos.add(readBack().filter(inverse::landedIn).isPresent()
                        ? Undo.doneDespite(change.call(), e)
                        : Undo.notDone(change.call(), e));
            }
        }
        return undos;
    }

    /** The catalog as it is now, if it can be read. */
    private Optional<Catalog> readBack() {
        try {
            return Optional.of(client.read());
        } catch (Throwable e) {
            readBackFailure = e;
            return Optional.empty();
        }
    }
}
