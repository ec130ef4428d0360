// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.bench.hardening;

/**
 * The stand-in client's operations called straight from C++
 * (libtarvocathardeningbench.so), under one client context, in a loop: what
 * a maintenance call through tarvocat costs without its frame. Each method
 * gives the nanoseconds its loop took.
 */
final class DirectCalls {
    static {
        System.loadLibrary("tarvocathardeningbench");
    }

    private DirectCalls() {}

    /** clientCatalogDatabase with a database name the client refuses ("1BAD"), calls times. */
    static native long catalogRefused(int calls);

    /** clientCatalogDatabase of alias BENCHA, then clientUncatalogDatabase of it, pairs times. */
    static native long catalogAndUncatalog(int pairs);
}
