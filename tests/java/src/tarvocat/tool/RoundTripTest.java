// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.extension.RegisterExtension;
import org.junit.jupiter.api.io.TempDir;
import tarvocat.testing.FreshCatalog;
import tarvocat.tool.Processes.Finished;
import tarvocat.tool.core.ExitCode;
import vemo.standin.StandinControl;

/**
 * A catalog moved whole through the launcher: export from one folder, apply
 * into an empty one, export again, and the two files are the same bytes, for
 * 100 nodes and 1,000 databases whose comments and paths hold blanks and text
 * outside ASCII. The time of the apply is printed, not judged.
 */
class RoundTripTest {
    private static final int NODES = 100;
    private static final int DATABASES_PER_NODE = 9;
    private static final int LOCAL_DATABASES = 100;

    @RegisterExtension
    final FreshCatalog freshCatalog = new FreshCatalog();

    @TempDir
    Path folder;

    @Test
    void exportApplyIntoAnEmptyFolderAndExportAgainGiveTheSameBytes() throws Exception {
        layDownCatalog();
        String from = freshCatalog.folder().toString();
        String to = folder.resolve("empty").toString();
        Path first = folder.resolve("first.json");
        Path second = folder.resolve("second.json");

        succeeds("--catalog", from, "export", first.toString());
        long start = System.nanoTime();
        String applied = succeeds("--catalog", to, "apply", first.toString());
        double seconds = (System.nanoTime() - start) / 1e9;
        succeeds("--catalog", to, "export", second.toString());

        int steps = NODES + NODES * DATABASES_PER_NODE + LOCAL_DATABASES;
        assertTrue(applied.startsWith("Plan: " + steps + " steps"), applied.lines().findFirst().orElse(""));
        assertEquals(Files.readString(first), Files.readString(second));
        assertTrue(Files.readString(first).contains("\"COMMENT\": \" B\\u00fcro  Z\\u00fcrich 0042\""));
        System.out.printf("round trip: apply of %d nodes and %d databases (%d steps) took %.2f s%n",
                NODES, NODES * DATABASES_PER_NODE + LOCAL_DATABASES, steps, seconds);
    }

    /** The catalog to move, laid down in the folder of this test. */
    private static void layDownCatalog() {
        List<byte[]> nodes = new ArrayList<>();
        List<byte[]> databases = new ArrayList<>();
        int number = 0;
        for (int n = 0; n < NODES; n++) {
            String node = String.format("N%03d", n);
            nodes.add(StandinControl.nodeEntry(node, String.format("Zürich  Büro Nr. %d", n),
                    String.format("host-%03d.example.com", n), String.valueOf(41000 + n)));
            for (int d = 0; d < DATABASES_PER_NODE; d++) {
                databases.add(database(number++, node));
            }
        }
        for (int d = 0; d < LOCAL_DATABASES; d++) {
            databases.add(database(number++, null));
        }
        StandinControl.layDownNodeEntries(nodes.toArray(byte[][]::new));
        StandinControl.layDownDatabaseEntries(databases.toArray(byte[][]::new));
    }

    /** A database with a path of 12 bytes outside ASCII and a comment with blanks inside and in front. */
    private static byte[] database(int number, String node) {
        return StandinControl.databaseEntry(String.format("A%04d", number),
                String.format("DB%04d", number), String.format("/dätä/%04d", number), node,
                String.format(" Büro  Zürich %04d", number));
    }

    private static String succeeds(String... arguments) {
        Finished run = Processes.launcher(arguments).finish();
        assertEquals(ExitCode.SUCCESS.code(), run.status(), run.toString());
        assertEquals("", run.err(), run.toString());
        return run.out();
    }
}
