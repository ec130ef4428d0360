// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool.core;

/**
 * Arguments that the launcher handed over wrongly, found before picocli reads
 * them; the help to read is the tool's.
 */
public final class UsageException extends Exception {
    private static final long serialVersionUID = 1L;

    /**
     * Arguments handed over wrongly.
     *
     * @param message what is wrong
     */
    public UsageException(String message) {
        super(message);
    }
}
