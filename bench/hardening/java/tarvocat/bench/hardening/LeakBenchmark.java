// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.bench.hardening;

import com.orlix.tavrik.hostconnection.HostConnectionException;
import com.orlix.tavrik.hostconnection.UtilityCollection;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import vemo.standin.StandinControl;

/**
 * Leaks over time: 100,000 getCatalog calls on a catalog of 100 entries, then
 * 100,000 maintenance calls through all four methods and their paths (a
 * change made, the client's refusal, an argument refused by the frame), in
 * one virtual machine. Prints the process's resident memory after a warm-up
 * and after each half, and its growth; the target is less than 10 MB. Run it
 * with a fixed heap touched in advance (run.sh does), so that only memory
 * outside the Java heap can grow.
 *
 * <p>Usage: LeakBenchmark [catalog folder]. The exit status is 0 when the
 * target is met, 1 when it is not.
 */
public final class LeakBenchmark {
    private static final int CALLS = 100_000;
    private static final int WARM_UP_CALLS = 5_000;
    private static final long TARGET_KILOBYTES = 10 * 1024;
    private static final int NODES = 25;
    private static final int DATABASES_PER_NODE = 3;

    public static void main(String[] args) throws Exception {
        Path folder = args.length > 0 ? Path.of(args[0]) : Files.createTempDirectory("tarvocat-bench");
        Files.createDirectories(folder);
        StandinControl.reset();
        StandinControl.setCatalogFolder(folder.toString());
        int entries = layDownTheCatalog();

        readCatalog(WARM_UP_CALLS, entries);
        maintain(WARM_UP_CALLS);
        long before = settledResidentKilobytes();
        long start = System.nanoTime();
        readCatalog(CALLS, entries);
        long afterCatalog = settledResidentKilobytes();
        double catalogSeconds = (System.nanoTime() - start) / 1e9;
        start = System.nanoTime();
        maintain(CALLS);
        long after = settledResidentKilobytes();
        double maintenanceSeconds = (System.nanoTime() - start) / 1e9;

        long growth = after - before;
        System.out.printf("leaks over time: resident memory of the virtual machine, %s%n",
                System.getProperty("java.vm.name") + " " + System.getProperty("java.version"));
        System.out.printf("  %-46s %,9d kB%n",
                String.format("after a warm-up of %,d calls of each kind", WARM_UP_CALLS), before);
        System.out.printf("  %-46s %,9d kB  %+,7d kB  in %.1f s%n",
                String.format("after %,d getCatalog calls (%d entries)", CALLS, entries), afterCatalog,
                afterCatalog - before, catalogSeconds);
        System.out.printf("  %-46s %,9d kB  %+,7d kB  in %.1f s%n",
                String.format("after %,d maintenance calls", CALLS), after, after - afterCatalog,
                maintenanceSeconds);
        boolean met = growth < TARGET_KILOBYTES;
        System.out.printf("growth %,d kB (%.2f MB); target under %d MB: %s%n", growth, growth / 1024.0,
                TARGET_KILOBYTES / 1024, met ? "met" : "NOT MET");
        System.exit(met ? 0 : 1);
    }

    /** 25 nodes with three databases each: 100 entries. */
    private static int layDownTheCatalog() {
        List<byte[]> nodes = new ArrayList<>();
        List<byte[]> databases = new ArrayList<>();
        for (int n = 0; n < NODES; n++) {
            String node = String.format("NODE%02d", n);
            nodes.add(StandinControl.nodeEntry(node, "node " + n, node.toLowerCase() + ".example.org", "5" + n));
            for (int d = 0; d < DATABASES_PER_NODE; d++) {
                String alias = String.format("DB%02d%d", n, d);
                databases.add(StandinControl.databaseEntry(alias, alias + "X", "/data/" + d, node, "on " + node));
            }
        }
        StandinControl.layDownNodeEntries(nodes.toArray(byte[][]::new));
        StandinControl.layDownDatabaseEntries(databases.toArray(byte[][]::new));
        return nodes.size() + databases.size();
    }

    private static void readCatalog(int calls, int entries) throws HostConnectionException {
        for (int i = 0; i < calls; i++) {
            List<?> catalog = UtilityCollection.getCatalog();
            if (catalog.size() != NODES + 1) {
                throw new AssertionError("a catalog of " + catalog.size() + " nodes, not " + (NODES + 1)
                        + " (" + entries + " entries laid down)");
            }
        }
    }

    interface Call {
        void run() throws HostConnectionException;
    }

    /** One round of every maintenance path: changes made, refused by the client, refused by the frame. */
    private static final Call[] ROUND = {
        () -> UtilityCollection.catalogTCPIPNode("LEAKN", "a comment", "leak.example.org", "41000"),
        () -> UtilityCollection.catalogDatabase("LEAKDB", "LEAKA", "LEAKN", "/leak", "a comment"),
        () -> expectRefusal(() -> UtilityCollection.catalogDatabase("LEAKDB", "LEAKA", null, null, null)),
        () -> expectRefusal(() -> UtilityCollection.catalogTCPIPNode("NODE12345", null, "h", "s")),
        () -> UtilityCollection.unCatalogDatabase("LEAKA"),
        () -> UtilityCollection.unCatalogNode("LEAKN"),
        () -> expectRefusal(() -> UtilityCollection.unCatalogNode("LEAKN")),
        () -> expectRefusal(() -> UtilityCollection.catalogDatabase(null, "LEAKA", null, null, null)),
    };

    private static void maintain(int calls) throws HostConnectionException {
        for (int i = 0; i < calls; i++) {
            ROUND[i % ROUND.length].run();
        }
    }

    private static void expectRefusal(Call call) {
        try {
            call.run();
        } catch (HostConnectionException | IllegalArgumentException expected) {
            return;
        }
        throw new AssertionError("a call the client or the frame must refuse went through");
    }

    private static long settledResidentKilobytes() throws Exception {
        for (int i = 0; i < 3; i++) {
            System.gc();
            Thread.sleep(50);
        }
        return Figures.residentKilobytes();
    }
}
