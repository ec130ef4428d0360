// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

/**
 * The in-memory catalog for an application's tests: a
 * {@code tarvocat.catalog.CatalogClient} with the library's and the client's
 * rules, which records its calls and fails those a test scripts. It loads no
 * native library; the catalog API's types are part of its own, so an
 * application that requires this module reads {@code tarvocat.catalog} too.
 */
module tarvocat.catalog.testing {
    requires transitive tarvocat.catalog;

    exports tarvocat.catalog.testing;
}
