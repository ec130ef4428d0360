package com.orlix.tavrik.hostconnection;

/**
 * A failure of the Vemo client catalog, as the native library reports it.
 *
 * <p>It carries two codes: the first code (the library always gives 255) and
 * the reason code, which says what failed:
 * <ul>
 *   <li>128: the catalog could not be read (the node directory did not open);
 *       no message.</li>
 *   <li>129 to 132: the client refused to catalog a node, uncatalog a node,
 *       catalog a database or uncatalog a database; the message is the
 *       library's text followed by the client's own message.</li>
 *   <li>133: the thread's client context could not be queried, created or
 *       released.</li>
 * </ul>
 *
 * <p>A checked exception: every caller of the catalog decides what a failed
 * catalog operation means to it.
 */
public class HostConnectionException extends Exception {
    private static final long serialVersionUID = 1L;

    private final int firstCode;
    private final int reasonCode;

    /** The native library raises this one when it has a message. */
    public HostConnectionException(Throwable cause, int firstCode, int reasonCode, String message) {
        super(message, cause);
        this.firstCode = firstCode;
        this.reasonCode = reasonCode;
    }

    /** The native library raises this one when it has no message (reason code 128). */
    public HostConnectionException(Throwable cause, int firstCode, int reasonCode) {
        this(cause, firstCode, reasonCode, null);
    }

    public int getFirstCode() {
        return firstCode;
    }

    public int getReasonCode() {
        return reasonCode;
    }

    @Override
    public String toString() {
        String text = getClass().getName() + " [" + firstCode + ", " + reasonCode + "]";
        return getMessage() == null ? text : text + ": " + getMessage();
    }
}
