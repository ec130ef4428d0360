// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog;

/** What a plan does with the entries of the catalog that the wanted catalog lacks. */
public enum Extras {
    /** They stay; the plan counts them ({@link Plan#nodesLeft()}, {@link Plan#databasesLeft()}). */
    KEEP,
    /** They are uncataloged: databases before the nodes they stand on. */
    REMOVE
}
