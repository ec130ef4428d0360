// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog.testing;

import tarvocat.catalog.ReasonCode;

/** An operation of a {@link InMemoryCatalog}, for scripting its failures and counting its calls. */
public enum Operation {
    /** {@code read()}. */
    READ(ReasonCode.CATALOG_UNREADABLE),
    /** {@code add(NodeEntry)}. */
    ADD_NODE(ReasonCode.NODE_NOT_CATALOGED),
    /** {@code removeNode(String)}. */
    REMOVE_NODE(ReasonCode.NODE_NOT_UNCATALOGED),
    /** {@code add(DatabaseEntry)}. */
    ADD_DATABASE(ReasonCode.DATABASE_NOT_CATALOGED),
    /** {@code removeDatabase(String)}. */
    REMOVE_DATABASE(ReasonCode.DATABASE_NOT_UNCATALOGED);

    private final ReasonCode reason;

    Operation(ReasonCode reason) {
        this.reason = reason;
    }

    /**
     * The reason code with which the library reports a failure of the client in
     * this operation.
     *
     * @return the reason
     */
    public ReasonCode reason() {
        return reason;
    }

    /** Whether the operation changes the catalog. */
    boolean changes() {
        return this != READ;
    }
}
