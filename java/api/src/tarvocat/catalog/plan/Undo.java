// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog.plan;

import java.io.Serializable;
import java.util.Objects;
import java.util.Optional;
import java.util.function.Function;

/**
 * What became of one call when a failed run was undone: the calls made are
 * taken back, the last first, each by its {@link Call#inverse()}.
 */
public sealed interface Undo extends Serializable permits Undo.Undone, Undo.UndoneDespiteFailure, Undo.NotUndone {
    /**
     * The call that was to be taken back.
     *
     * @return the call as the run made it
     */
    Call call();

    /**
     * Whether the catalog shows the call taken back.
     *
     * @return true when it was undone
     */
    boolean undone();

    /**
     * For an undo that catalogs an entry again (that of an uncatalog), the
     * warning that what a read does not show of it now has the client's defaults.
     *
     * @return the warning; empty when nothing was cataloged again
     */
    default Optional<ResetWarning> resetWarning() {
        return undone() && call().action() == Call.Action.UNCATALOG
                ? Optional.of(new ResetWarning(call().entry(), call().key(), ResetWarning.Tense.MADE))
                : Optional.empty();
    }

    /**
     * The undo for a person, a failure told by the given text.
     *
     * @param failureText what tells a failure in one line
     * @return one line
     */
    String describe(Function<? super Throwable, String> failureText);

    /**
     * The call was taken back.
     *
     * @param call the call
     * @serial exclude
     */
    record Undone(Call call) implements Undo {
        /**
         * Refuses a null call.
         *
         * @param call the call, as the record describes it
         */
        public Undone {
            Objects.requireNonNull(call, "call");
        }

        @Override
        public boolean undone() {
            return true;
        }

        @Override
        public String describe(Function<? super Throwable, String> failureText) {
            return "undone: " + call;
        }

        @Override
        public String toString() {
            return describe(PlanFailure::describeFailure);
        }
    }

    /**
     * The call was taken back, as the catalog read back shows, although the
     * client reported a failure.
     *
     * @param call the call
     * @param reported the failure the client reported for the inverse call
     * @serial exclude
     */
    record UndoneDespiteFailure(Call call, Throwable reported) implements Undo {
        /**
         * Refuses null components.
         *
         * @param call the call, as the record describes it
         * @param reported the failure, as the record describes it
         */
        public UndoneDespiteFailure {
            Objects.requireNonNull(call, "call");
            Objects.requireNonNull(reported, "reported");
        }

        @Override
        public boolean undone() {
            return true;
        }

        @Override
        public String describe(Function<? super Throwable, String> failureText) {
            return "undone, though the client reported a failure (" + failureText.apply(reported) + "): " + call;
        }

        @Override
        public String toString() {
            return describe(PlanFailure::describeFailure);
        }
    }

    /**
     * The call could not be taken back.
     *
     * @param call the call
     * @param failure the failure of the inverse call
     * @serial exclude
     */
    record NotUndone(Call call, Throwable failure) implements Undo {
        /**
         * Refuses null components.
         *
         * @param call the call, as the record describes it
         * @param failure the failure, as the record describes it
         */
        public NotUndone {
            Objects.requireNonNull(call, "call");
            Objects.requireNonNull(failure, "failure");
        }

        @Override
        public boolean undone() {
            return false;
        }

        @Override
        public String describe(Function<? super Throwable, String> failureText) {
            return "could not undo \"" + call + "\" (" + call.inverse() + "): " + failureText.apply(failure);
        }

        @Override
        public String toString() {
            return describe(PlanFailure::describeFailure);
        }
    }
}
