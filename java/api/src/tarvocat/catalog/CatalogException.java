// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog;

import java.util.Objects;
import java.util.Optional;

/**
 * A catalog operation that could not be carried out: the one type that a
 * caller catches for every failure of a call or of a plan. Its subclasses
 * tell more: {@link CatalogUnavailableException} when the catalog cannot be
 * used at all, {@link PlanFailure} when a plan failed and was undone.
 *
 * <p>Its message says in words what was tried and what failed, with the
 * reason code and, where the client gave one, the client's own message; it is
 * never null. {@link #reason()} is the reason as a constant,
 * {@link #clientMessage()} the client's message alone (of a plan's failure:
 * those of the call that failed), and the cause, from the native client, the
 * {@code HostConnectionException} that the library raised.
 *
 * <p>It is serializable, as every exception is, with all it tells: its
 * message, reason, reason code and client message.
 */
public sealed class CatalogException extends Exception permits CatalogUnavailableException, PlanFailure {
    private static final long serialVersionUID = 2L;

    /** The reason. */
    private final ReasonCode reason;
    /** The reason code as the library gave it. */
    private final int rawReasonCode;
    /** The client's message, or null. */
    private final String clientMessage;

    /**
     * A failure as a client raises it; for other clients than the native one,
     * and for an application's tests.
     *
     * @param attempt what was tried, as it completes "Could not ...": "catalog node DEMO"
     * @param reason the reason; not {@link ReasonCode#NONE}
     * @param detail for the reasons 129 to 132 the client's message, for the others
     *     the library's; empty for none
     * @throws IllegalArgumentException for the reason {@link ReasonCode#NONE}, which no client gives
     */
    public CatalogException(String attempt, ReasonCode reason, String detail) {
        this(message(Objects.requireNonNull(attempt, "attempt"), requireCode(reason), reason.code(),
                Objects.requireNonNull(detail, "detail")), null, reason, reason.code(), clientPart(reason, detail));
    }

    /**
     * A failure that the library raised, the HostConnectionException its cause.
     * It takes the exception's parts rather than the exception, so that this
     * class needs no host class to load: the in-memory catalog has none.
     */
    static CatalogException fromLibrary(String attempt, Throwable cause, int rawReasonCode, String hostMessage) {
        ReasonCode reason = ReasonCode.of(rawReasonCode);
        return new CatalogException(message(attempt, reason, rawReasonCode, hostMessage), cause, reason,
                rawReasonCode, clientPart(reason, hostMessage));
    }

    /** A failure of a subclass: its own message, and the reason it carries on. */
    CatalogException(String message, Throwable cause, ReasonCode reason, int rawReasonCode, String clientMessage) {
        super(message, cause);
        this.reason = reason;
        this.rawReasonCode = rawReasonCode;
        this.clientMessage = clientMessage;
    }

    private static ReasonCode requireCode(ReasonCode reason) {
        if (Objects.requireNonNull(reason, "reason") == ReasonCode.NONE) {
            throw new IllegalArgumentException("A client's failure has a reason code: NONE is for the failures"
                    + " that do not come from a call the client refused");
        }
        return reason;
    }

    /**
     * The reason, as a constant.
     *
     * @return the reason; {@link ReasonCode#UNKNOWN} for a code this version does not know,
     *     {@link ReasonCode#NONE} for a failure that no call of the client reported
     */
    public ReasonCode reason() {
        return reason;
    }

    /**
     * The reason code as the library gave it, also when it is {@link ReasonCode#UNKNOWN}.
     *
     * @return the reason code; 0 for {@link ReasonCode#NONE}
     */
    public int rawReasonCode() {
        return rawReasonCode;
    }

    /**
     * The client's own message, without the library's text before it: given for
     * the codes 129 to 132, when the client had one.
     *
     * @return the client's message, or empty
     */
    public Optional<String> clientMessage() {
        return Optional.ofNullable(clientMessage);
    }

    // The library's text before the client's message, per reason code.
    private static String libraryPrefix(ReasonCode reason) {
        return switch (reason) {
            case NODE_NOT_CATALOGED -> "Error cataloging node: ";
            case NODE_NOT_UNCATALOGED -> "Error uncataloging node: ";
            case DATABASE_NOT_CATALOGED -> "Error cataloging database: ";
            case DATABASE_NOT_UNCATALOGED -> "Error uncataloging database: ";
            default -> null;
        };
    }

    private static String clientPart(ReasonCode reason, String hostMessage) {
        String prefix = libraryPrefix(reason);
        if (prefix == null || hostMessage == null || hostMessage.isEmpty()) {
            return null;
        }
        return hostMessage.startsWith(prefix) ? hostMessage.substring(prefix.length()) : hostMessage;
    }

    private static String message(String attempt, ReasonCode reason, int rawReasonCode,
            String hostMessage) {
        StringBuilder text = new StringBuilder("Could not ").append(attempt).append(": ")
                .append(reason.description()).append(" (reason code ").append(rawReasonCode).append(')');
        String client = clientPart(reason, hostMessage);
        String detail = client != null ? client : hostMessage;
        if (detail != null && !detail.isEmpty()) {
            text.append(": ").append(detail);
        }
        return text.toString();
    }
}
