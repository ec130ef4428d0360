// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

/**
 * The catalog API: a typed Java API for the Vemo client's catalog, through the
 * host classes of {@code tarvocat.host} and tarvocat's native library. It
 * exports the package {@code tarvocat.catalog}; the host classes are not part
 * of its API, so an application that requires this module does not read them.
 */
module tarvocat.catalog {
    requires tarvocat.host;

    exports tarvocat.catalog;
}
