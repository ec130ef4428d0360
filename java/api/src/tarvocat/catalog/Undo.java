// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog;

import java.util.Objects;
import java.util.Optional;
import java.util.function.Function;

/**
 * What became of one call when a failed run was undone: the calls made are
 * taken back, the last first, each by its {@link Call#inverse()}. It was
 * undone, undone although the client reported a failure (the catalog read
 * back shows it taken back), or not undone. Made by a run; immutable.
 */
public final class Undo {
    private final Call call;
    private final boolean undone;
    /** The failure of the inverse call, or null. */
    private final Throwable failure;

    private Undo(Call call, boolean undone, Throwable failure) {
        this.call = call;
        this.undone = undone;
        this.failure = failure;
    }

    /** The call was taken back. */
    static Undo done(Call call) {
        return new Undo(call, true, null);
    }

    /** The call was taken back, as the catalog read back shows, although the client reported a failure. */
    static Undo doneDespite(Call call, Throwable reported) {
        return new Undo(call, true, reported);
    }

    /** The call could not be taken back. */
    static Undo notDone(Call call, Throwable failure) {
        return new Undo(call, false, failure);
    }

    /**
     * The call that was to be taken back.
     *
     * @return the call as the run made it
     */
    public Call call() {
        return call;
    }

    /**
     * Whether the catalog shows the call taken back.
     *
     * @return true when it was undone
     */
    public boolean undone() {
        return undone;
    }

    /**
     * The failure of the inverse call: why it was not undone, or what the
     * client reported although it was.
     *
     * @return the failure; empty when the inverse call succeeded
     */
    public Optional<Throwable> failure() {
        return Optional.ofNullable(failure);
    }

    /**
     * For an undo that catalogs an entry again (that of an uncatalog), the
     * warning that what a read does not show of it now has the client's defaults.
     *
     * @return the warning; empty when nothing was cataloged again
     */
    public Optional<ResetWarning> resetWarning() {
        return undone && call.action() == Action.REMOVE
                ? Optional.of(new ResetWarning(call.entry(), call.key(), ResetWarning.Tense.MADE))
                : Optional.empty();
    }

    /**
     * The undo for a person, a failure told by the given text.
     *
     * @param failureText what tells a failure in one line
     * @return one line
     */
    public String describe(Function<? super Throwable, String> failureText) {
        Objects.requireNonNull(failureText, "failureText");
        if (!undone) {
            return "could not undo \"" + call + "\" (" + call.inverse() + "): " + failureText.apply(failure);
        }
        return failure == null ? "undone: " + call
                : "undone, though the client reported a failure (" + failureText.apply(failure) + "): " + call;
    }

    /**
     * The undo for a person: "undone: uncatalog node X", a failure told by its kind and message.
     *
     * @return one line
     */
    @Override
    public String toString() {
        return describe(PlanFailure::describeFailure);
    }
}
