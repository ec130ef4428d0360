// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog.testing;

import tarvocat.catalog.ReasonCode;

/** An operation of an {@link InMemoryCatalog}: one of the client's methods, for its calls and their scripts. */
public enum Operation {
    /** {@link InMemoryCatalog#read()}. */
    READ(ReasonCode.CATALOG_UNREADABLE),
    /** {@link InMemoryCatalog#add(tarvocat.catalog.Node)}. */
    ADD_NODE(ReasonCode.NODE_NOT_CATALOGED),
    /** {@link InMemoryCatalog#removeNode(String)}. */
    REMOVE_NODE(ReasonCode.NODE_NOT_UNCATALOGED),
    /** {@link InMemoryCatalog#add(tarvocat.catalog.Database)}. */
    ADD_DATABASE(ReasonCode.DATABASE_NOT_CATALOGED),
    /** {@link InMemoryCatalog#removeDatabase(String)}. */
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
}
