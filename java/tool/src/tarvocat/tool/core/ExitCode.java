// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool.core;

/**
 * The tool's exit codes. Each kind of failure has its own, so that a script can
 * tell a mistake in its own command line from a value that is refused, from a
 * failure of the client library and from an entry that is not there. The
 * launcher gives the first two itself when it cannot start the tool.
 */
public enum ExitCode {
    /** The command did what it was asked. */
    SUCCESS(0, "success"),
    /** The tool could not run, or could not read or write a file or its output. */
    CANNOT_RUN(1, "the tool could not run: no Java 17 or later, the native library or the client's modules"
            + " not found, a file or the output not read or written"),
    /** The command line could not be read. */
    USAGE(2, "usage error: unknown command or option, missing or extra arguments, an argument that is"
            + " not UTF-8 text"),
    /** A value that the library or the catalog API refuses. */
    ARGUMENT(3, "argument error: a value that tarvocat refuses (a text over its limit, a blank in a name,"
            + " host, service or alias, a character outside the Basic Multilingual Plane, a --node that begins"
            + " with a blank)"),
    /** The client library reported a failure. */
    CLIENT(4, "client failure: the client library reported a failure, with its reason code"),
    /** The catalog shows no entry of the name or alias that the command names. */
    NOT_FOUND(5, "not found: the catalog shows no such node or database (every command that names one,"
            + " and a --node of a database)"),
    /** The file to apply is no export that this tool reads. */
    BAD_FILE(6, "the file to apply is not an export that this tool can read");

    private final int code;
    private final String meaning;

    ExitCode(int code, String meaning) {
        this.code = code;
        this.meaning = meaning;
    }

    /** @return the number the process exits with */
    public int code() {
        return code;
    }

    /** @return what the code means, for the help and the man page */
    public String meaning() {
        return meaning;
    }
}
