package tarvocat.catalog;

import com.orlix.tavrik.hostconnection.HostConnectionException;
import java.util.Optional;

/**
 * A catalog operation that the library or the client could not carry out.
 *
 * <p>Its message says in words what was tried and what failed, with the
 * reason code and, where the client gave one, the client's own message; it is
 * never null. {@link #reason()} is the reason as a constant,
 * {@link #clientMessage()} the client's message alone, and the cause the
 * {@link HostConnectionException} that the library raised.
 */
public final class CatalogException extends Exception {
    private static final long serialVersionUID = 1L;

    /** The reason. */
    private final ReasonCode reason;
    /** The reason code as the library gave it. */
    private final int rawReasonCode;
    /** The client's message, or null. */
    private final String clientMessage;

    CatalogException(String attempt, HostConnectionException cause) {
        this(attempt, cause, cause.getReasonCode(), cause.getMessage());
    }

    private CatalogException(String attempt, Throwable cause, int rawReasonCode, String hostMessage) {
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
