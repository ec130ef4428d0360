// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog.testing;

import java.util.Objects;
import tarvocat.catalog.ReasonCode;

/**
 * A call, or every call from one on, of an operation of an
 * {@link InMemoryCatalog}, and what it is to do instead of succeeding: one of
 * the methods below sets it. A failure comes after the library's argument
 * checks, as the client's would: a call that the library refuses is neither
 * counted nor failed.
 */
public final class ScriptedCall {
    private final InMemoryCatalog catalog;
    private final Operation operation;
    private final long callNumber;
    private final boolean onward;

    ScriptedCall(InMemoryCatalog catalog, Operation operation, long callNumber, boolean onward) {
        this.catalog = catalog;
        this.operation = operation;
        this.callNumber = callNumber;
        this.onward = onward;
    }

    /**
     * The call fails with the operation's own reason code ({@link Operation#reason()})
     * and changes nothing.
     */
    public void refuse() {
        refuse(operation.reason());
    }

    /**
     * The call fails with a reason code and changes nothing.
     *
     * @param reason the reason; {@link ReasonCode#THREAD_CONTEXT} as when the thread's
     *     client context could not be begun
     */
    public void refuse(ReasonCode reason) {
        script(new Fault.Refusal(Objects.requireNonNull(reason, "reason")));
    }

    /**
     * The call makes its change in full, then reports a failure with the
     * operation's reason code all the same, as a client may that fails after
     * its change is in place.
     *
     * @throws IllegalArgumentException for {@link Operation#READ}, which changes nothing
     */
    public void landThenRefuse() {
        landThenRefuse(operation.reason());
    }

    /**
     * The call makes its change in full, then reports a failure with a reason code.
     *
     * @param reason the reason
     * @throws IllegalArgumentException for {@link Operation#READ}, which changes nothing
     */
    public void landThenRefuse(ReasonCode reason) {
        if (!operation.changes()) {
            throw new IllegalArgumentException("A read changes nothing: it cannot land and then fail");
        }
        script(new Fault.LandThenRefusal(Objects.requireNonNull(reason, "reason")));
    }

    /**
     * The call raises an unchecked exception, as a client with a fault of its
     * own would, and changes nothing.
     *
     * @param exception the exception, raised as it is
     */
    public void raise(RuntimeException exception) {
        script(new Fault.Raising(Objects.requireNonNull(exception, "exception")));
    }

    /**
     * The call raises an error, and changes nothing.
     *
     * @param error the error, raised as it is
     */
    public void raise(Error error) {
        script(new Fault.Raising(Objects.requireNonNull(error, "error")));
    }

    private void script(Fault fault) {
        catalog.script(operation, new Script(callNumber, onward, fault));
    }

    /** When a fault comes: at the call of that number of its operation, or from it on. */
    record Script(long callNumber, boolean onward, Fault fault) {
        boolean firesAt(long call) {
            return onward ? call >= callNumber : call == callNumber;
        }
    }

    /** What a scripted call does. */
    sealed interface Fault {
        /** Fails before any change. */
        record Refusal(ReasonCode reason) implements Fault {
        }

        /** Fails after the change is made. */
        record LandThenRefusal(ReasonCode reason) implements Fault {
        }

        /** Raises an unchecked throwable before any change. */
        record Raising(Throwable raised) implements Fault {
        }
    }
}
