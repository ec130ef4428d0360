// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog.testing;

import java.util.Objects;
import java.util.function.Predicate;
import tarvocat.catalog.CatalogException;
import tarvocat.catalog.ReasonCode;

/**
 * A call, or every call from one on, of those that an {@link InMemoryCatalog}
 * scripts, and what it is to do instead of succeeding: one of the methods
 * below sets it. A failure comes after the library's argument checks, as the
 * client's would: a call that the library refuses reaches no client, so it
 * is neither recorded, counted nor failed.
 *
 * <pre>{@code
 * catalog.onCall(Operation.ADD_DATABASE, 2).refuse();                         // the second add of a database
 * catalog.onCall(call -> call.key().equals("REPORTS"), 1)                    // the next call about REPORTS
 *         .refuse(ReasonCode.NODE_NOT_CATALOGED, "[X-0042] The directory is full.");
 * catalog.onEveryCall(Operation.READ).raise(new IllegalStateException("boom"));
 * }</pre>
 */
public final class ScriptedCall {
    private final InMemoryCatalog catalog;
    private final Predicate<? super ClientCall> which;
    private final long number;
    private final boolean onward;

    ScriptedCall(InMemoryCatalog catalog, Predicate<? super ClientCall> which, long number, boolean onward) {
        this.catalog = catalog;
        this.which = which;
        this.number = number;
        this.onward = onward;
    }

    /**
     * The call fails with its operation's own reason code ({@link Operation#reason()})
     * and changes nothing; the client's message says that the test asked for it.
     */
    public void refuse() {
        script(new Fault(Fault.Kind.REFUSE, null, null, null));
    }

    /**
     * The call fails with a reason code and changes nothing.
     *
     * @param reason the reason; {@link ReasonCode#THREAD_CONTEXT} as when the thread's
     *     client context could not be begun
     * @throws IllegalArgumentException for {@link ReasonCode#NONE}, which no client gives
     */
    public void refuse(ReasonCode reason) {
        script(new Fault(Fault.Kind.REFUSE, requireCode(reason), null, null));
    }

    /**
     * The call fails with a reason code and the client's message that the test
     * chooses, which {@link CatalogException#clientMessage()} gives, and changes nothing.
     *
     * @param reason the reason: one of the codes 129 to 132, whose failures carry the
     *     client's message
     * @param clientMessage the client's message
     * @throws IllegalArgumentException for another reason
     */
    public void refuse(ReasonCode reason, String clientMessage) {
        script(new Fault(Fault.Kind.REFUSE, requireClientCode(reason), Objects.requireNonNull(clientMessage,
                "clientMessage"), null));
    }

    /**
     * The call makes its change in full, then reports a failure with its
     * operation's reason code all the same, as a client may that fails after
     * its change is in place. A read, which changes nothing, is refused.
     */
    public void landThenRefuse() {
        script(new Fault(Fault.Kind.LAND_THEN_REFUSE, null, null, null));
    }

    /**
     * The call makes its change in full, then reports a failure with a reason code.
     *
     * @param reason the reason
     * @throws IllegalArgumentException for {@link ReasonCode#NONE}, which no client gives
     */
    public void landThenRefuse(ReasonCode reason) {
        script(new Fault(Fault.Kind.LAND_THEN_REFUSE, requireCode(reason), null, null));
    }

    /**
     * The call makes its change in full, then reports a failure with a reason
     * code and the client's message that the test chooses.
     *
     * @param reason the reason: one of the codes 129 to 132
     * @param clientMessage the client's message
     * @throws IllegalArgumentException for another reason
     */
    public void landThenRefuse(ReasonCode reason, String clientMessage) {
        script(new Fault(Fault.Kind.LAND_THEN_REFUSE, requireClientCode(reason),
                Objects.requireNonNull(clientMessage, "clientMessage"), null));
    }

    /**
     * The call raises an unchecked exception, as a client with a fault of its
     * own would, and changes nothing.
     *
     * @param exception the exception, raised as it is
     */
    public void raise(RuntimeException exception) {
        script(new Fault(Fault.Kind.RAISE, null, null, Objects.requireNonNull(exception, "exception")));
    }

    /**
     * The call raises an error, and changes nothing.
     *
     * @param error the error, raised as it is
     */
    public void raise(Error error) {
        script(new Fault(Fault.Kind.RAISE, null, null, Objects.requireNonNull(error, "error")));
    }

    private void script(Fault fault) {
        catalog.script(new Script(which, number, onward, fault));
    }

    private static ReasonCode requireCode(ReasonCode reason) {
        if (Objects.requireNonNull(reason, "reason") == ReasonCode.NONE) {
            throw new IllegalArgumentException("NONE is no reason code that a client gives");
        }
        return reason;
    }

    private static ReasonCode requireClientCode(ReasonCode reason) {
        switch (requireCode(reason)) {
            case NODE_NOT_CATALOGED, NODE_NOT_UNCATALOGED, DATABASE_NOT_CATALOGED, DATABASE_NOT_UNCATALOGED -> {
                return reason;
            }
            default -> throw new IllegalArgumentException("A failure with the reason " + reason
                    + " carries no client's message: only the codes 129 to 132 do");
        }
    }

    /**
     * When a fault comes: at the number-th call that the predicate takes from
     * the moment it was scripted on, or at each from that one on.
     */
    static final class Script {
        private final Predicate<? super ClientCall> which;
        private final long number;
        private final boolean onward;
        private final Fault fault;
        private long seen;

        Script(Predicate<? super ClientCall> which, long number, boolean onward, Fault fault) {
            this.which = which;
            this.number = number;
            this.onward = onward;
            this.fault = fault;
        }

        /** Counts the call when the predicate takes it, and tells whether the fault comes at it. */
        boolean firesAt(ClientCall call) {
            if (!which.test(call)) {
                return false;
            }
            seen++;
            return onward ? seen >= number : seen == number;
        }

        boolean onward() {
            return onward;
        }

        Fault fault() {
            return fault;
        }
    }

    /**
     * What a scripted call does: refuse before its change, refuse after it,
     * or raise; the reason null for the operation's own, the client's message
     * null for the one that says the test asked.
     */
    record Fault(Kind kind, ReasonCode reason, String clientMessage, Throwable raised) {
        enum Kind {
            REFUSE, LAND_THEN_REFUSE, RAISE
        }
    }
}
