// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

/** An application on the module path that uses the catalog API as a module. */
module tarvocat.apitest {
    requires tarvocat.catalog;
}
