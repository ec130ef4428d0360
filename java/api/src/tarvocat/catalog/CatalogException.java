// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog;

import java.util.Optional;

/**
 * A catalog operation that the library or the client could not carry out.
 *
 * <p>Its message says in words what was tried and what failed, with the
 * reason code and, where the client gave one, the client's own message; it is
 * never null. {@link #reason()} is the reason as a constant,
 * {@link #clientMessage()} the client's message alone, and the cause, from the
 * native client, the {@code HostConnectionException} that the library raised.
 */
public final class CatalogException extends Exception {
    private static final long serialVersionUID = 1L;

    /** The reason. */
    private final ReasonCode reason;
    /** The reason code as the library gave it. */
    private final int rawReasonCode;
    /** The client's message, or null. */
    private final String clientMessage;

    /**
     * A failure as a client raises it; for an application's tests, and for
     * other clients than the native one.
     *
     * @param attempt what was tried, as it completes "Could not ...": "catalog node DEMO"
     * @param reason the reason
     * @param detail for the reasons 129 to 132 the client's message, for the others
     *     the library's; null for none
     */
    public CatalogException(String attempt, ReasonCode reason, String detail) {
        this(attempt, null, reason, reason.code(), detail);
    }

    /**
     * A failure that the library raised, the HostConnectionException its cause.
     * It takes the exception's parts rather than the exception, so that this
     * class needs no host class to load: the in-memory catalog has none.
     */
    CatalogException(String attempt, Throwable cause, int rawReasonCode, String hostMessage) {
        this(attempt, cause, ReasonCode.of(rawReasonCode), rawReasonCode, hostMessage);
    }

    private CatalogException(String attempt, Throwable cause, ReasonCode reason, int rawReasonCode,
            String hostMessage) {
        super(message(attempt, reason, rawReasonCode, hostMessage), cause);
        this.reason = reason;
        this.rawReasonCode = rawReasonCode;
        this.clientMessage = clientPart(reason, hostMessage);
    }

    /**
     * The reason, as a constant.
     *
     * @return the reason; {@link ReasonCode#UNKNOWN} for a code this version does not know
     */
    public ReasonCode reason() {
        return reason;
    }

    /**
     * The reason code as the library gave it, also when it is {@link ReasonCode#UNKNOWN}.
     *
     * @return the reason code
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
        if (prefix == null || hostMessage == null) {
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
