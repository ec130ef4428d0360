// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog;

import com.orlix.tavrik.hostconnection.HostConnectionException;

/**
 * What failed, as the reason code of the library says it. Each constant holds
 * its code and a text; a code this version does not know is {@link #UNKNOWN},
 * and {@link CatalogException#rawReasonCode()} keeps its value; a failure that
 * no call of the client reported has {@link #NONE}. The codes are
 * the host class's constants, which the compiler copies in: this class needs
 * no host class at run time.
 */
public enum ReasonCode {
    /** 128: the catalog could not be read, as the node directory did not open. */
    CATALOG_UNREADABLE(HostConnectionException.CATALOG_UNREADABLE,
            "the catalog could not be read (the node directory did not open)"),
    /** 129: the client refused to catalog the node, or failed. */
    NODE_NOT_CATALOGED(HostConnectionException.NODE_NOT_CATALOGED,
            "the client refused to catalog the node, or failed"),
    /** 130: the client refused to uncatalog the node, or failed. */
    NODE_NOT_UNCATALOGED(HostConnectionException.NODE_NOT_UNCATALOGED,
            "the client refused to uncatalog the node, or failed"),
    /** 131: the client refused to catalog the database, or failed. */
    DATABASE_NOT_CATALOGED(HostConnectionException.DATABASE_NOT_CATALOGED,
            "the client refused to catalog the database, or failed"),
    /** 132: the client refused to uncatalog the database, or failed. */
    DATABASE_NOT_UNCATALOGED(HostConnectionException.DATABASE_NOT_UNCATALOGED,
            "the client refused to uncatalog the database, or failed"),
    /** 133: the calling thread's client context could not be queried, created or released. */
    THREAD_CONTEXT(HostConnectionException.THREAD_CONTEXT,
            "the thread's client context could not be queried, created or released"),
    /** A reason code that this version does not know. */
    UNKNOWN(-1, "a reason code that this version does not know"),
    /**
     * No reason code: the failure did not come from a call that the library
     * reported failed (the catalog cannot be used, or a plan failed for
     * another cause than a {@link CatalogException} with a reason).
     */
    NONE(0, "no reason code of the library");

    private final int code;
    private final String description;

    ReasonCode(int code, String description) {
        this.code = code;
        this.description = description;
    }

    /**
     * The reason code; -1 for {@link #UNKNOWN}, 0 for {@link #NONE}.
     *
     * @return the code
     */
    public int code() {
        return code;
    }

    /**
     * What the code means, in words.
     *
     * @return the text, in lower case, to stand after a colon
     */
    public String description() {
        return description;
    }

    /**
     * The constant of a reason code.
     *
     * @param code a reason code of the library
     * @return its constant, or {@link #UNKNOWN} when this version does not know it
     */
    public static ReasonCode of(int code) {
        for (ReasonCode reason : values()) {
            if (reason.code == code && reason != UNKNOWN && reason != NONE) {
                return reason;
            }
        }
        return UNKNOWN;
    }
}
