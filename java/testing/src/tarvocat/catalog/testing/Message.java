// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog.testing;

/** The stand-in client's messages for the refusals the in-memory catalog makes, "%s" the detail. */
enum Message {
    BAD_NODE_NAME("[E-1012] The node name \"%s\" is not valid: a node name has 1 to 8 characters"
            + " (letters, digits, @, #, $, _) and does not begin with a digit."),
    BAD_HOST_NAME("[E-1013] The host name \"%s\" is not valid: a host name has 1 to 255 printable"
            + " ASCII characters other than the blank."),
    BAD_SERVICE_NAME("[E-1014] The service name \"%s\" is not valid: a service name has 1 to 14"
            + " printable ASCII characters other than the blank."),
    BAD_COMMENT("[E-1015] The comment \"%s\" is not valid: a comment has at most 30 bytes and no"
            + " control characters."),
    DUPLICATE_NODE("[E-1016] The node directory already holds the node \"%s\"."),
    NODE_NOT_FOUND("[E-1017] The node directory holds no node \"%s\"."),
    BAD_DATABASE_NAME("[E-1020] The database name \"%s\" is not valid: a database name has 1 to 8"
            + " characters (letters, digits, @, #, $, _) and does not begin with a digit."),
    BAD_ALIAS("[E-1021] The alias \"%s\" is not valid: an alias has 1 to 8 characters (letters,"
            + " digits, @, #, $, _) and does not begin with a digit."),
    BAD_PATH("[E-1023] The path \"%s\" is not valid: a path has at most 12 bytes, no blanks and no"
            + " control characters."),
    DUPLICATE_ALIAS("[E-1026] The system database directory already holds the alias \"%s\"."),
    ALIAS_NOT_FOUND("[E-1027] The system database directory holds no alias \"%s\"."),
    /** A failure a test scripted: not the stand-in's. */
    SCRIPTED("[T-0001] The in-memory catalog failed the call (%s), as the test asked.");

    private final String template;

    Message(String template) {
        this.template = template;
    }

    String text(String detail) {
        return template.replace("%s", detail);
    }
}
