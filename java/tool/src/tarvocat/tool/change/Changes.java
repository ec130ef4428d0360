// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool.change;

import java.util.ArrayList;
import java.util.List;
import java.util.Optional;
import java.util.stream.Collectors;
import tarvocat.catalog.Action;
import tarvocat.catalog.Catalog;
import tarvocat.catalog.CatalogClient;
import tarvocat.catalog.CatalogException;
import tarvocat.catalog.Difference;
import tarvocat.catalog.Differences;
import tarvocat.catalog.EntryKind;
import tarvocat.catalog.Plan;
import tarvocat.catalog.PlanFailure;
import tarvocat.catalog.PlanListener;
import tarvocat.catalog.ResetWarning;
import tarvocat.catalog.Step;
import tarvocat.catalog.Undo;
import tarvocat.tool.core.Failures;
import tarvocat.tool.core.Session;

/**
 * The changes of a command carried out on the session's client: a plan of
 * the catalog API with its undo, or the one call of a command of one call.
 * Their progress and warnings go to the session, the steps to the
 * {@link ChangeRun}, and a failure becomes a {@link ChangeFailure} whose lines
 * after the first tell what came of it.
 */
public final class Changes {
    private Changes() {
    }

    /** What a command hears of the steps planned again after the node steps of an apply. */
    @FunctionalInterface
    public interface Replanned {
        /**
         * The steps left, planned again.
         *
         * @param steps the steps
         * @param first the number of the first of them in the plan
         */
        void steps(List<Step> steps, int first);
    }

    /** One call of a client that is the whole of a command. */
    @FunctionalInterface
    public interface Call {
        /**
         * Makes the call.
         *
         * @param client the client
         * @throws CatalogException when the client refuses or fails
         */
        void make(CatalogClient client) throws CatalogException;
    }

    /**
     * The steps a dry run plans, for the run's result.
     *
     * @param run the run
     * @param steps the steps of the plan
     */
    public static void planned(ChangeRun run, List<Step> steps) {
        run.plan(steps);
    }

    /**
     * Carries out a plan, all or nothing.
     *
     * @param plan the plan
     * @param session the session
     * @param run the run, which hears of the steps
     * @param nameSteps whether a failure names its step, as in a plan of many
     * @param replanned what hears of steps planned again
     * @throws ChangeFailure when a call fails; what was done is then undone
     * @throws CatalogException when the catalog cannot be used, before any call
     */
    public static void carryOut(Plan plan, Session session, ChangeRun run, boolean nameSteps, Replanned replanned)
            throws ChangeFailure, CatalogException {
        CatalogClient client = session.client();
        run.plan(plan.steps());
        try {
            plan.carryOut(client, new Listener(session, run, replanned));
        } catch (PlanFailure e) {
            Optional<ChangeRun.Numbered> failed = e.step().map(step -> new ChangeRun.Numbered(e.stepNumber(), step));
            throw new ChangeFailure(Failures.exitCode(e), nameSteps || e.step().isEmpty()
                    ? e.message(Failures::describe) : Failures.describe(e.failure()), e,
                    e.report(Failures::describe), new ChangeFailure.Outcome(failed,
                            e.landedCall().map(Object::toString), e.undos(), e.catalogState(), e.differences(),
                            e.undoWarnings().stream().map(Object::toString).toList()));
        }
    }

    /**
     * Makes the one call that is the whole of a command. Its failure is told
     * as it is; when the catalog read back then differs from the catalog
     * before (the client made the change and reported a failure all the same),
     * a further line names each entry that differs, or stands elsewhere.
     * Nothing is undone: a change made is the one that was asked for.
     *
     * @param session the session
     * @param run the run, which hears of the step
     * @param before the catalog before the call
     * @param step the step the call is
     * @param call the call
     * @throws ChangeFailure when the client reports a failure
     */
    public static void single(Session session, ChangeRun run, Catalog before, Step step, Call call)
            throws ChangeFailure {
        run.plan(List.of(step));
        try {
            call.make(session.client());
        } catch (CatalogException e) {
            Optional<Catalog> now = readBack(session);
            List<Difference> differences = new ArrayList<>();
            now.ifPresent(catalog -> {
                differences.addAll(Differences.between(before, catalog));
                differences.addAll(Differences.moved(before, catalog));
            });
            PlanFailure.CatalogState state = stateOf(before, now);
            List<String> more = differences.isEmpty() ? List.of() : List.of(readBackLine(state, differences));
            Optional<String> landed = now.filter(catalog -> !differences.isEmpty() && madeIn(catalog, step))
                    .map(catalog -> step.calls().get(0).toString());
            throw new ChangeFailure(Failures.exitCode(e), Failures.describe(e), e, more, new ChangeFailure.Outcome(
                    Optional.of(run.step(1)), landed, List.<Undo>of(), state, differences, List.of()));
        }
        session.markChanged();
        run.done(1);
    }

    /** The line that tells how the catalog read back after a failed call differs, as its state says. */
    private static String readBackLine(PlanFailure.CatalogState state, List<Difference> differences) {
        String named = differences.stream().map(Difference::toString).collect(Collectors.joining("; "));
        return state == PlanFailure.CatalogState.SAME_ENTRIES
                ? "the client reported a failure, and the catalog holds the same entries as before, but not exactly"
                        + " as they were: " + named
                : "the client reported a failure, but the catalog is not as it was before: " + named;
    }

    /** How the catalog read back compares with the one before, when nothing was undone. */
    private static PlanFailure.CatalogState stateOf(Catalog before, Optional<Catalog> now) {
        if (now.isEmpty()) {
            return PlanFailure.CatalogState.UNREADABLE;
        }
        if (now.get().equals(before)) {
            return PlanFailure.CatalogState.AS_BEFORE;
        }
        return Differences.between(before, now.get()).isEmpty() ? PlanFailure.CatalogState.SAME_ENTRIES
                : PlanFailure.CatalogState.NOT_AS_BEFORE;
    }

    /** Whether the catalog shows the change of an add or a removal made. */
    private static boolean madeIn(Catalog catalog, Step step) {
        boolean there = step.entry() == EntryKind.NODE ? catalog.node(step.key()).isPresent()
                : catalog.database(step.key()).isPresent();
        return there == (step.action() == Action.ADD);
    }

    private static Optional<Catalog> readBack(Session session) {
        try {
            return Optional.of(session.read());
        } catch (CatalogException | RuntimeException e) {
            // Without a read back there is nothing more to tell than the failure.
            return Optional.empty();
        }
    }

    /** The session and the run hear of the steps: progress, warnings, the steps planned again. */
    private record Listener(Session session, ChangeRun run, Replanned replanned) implements PlanListener {
        @Override
        public void stepDone(int done, int total) {
            session.markChanged();
            run.done(done);
            session.progress(done, total);
        }

        @Override
        public void warning(ResetWarning warning) {
            session.warn(warning.toString());
        }

        @Override
        public void replanned(List<Step> steps, int first) {
            run.replan(steps, first);
            replanned.steps(steps, first);
        }
    }
}
