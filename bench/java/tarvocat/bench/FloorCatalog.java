// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.bench;

import java.util.List;

/** The floor: getCatalog's JNI calls made from texts already in memory. */
final class FloorCatalog {
    static {
        System.loadLibrary("tarvocatbench");
    }

    private FloorCatalog() {}

    /** Takes the catalog the client holds now; gives its number of nodes, the local system's included. */
    static native int load();

    /** The catalog list of what load took, made with getCatalog's JNI calls. */
    static native List<?> build();
}
