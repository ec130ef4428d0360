// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog;


/** The pieces of the texts for a person that steps and calls share. */
final class Texts {
    private Texts() {
    }

    /** A node's texts: 'host h, service 1, comment "c"'. */
    static String nodeFields(Node node) {
        return "host " + node.host() + ", service " + node.service() + optional("comment", node.comment());
    }

    /** A database's texts: 'database D on node N, path "p", comment "c"'. */
    static String databaseFields(Database database) {
        return "database " + database.name() + " " + place(database) + optional("path", database.path())
                + optional("comment", database.comment());
    }

    /** "on node N", or "on the local system". */
    static String place(Database database) {
        return database.isLocal() ? "on the local system" : "on node " + database.node();
    }

    /** ', label "text"', or nothing for an empty text. */
    static String optional(String label, String text) {
        return text.isEmpty() ? "" : ", " + label + " \"" + text + "\"";
    }
}
