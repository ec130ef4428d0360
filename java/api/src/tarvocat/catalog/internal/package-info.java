// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

/**
 * What the project's own catalog tool shares with the API and applications do
 * not need: the keys of getCatalog's maps. The module does not export this
 * package.
 */
package tarvocat.catalog.internal;
