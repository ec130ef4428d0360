// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool.core;

import java.io.IOException;
import java.io.PrintStream;
import java.nio.file.Files;
import java.nio.file.Path;

/**
 * How far a long run of steps has come, on one line of standard error that is
 * written over in place ("\r"): the step, the total and, after the first
 * second, the time left. Only
 * for a person at a terminal; a line is written at most five times a second.
 */
final class Progress {
    private static final long INTERVAL_NANOS = 200_000_000L;
    /** The first steps are slower (the virtual machine warms up): no guess before this. */
    private static final long GUESS_AFTER_NANOS = 1_000_000_000L;

    private final PrintStream err;
    private final long start = System.nanoTime();
    private int firstStep = -1;
    private long shownAt;
    private int shownWidth;

    Progress(PrintStream err) {
        this.err = err;
    }

    /**
     * Whether standard error is a terminal. System.console() tells of standard
     * input and output (and from JDK 22 on exists for a redirected run too), so
     * this asks the kernel what descriptor 2 is.
     *
     * @return true for a terminal
     */
    static boolean standardErrorIsTerminal() {
        try {
            String target = Files.readSymbolicLink(Path.of("/proc/self/fd/2")).toString();
            return target.startsWith("/dev/pts/") || target.startsWith("/dev/tty");
        } catch (IOException | UnsupportedOperationException | SecurityException e) {
            return false;
        }
    }

    /** Step done of total is done. */
    void step(int done, int total) {
        long now = System.nanoTime();
        if (firstStep < 0) {
            firstStep = done;
        }
        if (done >= total) {
            clear();
            return;
        }
        if (shownWidth > 0 && now - shownAt < INTERVAL_NANOS) {
            return;
        }
        String line = Program.NAME + ": step " + done + " of " + total
                + timeLeft(now, done - firstStep + 1, total - done);
        err.print("\r" + line + " ".repeat(Math.max(0, shownWidth - line.length())));
        err.flush();
        shownAt = now;
        shownWidth = line.length();
    }

    /** Takes the line away, so that what follows on standard error starts on a clean line. */
    void clear() {
        if (shownWidth > 0) {
            err.print("\r" + " ".repeat(shownWidth) + "\r");
            err.flush();
            shownWidth = 0;
        }
    }

    private String timeLeft(long now, int stepsDone, int stepsLeft) {
        if (now - start < GUESS_AFTER_NANOS) {
            return "";
        }
        long seconds = Math.round((now - start) / 1e9 / stepsDone * stepsLeft);
        return seconds < 90 ? ", about " + seconds + " s left"
                : ", about " + Math.round(seconds / 60.0) + " min left";
    }
}
