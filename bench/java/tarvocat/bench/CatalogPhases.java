// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.bench;

/** The phases of getCatalog, each timed in native code, in nanoseconds. */
final class CatalogPhases {
    static {
        System.loadLibrary("tarvocatbench");
    }

    private CatalogPhases() {}

    /** Both directory scans, keeping nothing. */
    static native long scans();

    /** The scans and the snapshot they fill. */
    static native long snapshot();

    /** The export of a snapshot built beforehand, then its freeing: their times in times[0] and times[1]. */
    static native void exportAndFree(long[] times);
}
