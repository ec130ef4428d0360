// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool.core;

/** The tool's name, which begins each of its lines on standard error. */
public final class Program {
    /** The name. */
    public static final String NAME = "tarvocat-catalog";

    private Program() {
    }
}
