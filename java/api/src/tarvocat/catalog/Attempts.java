// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog;

/** What a call tries, as a CatalogException's message completes "Could not ...". */
final class Attempts {
    private Attempts() {
    }

    static String read() {
        return "read the catalog";
    }

    static String add(Node node) {
        return "catalog node " + node.name();
    }

    static String add(Database database) {
        return "catalog database " + database.alias()
                + (database.isLocal() ? " on the local system" : " on node " + database.node());
    }

    static String removeNode(String name) {
        return "uncatalog node " + name;
    }

    static String removeDatabase(String alias) {
        return "uncatalog database " + alias;
    }
}
