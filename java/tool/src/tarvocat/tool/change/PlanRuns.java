package tarvocat.tool.change;

import com.orlix.tavrik.hostconnection.HostConnectionException;
import java.util.ArrayList;
import java.util.List;
import java.util.stream.Collectors;
import tarvocat.catalog.Catalog;
import tarvocat.catalog.VemoCatalog;
import tarvocat.catalog.plan.Call;
import tarvocat.catalog.plan.Difference;
import tarvocat.catalog.plan.Differences;
import tarvocat.catalog.plan.FieldChange;
import tarvocat.catalog.plan.Plan;
import tarvocat.catalog.plan.PlanFailure;
import tarvocat.catalog.plan.PlanListener;
import tarvocat.catalog.plan.ResetWarning;
import tarvocat.catalog.plan.Step;
import tarvocat.tool.core.Failures;
import tarvocat.tool.core.Session;

/**
 * The catalog API's plans run for a command: their progress, warnings and
 * failures told in the tool's words on the session, a failed run as a
 * {@link ChangeFailure} whose lines after the first are the API's report.
 */
public final class PlanRuns {
    private PlanRuns() {
    }

    /** What a command hears of a run: steps planned again are told by the command itself. */
    public interface Replanned {
        void steps(List<Step> steps, int first);
    }

    /**
     * Carries out a plan, all or nothing.
     *
     * @param nameSteps whether a failure names its step, as in a plan of many
     * @throws ChangeFailure when a call fails; what was done is then undone
     */
    public static void carryOut(Plan plan, Session session, boolean nameSteps, Replanned replanned)
            throws ChangeFailure {
        try {
            plan.carryOut(VemoCatalog.client(), new SessionListener(session, replanned));
        } catch (PlanFailure e) {
            throw new ChangeFailure(nameSteps || e.step().isEmpty() ? e.message(Failures::describe)
                    : Failures.describe(e.failure()), e.failure(), e.report(Failures::describe));
        }
    }

    /** Carries out a plan of given steps, none of them named in a failure. */
    public static void carryOut(Plan plan, Session session) throws ChangeFailure {
        carryOut(plan, session, false, (steps, first) -> {
        });
    }

    /** A dry run warns of each entry that would be cataloged again. */
    public static void warnOfResets(Session session, Plan plan) {
        plan.resetWarnings().forEach(warning -> session.warn(warning.toString()));
    }

    /** What the one step of a change in place changes: 'host "a" -> "b", comment "" -> "c"'. */
    public static String changes(Plan plan) {
        return plan.steps().get(0).changes().stream().map(FieldChange::toString).collect(Collectors.joining(", "));
    }

    /**
     * What a change in place would do, call by call, and the warning of each
     * entry it would catalog again; nothing is changed.
     */
    public static void reportDryRun(Session session, Plan plan) {
        Step step = plan.steps().get(0);
        session.reportLine("Plan: " + step + ":");
        List<Call> calls = step.calls();
        for (int i = 0; i < calls.size(); i++) {
            session.reportLine("  " + (i + 1) + ". " + calls.get(i));
        }
        warnOfResets(session, plan);
        session.reportLine("Dry run: nothing was changed.");
    }

    /** One call of tarvocat that changes the catalog, as a command gives it. */
    public interface SingleCall {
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
    public static void single(Session session, Catalog before, SingleCall call) throws ChangeFailure {
        try {
            call.make();
        } catch (HostConnectionException e) {
            List<String> lines = new ArrayList<>();
            try {
                List<Difference> differences = Differences.between(before, session.catalog().read());
                if (!differences.isEmpty()) {
                    lines.add("the client reported a failure, but the catalog is not as it was before: "
                            + differences.stream().map(Difference::toString).collect(Collectors.joining("; ")));
                }
            } catch (HostConnectionException | IllegalArgumentException unreadable) {
                // Without a read back there is nothing more to tell than the failure.
            }
            throw new ChangeFailure(Failures.describe(e), e, lines);
        }
        session.markChanged();
    }

    /** The session hears of the run: progress, warnings, failures told as the tool tells them. */
    private record SessionListener(Session session, Replanned replanned) implements PlanListener {
        @Override
        public void stepDone(int done, int total) {
            session.markChanged();
            session.progress(done, total);
        }

        @Override
        public void warning(ResetWarning warning) {
            session.warn(warning.toString());
        }

        @Override
        public void replanned(List<Step> steps, int first) {
            replanned.steps(steps, first);
        }
    }
}
