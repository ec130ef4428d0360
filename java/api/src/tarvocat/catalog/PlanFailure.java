// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog;

import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import java.util.Objects;
import java.util.Optional;
import java.util.Set;
import java.util.function.Function;
import java.util.stream.Collectors;

/**
 * A run of a plan that failed, after the changes made before the failure were
 * undone. What failed is its cause ({@link #failure()}), whose reason and
 * client message this failure carries on ({@link #reason()},
 * {@link #clientMessage()}); what came of it is data: the call that the
 * client made although it reported a failure ({@link #landedCall()}), each
 * call undone or not ({@link #undos()}), the warning of each entry that the
 * undo cataloged again ({@link #undoWarnings()}), and how the catalog read
 * back after the undo compares with the catalog the run began from
 * ({@link #catalogState()}, {@link #differences()}). {@link #report()} tells
 * the same for a person, line by line.
 *
 * <p>Serialized, it keeps its message, cause, reason, step number and count,
 * catalog state and the lines of {@link #report()}; its typed parts, which
 * hold the catalog's values, are not serialized: they are then empty.
 */
public final class PlanFailure extends CatalogException {
    private static final long serialVersionUID = 2L;

    /** How the catalog read back after the undo compares with the catalog before the run. */
    public enum CatalogState {
        /**
         * It is exactly as it was: it shows the very entries, each list in the
         * same order, and the undo cataloged none again.
         */
        AS_BEFORE,
        /**
         * It shows the same entries with the same fields, but not exactly as
         * they were: some stand in another place of their directory, or were
         * cataloged again by the undo with the client's defaults for what a
         * read does not show. {@link #differences()} names each
         * ({@link Difference.Kind#MOVED}, {@link Difference.Kind#RESET}).
         */
        SAME_ENTRIES,
        /** It shows other entries, or other fields: {@link #differences()} tells which. */
        NOT_AS_BEFORE,
        /** It could not be read back: {@link #readBackFailure()} tells why. */
        UNREADABLE
    }

    /** The step that failed, or null. */
    private final transient Step step;
    /** The step for a person, or null. */
    private final String stepText;
    /** The step's number from 1, or 0 for a read of the catalog between steps. */
    private final int stepNumber;
    /** The number of steps in the plan. */
    private final int stepCount;
    /** The failed call that the catalog shows made, or null. */
    private final transient Call landedCall;
    /** What became of each call made, the last first; null once deserialized. */
    private final transient List<Undo> undos;
    /** How the catalog read back after the undo compares with the catalog before. */
    private final CatalogState catalogState;
    /** The entries that differ after the undo; null once deserialized. */
    private final transient List<Difference> differences;
    /** The warnings of the entries the undo cataloged again that the run had not warned of; null once deserialized. */
    private final transient List<ResetWarning> undoWarnings;
    /** How the last read back failed, or null. */
    private final Throwable readBackFailure;
    /** What came of it for a person, as {@link #report()} tells it. */
    private final List<String> reportLines;

    PlanFailure(Throwable cause, Position position, Undoing undoing) {
        super(position.describe(cause, PlanFailure::describeFailure), cause, reasonOf(cause),
                cause instanceof CatalogException failed ? failed.rawReasonCode() : ReasonCode.NONE.code(),
                cause instanceof CatalogException failed ? failed.clientMessage().orElse(null) : null);
        this.step = position.step();
        this.stepText = position.step() == null ? null : position.step().toString();
        this.stepNumber = position.number();
        this.stepCount = position.count();
        this.landedCall = undoing.landedCall();
        this.undos = List.copyOf(undoing.undos());
        this.catalogState = undoing.state();
        this.differences = List.copyOf(undoing.differences());
        this.undoWarnings = List.copyOf(undoing.undoWarnings());
        this.readBackFailure = undoing.readBackFailure();
        this.reportLines = report(PlanFailure::describeFailure);
    }

    private static ReasonCode reasonOf(Throwable cause) {
        return cause instanceof CatalogException failed ? failed.reason() : ReasonCode.NONE;
    }

    /** Where in the run the failure came: a step, or (step null) the read between the node steps and the rest. */
    record Position(Step step, int number, int count) {
        String describe(Throwable cause, Function<? super Throwable, String> failureText) {
            return PlanFailure.describe(step == null ? null : step.toString(), number, count, cause, failureText);
        }
    }

    private static String describe(String stepText, int number, int count, Throwable cause,
            Function<? super Throwable, String> failureText) {
        return stepText == null ? "reading the catalog after the node steps failed: " + failureText.apply(cause)
                : "step " + number + " of " + count + " failed (" + stepText + "): " + failureText.apply(cause);
    }

    /** What the undo after the failure came to. */
    record Undoing(Call landedCall, List<Undo> undos, CatalogState state, List<Difference> differences,
            List<ResetWarning> undoWarnings, Throwable readBackFailure) {
    }

    /**
     * What failed: a {@link CatalogException}, an
     * {@link IllegalArgumentException} for an argument the library refused, or
     * any other exception or error raised while the plan ran (by a client or
     * by a listener).
     *
     * @return the failure
     */
    public Throwable failure() {
        return getCause();
    }

    /**
     * The step whose call failed.
     *
     * @return the step; empty when a read of the catalog between the steps failed,
     *     and once the failure was deserialized
     */
    public Optional<Step> step() {
        return Optional.ofNullable(step);
    }

