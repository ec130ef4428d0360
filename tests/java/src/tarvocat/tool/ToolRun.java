// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool;

import static org.junit.jupiter.api.Assertions.assertAll;
import static org.junit.jupiter.api.Assertions.assertEquals;

import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;
import java.util.List;
import java.util.Map;
import tarvocat.tool.core.ExitCode;

/**
 * One run of the tool in this virtual machine, on the catalog folder that
 * the stand-in's test controls chose: its exit code and what it printed.
 */
record ToolRun(int status, String out, String err) {
    static ToolRun of(String... args) {
        return withInput("", args);
    }

    /** A run whose standard input holds text. */
    static ToolRun withInput(String text, String... args) {
        ByteArrayOutputStream out = new ByteArrayOutputStream();
        ByteArrayOutputStream err = new ByteArrayOutputStream();
        int status = CatalogTool.run(args,
                new ByteArrayInputStream(text.getBytes(StandardCharsets.UTF_8)), utf8(out),
                utf8(err), Map.of());
        return new ToolRun(status, out.toString(StandardCharsets.UTF_8),
                err.toString(StandardCharsets.UTF_8));
    }

    /** Runs the tool, which must succeed without a word on standard error, and gives its output. */
    static String succeeds(String... args) {
        ToolRun run = of(args);
        assertEquals(ExitCode.SUCCESS.code(), run.status(), run.toString());
        assertEquals("", run.err(), run.toString());
        return run.out();
    }

    /** Runs the tool, which must succeed with these lines on standard error, and gives its output. */
    static String succeedsWarning(List<String> errorLines, String... args) {
        ToolRun run = of(args);
        assertEquals(ExitCode.SUCCESS.code(), run.status(), run.toString());
        assertEquals(errorLines, run.err().lines().toList(), run.toString());
        return run.out();
    }

    /** The run failed with this exit code, nothing on standard output and these lines on standard error. */
    void assertFailure(ExitCode exitCode, String... errorLines) {
        assertAll(toString(),
                () -> assertEquals(exitCode.code(), status),
                () -> assertEquals("", out),
                () -> assertEquals(String.join("", java.util.Arrays.stream(errorLines)
                        .map(line -> line + "\n").toList()), err));
    }

    private static PrintStream utf8(ByteArrayOutputStream bytes) {
        return new PrintStream(bytes, true, StandardCharsets.UTF_8);
    }

    @Override
    public String toString() {
        return "exit " + status + "\n--- stdout\n" + out + "--- stderr\n" + err;
    }
}
