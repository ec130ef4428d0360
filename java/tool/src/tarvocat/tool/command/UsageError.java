// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool.command;

import picocli.CommandLine;
import picocli.CommandLine.ParameterException;

/**
 * A command line that the tool cannot make sense of, beyond what picocli
 * checks, told in the tool's own words; the help to read is that of the
 * command line it names (the tool's, or a command's).
 */
final class UsageError extends ParameterException {
    private static final long serialVersionUID = 1L;

    UsageError(CommandLine line, String message) {
        super(line, message);
    }
}