    /**
     * The number of the step that failed.
     *
     * @return the number, from 1; 0 when a read of the catalog between the steps failed
     */
    public int stepNumber() {
        return stepNumber;
    }

    /**
     * The number of steps in the plan, as it stood when the failure came.
     *
     * @return the count
     */
    public int stepCount() {
        return stepCount;
    }

    /**
     * The call that failed, when the catalog read back after the failure shows
     * its change made all the same (it was then undone with the others).
     *
     * @return the call; empty when it did not land, or no call failed, and once the
     *     failure was deserialized
     */
    public Optional<Call> landedCall() {
        return Optional.ofNullable(landedCall);
    }

    /**
     * What became of each call made, in the order they were taken back: the last first.
     *
     * @return the undos; empty when nothing had been made, and once the failure was deserialized
     */
    public List<Undo> undos() {
        return undos == null ? List.of() : undos;
    }

    /**
     * How the catalog read back after the undo compares with the catalog before the run.
     *
     * @return the state
     */
    public CatalogState catalogState() {
        return catalogState;
    }

    /**
     * Whether the catalog, read back after the undo, is exactly as it was
     * before the run ({@link CatalogState#AS_BEFORE}).
     *
     * @return true when it is as it was before
     */
    public boolean catalogAsBefore() {
        return catalogState == CatalogState.AS_BEFORE;
    }

    /**
     * The entries that differ between the catalog before the run and after the
     * undo: those missing, there anew or with other fields, then those that
     * the undo cataloged again, then those in another place of their directory.
     *
     * @return the differences; empty when the state is {@link CatalogState#AS_BEFORE} or
     *     {@link CatalogState#UNREADABLE}, and once the failure was deserialized
     */
    public List<Difference> differences() {
        return differences == null ? List.of() : differences;
    }

    /**
     * For each entry that the undo cataloged again, the warning that what a
     * read does not show of it now has the client's defaults; once per entry,
     * so not for an entry whose warning the run's listener heard from a step.
     *
     * @return the warnings, of the tense {@link ResetWarning.Tense#MADE}, in the order of the undo;
     *     empty once the failure was deserialized
     */
    public List<ResetWarning> undoWarnings() {
        return undoWarnings == null ? List.of() : undoWarnings;
    }

    /**
     * Why the catalog could not be read back.
     *
     * @return the failure of the last read back; empty unless the state is
     *     {@link CatalogState#UNREADABLE}
     */
    public Optional<Throwable> readBackFailure() {
        return catalogState == CatalogState.UNREADABLE ? Optional.ofNullable(readBackFailure) : Optional.empty();
    }

    /**
     * What failed, for a person, as the message says it, but with the failure
     * told by the given text: 'step 2 of 3 failed (add node X: host h, service
     * 1): ...', or 'reading the catalog after the node steps failed: ...'.
     *
     * @param failureText what tells a failure in one line
     * @return one line
     */
    public String message(Function<? super Throwable, String> failureText) {
        return describe(stepText, stepNumber, stepCount, getCause(), Objects.requireNonNull(failureText));
    }

    /**
     * What came of the failure for a person, one line each, failures told by
     * their kind and message.
     *
     * @return the lines; empty when nothing was made and nothing differs
     */
    public List<String> report() {
        return reportLines;
    }

    /**
     * What came of the failure for a person, one line each: the failed call
     * that landed, each undo and its warning (of an entry not warned of
     * before), and last whether the catalog is as it was before (said only
     * when something was undone) or which entries differ.
     *
     * @param failureText what tells a failure in one line
     * @return the lines; empty when nothing was made and nothing differs; once the failure was
     *     deserialized, the lines of {@link #report()}
     */
    public List<String> report(Function<? super Throwable, String> failureText) {
        Objects.requireNonNull(failureText, "failureText");
        if (undos == null) {
            return reportLines;
        }
        List<String> lines = new ArrayList<>();
        Set<ResetWarning> toWarn = new HashSet<>(undoWarnings());
        landedCall().ifPresent(call -> lines.add(
                "the client reported a failure, but the catalog shows the change made: " + call));
        for (Undo undo : undos) {
            lines.add(undo.describe(failureText));
            undo.resetWarning().filter(toWarn::contains).ifPresent(warning -> lines.add("warning: " + warning));
        }
        String named = differences.stream().map(Difference::toString).collect(Collectors.joining("; "));
        switch (catalogState) {
            case UNREADABLE -> lines.add("the catalog could not be read back ("
                    + failureText.apply(readBackFailure) + "), so it may not be as it was before");
            case NOT_AS_BEFORE -> lines.add("the catalog is not as it was before: " + named);
            case SAME_ENTRIES -> lines.add("the catalog holds the same entries as before, but not exactly as they"
                    + " were: " + named);
            case AS_BEFORE -> {
                if (!undos.isEmpty()) {
                    lines.add("the catalog is as it was before");
                }
            }
        }
        return List.copyOf(lines);
    }

    /**
     * A failure in one line: its kind and message.
     *
     * @param failure the failure
     * @return "CatalogException: Could not catalog node ..."
     */
    static String describeFailure(Throwable failure) {
        return failure.getClass().getSimpleName() + ": " + failure.getMessage();
    }
}
