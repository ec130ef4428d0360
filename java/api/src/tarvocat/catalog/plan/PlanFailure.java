package tarvocat.catalog.plan;

import java.util.List;
import java.util.Optional;

/**
 * A run of a plan that failed, after the changes made before the failure were
 * undone. The message says what failed; {@link #report()} tells what came of
 * it, line by line: a change that the client made although it reported a
 * failure, each change undone or not, the warnings of entries cataloged again,
 * and last whether the catalog is as it was before or which entries differ.
 */
public final class PlanFailure extends Exception {
    private static final long serialVersionUID = 1L;

    /** The step that failed, or null for a read of the catalog between steps. */
    private final transient Step step;
    /** The lines of the report. */
    private final transient List<String> report;
    /** Whether the catalog read back after the undo shows the entries it showed before. */
    private final boolean asBefore;

    PlanFailure(String message, Exception cause, Step step, List<String> report, boolean asBefore) {
        super(message, cause);
        this.step = step;
        this.report = List.copyOf(report);
        this.asBefore = asBefore;
    }

    /**
     * The failure of the call: a {@link tarvocat.catalog.CatalogException}, or an
     * {@link IllegalArgumentException} for a text over its limit.
     *
     * @return the failure
     */
    public Exception failure() {
        return (Exception) getCause();
    }

    /**
     * The step whose call failed.
     *
     * @return the step, or empty when a read of the catalog between the steps failed
     */
    public Optional<Step> step() {
        return Optional.ofNullable(step);
    }

    /**
     * What was undone and how the catalog is now, one line each, failures
     * told by {@link PlanListener#describe}.
     *
     * @return the lines; empty when nothing was made and nothing differs
     */
    public List<String> report() {
        return report;
    }

    /**
     * Whether the catalog, read back after the undo, shows the very entries
     * it showed before the run.
     *
     * @return true when it is as it was before
     */
    public boolean catalogAsBefore() {
        return asBefore;
    }
}
