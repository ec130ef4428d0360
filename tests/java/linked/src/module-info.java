// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

/** An application that jlink links with the catalog API into a run-time image of its own. */
module tarvocat.linked {
    requires tarvocat.catalog;
}
