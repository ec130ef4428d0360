// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog;

import java.util.Optional;

/**
 * The Vemo client's catalog on this machine: its {@link CatalogClient},
 * which reads and changes it through the host class {@code UtilityCollection}
 * and tarvocat's native library, and the probe that says whether it can be
 * used.
 *
 * <pre>{@code
 * if (!VemoCatalog.isAvailable()) {
 *     System.err.println(VemoCatalog.unavailabilityCause().orElseThrow().getMessage());
 *     return;
 * }
 * CatalogClient client = VemoCatalog.client();
 * }</pre>
 *
 * <p>The client reads the catalog and adds and removes entries; an entry is
 * changed by a plan carried out on it, as {@link CatalogClient} shows. The
 * library keeps nothing between calls, so the client is one for the
 * whole virtual machine, and may be used from any thread. When the catalog
 * cannot be used at all, {@link #client()} and every method of the client
 * raise {@link CatalogUnavailableException}, which
 * {@link #unavailabilityCause()} gives beforehand.
 */
public final class VemoCatalog {
    // Each method probes before it touches NativeClient: that class needs the host classes to load.
    private VemoCatalog() {
    }

    /**
     * The client of this machine's catalog.
     *
     * @return the client, the same on every call
     * @throws CatalogUnavailableException when the catalog cannot be used
     */
    public static CatalogClient client() throws CatalogUnavailableException {
        NativeLibrary.ensureAvailable();
        return NativeClient.INSTANCE;
    }

    /**
     * Whether the catalog can be used: tarvocat's library loads, with the
     * client's modules it needs, and the host classes are there. A failed
     * probe is not kept: after the fix (a package installed, a module put
     * where the loader looks) the next probe tries again and may succeed, as
     * long as the host classes share this library's class loader (the class
     * path or the module path; see {@link #unavailabilityCause()}). Native
     * methods are bound at their first call, so a library of another version
     * is found only then, as a {@link CatalogUnavailableException}.
     *
     * @return true when the catalog can be used
     */
    public static boolean isAvailable() {
        return NativeLibrary.probe().isEmpty();
    }

    /**
     * Why the catalog cannot be used: what is missing and how to set it right.
     * Where the host classes have another class loader than this library (a
     * host application's own), their initializer loads the library, and its
     * failure stays for the life of the virtual machine.
     *
     * @return the cause, a new exception on every call; empty when the catalog can be used
     */
    public static Optional<CatalogUnavailableException> unavailabilityCause() {
        return NativeLibrary.probe();
    }

    /**
     * Raises the cause when the catalog cannot be used.
     *
     * @throws CatalogUnavailableException when the catalog cannot be used: a new exception
     *     on every call
     */
    public static void ensureAvailable() throws CatalogUnavailableException {
        NativeLibrary.ensureAvailable();
    }
}
