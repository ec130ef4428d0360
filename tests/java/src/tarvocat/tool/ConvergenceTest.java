// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static org.junit.jupiter.api.Assertions.fail;

import java.io.IOException;
import java.nio.file.Files;
import java.nio.file.NoSuchFileException;
import java.nio.file.Path;
import java.nio.file.attribute.BasicFileAttributes;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.Objects;
import java.util.concurrent.TimeUnit;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.extension.RegisterExtension;
import tarvocat.catalog.Database;
import tarvocat.catalog.Node;
import tarvocat.testing.FreshCatalog;
import tarvocat.tool.Processes.Finished;
import tarvocat.tool.format.NodeMap;
import vemo.standin.StandinControl;

/**
 * An apply killed part-way, run again, ends with the catalog matching its
 * file. The apply runs as a person runs it, through the launcher, in a
 * process of its own that the stand-in stops before each rename of a
 * directory file (VEMO_STANDIN_STOP_BEFORE_RENAME=pause); the test lets it go
 * on rename by rename and kills it at the chosen one.
 */
class ConvergenceTest {
    private static final int NODES = 300;
    private static final long PATIENCE_NANOS = TimeUnit.SECONDS.toNanos(30);

    @RegisterExtension
    final FreshCatalog freshCatalog = new FreshCatalog();

    @Test
    void anApplyKilledBetweenAnUncatalogAndItsCatalogConvergesWhenRunAgain() throws Exception {
        String file = catalogNodesWithDatabasesAndExportThemMoved();

        // Killed before its first rename, the apply changed nothing; killed
        // before its second, it had uncataloged a node and not cataloged it
        // again: the node is missing and its database hidden. Each kill comes
        // one rename later than the one before, until a node is missing.
        int killedAt = 0;
        while (nodesListed() == NODES) {
            killedAt++;
            assertTrue(killedAt <= 4, "no kill left a node missing");
            killAtRename(killedAt, file);
        }
        assertEquals(NODES - 1, nodesListed(), "one node missing, killed at rename " + killedAt);

        Finished again = Processes.launcher("apply", file)
                .environment("VEMO_CATALOG_DIR", freshCatalog.folder().toString()).finish();
        assertEquals(0, again.status(), again.toString());
        assertTrue(again.out().endsWith("After the node steps the catalog shows other databases"
                + " than planned; no step is left.\nDone: the catalog matches " + file + ".\n"),
                again.out());
        assertEquals("The catalog already matches " + file + ": nothing to do.\n",
                ToolRun.succeeds("apply", file, "--prune"));
    }

    /**
     * Nodes N1... with a database each, laid down at once, and an export of
     * the same catalog with every node on another host: a plan of a change
     * per node, each an uncatalog and a catalog.
     */
    private String catalogNodesWithDatabasesAndExportThemMoved() throws IOException {
        byte[][] nodes = new byte[NODES][];
        byte[][] databases = new byte[NODES][];
        List<NodeMap> moved = new ArrayList<>();
        moved.add(new NodeMap("", "localhost", "", "Local system", List.of()));
        for (int i = 0; i < NODES; i++) {
            String name = "N" + (i + 1);
            String alias = "D" + (i + 1);
            nodes[i] = StandinControl.nodeEntry(name, "", "old" + i + ".example.com", "41000");
            databases[i] = StandinControl.databaseEntry(alias, "SALES", null, name, "");
            moved.add(new NodeMap(name, "new" + i + ".example.com", "41000", "",
                    List.of(new NodeMap.DatabaseMap("SALES", alias, "", ""))));
        }
        StandinControl.layDownNodeEntries(nodes);
        StandinControl.layDownDatabaseEntries(databases);
        Path file = freshCatalog.folder().resolve("moved.json");
        Files.writeString(file, ApplyTest.export(moved));
        return file.toString();
    }

    /** Runs the apply, lets it make its first renames and kills it when it stops before rename k. */
    private void killAtRename(int k, String file) throws Exception {
        Process apply = Processes.launcher("apply", file)
                .environment("VEMO_CATALOG_DIR", freshCatalog.folder().toString())
                .environment("VEMO_STANDIN_STOP_BEFORE_RENAME", "pause").startAlone();
        try {
            for (int rename = 1; rename < k; rename++) {
                Object directoryBefore = nodeDirectoryIdentity();
                awaitStop(apply);
                Processes.program("kill", "-CONT", Long.toString(apply.pid())).finish();
                await(apply, () -> !Objects.equals(directoryBefore, nodeDirectoryIdentity()),
                        "the rename after a continue");
            }
            awaitStop(apply);
        } finally {
            apply.destroyForcibly();
            apply.waitFor();
        }
    }

    private static void awaitStop(Process process) {
        await(process, () -> stopped(process.pid()), "a stop before a rename");
    }

    private interface Condition {
        boolean holds() throws IOException;
    }

    private static void await(Process process, Condition condition, String what) {
        long deadline = System.nanoTime() + PATIENCE_NANOS;
        try {
            while (!condition.holds()) {
                if (!process.isAlive()) {
                    fail("the apply ended (exit " + process.exitValue() + ") before " + what);
                }
                if (System.nanoTime() > deadline) {
                    fail("no " + what + " within 30 seconds");
                }
                Thread.onSpinWait();
            }
        } catch (IOException e) {
            fail(e);
        }
    }

    /** Whether the process is stopped by a signal: the state after its name in /proc/PID/stat. */
    private static boolean stopped(long pid) throws IOException {
        try {
            String stat = Files.readString(Path.of("/proc", Long.toString(pid), "stat"));
            return stat.charAt(stat.lastIndexOf(')') + 2) == 'T';
        } catch (NoSuchFileException e) {
            return false;
        }
    }

    /** The node directory file as it stands: a rename puts another file in its place. */
    private Object nodeDirectoryIdentity() throws IOException {
        return Files.readAttributes(freshCatalog.folder().resolve("nodes.vcd"),
                BasicFileAttributes.class).fileKey();
    }

    private static int nodesListed() {
        return ToolRun.succeeds("list", "--format", "tsv").lines()
                .filter(line -> line.startsWith("node\t") && !line.startsWith("node\t\t"))
                .toList().size();
    }
}
