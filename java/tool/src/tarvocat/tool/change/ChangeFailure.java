// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool.change;

import java.util.ArrayList;
import java.util.List;
import java.util.Optional;
import tarvocat.catalog.Difference;
import tarvocat.catalog.PlanFailure.CatalogState;
import tarvocat.catalog.Undo;
import tarvocat.tool.core.ExitCode;
import tarvocat.tool.core.ToolFailure;

/**
 * A change that tarvocat or the client refused, after the changes made before
 * it were undone: its first line tells the failure as any other, the lines
 * after it what was undone; what came of it is also data, for the command's
 * result. The exit code is that of the failure.
 */
public final class ChangeFailure extends ToolFailure {
    private static final long serialVersionUID = 1L;

    /**
     * What came of a failed change.
     *
     * @param failedStep the step that failed, when a step's call failed
     * @param landed the failed call, when the catalog read back shows it made all the same
     * @param undos what became of each call made, the last first
     * @param state how the catalog read back at the end compares with the catalog before
     * @param differences the entries that differ from the catalog before
     * @param warnings the warnings of the undo, without "warning: ", one for each entry it
     *     cataloged again that the run had not warned of
     */
    public record Outcome(Optional<ChangeRun.Numbered> failedStep, Optional<String> landed, List<Undo> undos,
            CatalogState state, List<Difference> differences, List<String> warnings) {
        /**
         * Keeps unmodifiable copies of the lists.
         *
         * @param failedStep as the record describes it
         * @param landed as the record describes it
         * @param undos as the record describes it
         * @param state as the record describes it
         * @param differences as the record describes it
         * @param warnings as the record describes it
         */
        public Outcome {
            undos = List.copyOf(undos);
            differences = List.copyOf(differences);
            warnings = List.copyOf(warnings);
        }

        /**
         * What came of a failure outside the steps: nothing undone, the catalog as before unless
         * the command had made its change already.
         *
         * @param changed whether the command had changed the catalog
         * @return the outcome
         */
        public static Outcome beforeAnyStep(boolean changed) {
            return new Outcome(Optional.empty(), Optional.empty(), List.of(),
                    changed ? CatalogState.NOT_AS_BEFORE : CatalogState.AS_BEFORE, List.of(), List.of());
        }
    }

    private final transient List<String> more;
    private final transient Outcome outcome;

    ChangeFailure(ExitCode exitCode, String failure, Throwable cause, List<String> more, Outcome outcome) {
        super(exitCode, failure, cause);
        this.more = List.copyOf(more);
        this.outcome = outcome;
    }

    /** @return what came of the failure */
    public Outcome outcome() {
        return outcome;
    }

    @Override
    public List<String> lines() {
        List<String> lines = new ArrayList<>();
        lines.add(getMessage());
        lines.addAll(more);
        return lines;
    }
}
