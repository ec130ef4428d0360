// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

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

    /** The first code that the library gives every exception. */
    public static final int FIRST_CODE = 255;
    /** Reason code 128: the catalog could not be read, as the node directory did not open. */
    public static final int CATALOG_UNREADABLE = 128;
    /** Reason code 129: the client refused to catalog a node, or failed. */
    public static final int NODE_NOT_CATALOGED = 129;
    /** Reason code 130: the client refused to uncatalog a node, or failed. */
    public static final int NODE_NOT_UNCATALOGED = 130;
    /** Reason code 131: the client refused to catalog a database, or failed. */
    public static final int DATABASE_NOT_CATALOGED = 131;
    /** Reason code 132: the client refused to uncatalog a database, or failed. */
    public static final int DATABASE_NOT_UNCATALOGED = 132;
    /** Reason code 133: the thread's client context could not be queried, created or released. */
    public static final int THREAD_CONTEXT = 133;

    /** What reason code 128 means, as it comes without a message. */
    private static final String CATALOG_UNREADABLE_TEXT =
            "the catalog could not be read (the node directory did not open)";

    /** The first code. */
    private final int firstCode;
    /** The reason code. */
    private final int reasonCode;

    /**
     * The native library raises this one when it has a message.
     *
     * @param cause the cause, or null
     * @param firstCode the first code
     * @param reasonCode the reason code
     * @param message the message, or null
     */
    public HostConnectionException(Throwable cause, int firstCode, int reasonCode, String message) {
        super(message, cause);
        this.firstCode = firstCode;
        this.reasonCode = reasonCode;
    }

    /**
     * The native library raises this one when it has no message (reason code 128).
     *
     * @param cause the cause, or null
     * @param firstCode the first code
     * @param reasonCode the reason code
     */
    public HostConnectionException(Throwable cause, int firstCode, int reasonCode) {
        this(cause, firstCode, reasonCode, null);
    }

    /**
     * The first code.
     *
     * @return the first code, {@link #FIRST_CODE} from the library
     */
    public int getFirstCode() {
        return firstCode;
    }

    /**
     * The reason code, one of the constants of this class from the library.
     *
     * @return the reason code
     */
    public int getReasonCode() {
        return reasonCode;
    }

    /**
     * The class, both codes and the message; for reason code 128, which has
     * no message, what the code means.
     */
    @Override
    public String toString() {
        String text = getClass().getName() + " [" + firstCode + ", " + reasonCode + "]";
        if (getMessage() != null) {
            return text + ": " + getMessage();
        }
        return reasonCode == CATALOG_UNREADABLE ? text + ": " + CATALOG_UNREADABLE_TEXT : text;
    }
}
