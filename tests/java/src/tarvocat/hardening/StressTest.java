// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.hardening;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.orlix.tavrik.hostconnection.HostConnectionException;
import com.orlix.tavrik.hostconnection.UtilityCollection;
import java.time.Duration;
import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.Random;
import java.util.TreeMap;
import java.util.concurrent.CyclicBarrier;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;
import java.util.concurrent.TimeUnit;
import org.junit.jupiter.api.Tag;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.extension.RegisterExtension;
import tarvocat.testing.FreshCatalog;
import vemo.standin.StandinControl;

/**
 * Sixteen threads calling all five methods at once for about thirty seconds
 * against the stand-in client. Each thread owns a few node names and aliases
 * and keeps a model of which of them the directories hold, so it knows the
 * outcome of every call it makes: a change of something absent succeeds, one
 * of something present (or a removal of something absent) is the client's
 * refusal with the method's reason code, and every getCatalog shows exactly
 * the thread's own entries of its model, a database on a node that is not
 * cataloged showing nowhere. Afterwards the directories hold exactly what the
 * successful calls put there, and no context or scan is open. The runner
 * fails the run on any warning the virtual machine prints under -Xcheck:jni.
 */
@Tag("slow")
class StressTest {
    private static final int THREADS = 16;
    private static final Duration RUN_TIME = Duration.ofSeconds(30);
    private static final int NODE_SLOTS = 3;
    private static final int DATABASE_SLOTS = 5;

    @RegisterExtension
    final FreshCatalog freshCatalog = new FreshCatalog();

    @Test
    void sixteenThreadsCallingEveryMethodAtOnceGetExactlyWhatTheirCallsMade() throws Exception {
        CyclicBarrier start = new CyclicBarrier(THREADS);
        long deadline = System.nanoTime() + RUN_TIME.toNanos();
        ExecutorService pool = Executors.newFixedThreadPool(THREADS);
        List<Worker> workers = new ArrayList<>();
        List<Future<Void>> running = new ArrayList<>();
        try {
            for (int t = 0; t < THREADS; t++) {
                Worker worker = new Worker(t);
                workers.add(worker);
                running.add(pool.submit(() -> {
                    start.await();
                    worker.runUntil(deadline);
                    return null;
                }));
            }
            for (Future<Void> future : running) {
                future.get(RUN_TIME.toSeconds() + 120, TimeUnit.SECONDS);
            }
        } finally {
            pool.shutdownNow();
        }

        List<Map<String, Object>> catalog = UtilityCollection.getCatalog();
        long entriesChecked = 0;
        for (Worker worker : workers) {
            entriesChecked += worker.entriesChecked + worker.checkOwnEntries(catalog);
        }
        assertEquals(expectedEntryCount(workers), entryCount(catalog),
                "the directories hold entries no successful call put there");
        long calls = workers.stream().mapToLong(w -> w.calls).sum();
        long contextsOpen = freshCatalog.contextsOpen();
        long scansOpen = StandinControl.openScans();
        System.out.printf("stress: %d threads, %d calls in %d s, %d entries checked; "
                + "contexts open afterwards: %d, scans open afterwards: %d%n", THREADS, calls,
                RUN_TIME.toSeconds(), entriesChecked, contextsOpen, scansOpen);
        assertEquals(0, contextsOpen, "contexts begun by tarvocat and not ended");
        assertEquals(0, scansOpen, "scans left open");
        assertTrue(calls > THREADS * 5L, "hardly any calls were made: " + calls);
    }

    /** The visible entries the models add up to: every node, and every database on the local system or a cataloged node. */
    private static long expectedEntryCount(List<Worker> workers) {
        long count = 1;  // the local-system entry
        for (Worker worker : workers) {
            count += worker.nodes.size() + worker.visibleDatabases().size();
        }
        return count;
    }

    private static long entryCount(List<Map<String, Object>> catalog) {
        long count = catalog.size();
        for (Map<String, Object> node : catalog) {
            Object databases = node.get("DATABASES");
            count += databases == null ? 0 : ((List<?>) databases).size();
        }
        return count;
    }

    /** One thread's calls, and its model of its own entries. */
    private static final class Worker {
        private static final int LOCAL = -1;

        private final int id;
        private final Random random;
        /** Node slots cataloged. */
        private final Map<Integer, Boolean> nodes = new TreeMap<>();
        /** Database slots cataloged, with the node slot they name (LOCAL for none). */
        private final Map<Integer, Integer> databases = new TreeMap<>();
        long calls;
        long entriesChecked;

        Worker(int id) {
            this.id = id;
            this.random = new Random(id);
        }

        String nodeName(int slot) {
            return String.format("S%02dN%d", id, slot);
        }

        String alias(int slot) {
            return String.format("S%02dA%d", id, slot);
        }

        String databaseName(int slot) {
            return String.format("S%02dD%d", id, slot);
        }

        void runUntil(long deadline) throws Exception {
            while (System.nanoTime() < deadline) {
                switch (random.nextInt(5)) {
                    case 0 -> catalogNode(random.nextInt(NODE_SLOTS));
                    case 1 -> uncatalogNode(random.nextInt(NODE_SLOTS));
                    case 2 -> catalogDatabase(random.nextInt(DATABASE_SLOTS), random.nextInt(NODE_SLOTS + 1) - 1);
                    case 3 -> uncatalogDatabase(random.nextInt(DATABASE_SLOTS));
                    default -> entriesChecked += checkOwnEntries(UtilityCollection.getCatalog());
                }
                calls++;
            }
        }

        void catalogNode(int slot) throws Exception {
            String name = nodeName(slot);
            expect(!nodes.containsKey(slot), 129, name,
                    () -> UtilityCollection.catalogTCPIPNode(name, "thread " + id, "h" + name, "s" + slot));
            nodes.put(slot, true);
        }

        void uncatalogNode(int slot) throws Exception {
            String name = nodeName(slot);
            expect(nodes.containsKey(slot), 130, name, () -> UtilityCollection.unCatalogNode(name));
            nodes.remove(slot);
        }

        void catalogDatabase(int slot, int nodeSlot) throws Exception {
            String alias = alias(slot);
            boolean absent = !databases.containsKey(slot);
            expect(absent, 131, alias, () -> UtilityCollection.catalogDatabase(databaseName(slot), alias,
                    nodeSlot == LOCAL ? null : nodeName(nodeSlot), "/p" + slot, null));
            if (absent) {
                databases.put(slot, nodeSlot);
            }
        }

        void uncatalogDatabase(int slot) throws Exception {
            String alias = alias(slot);
            expect(databases.containsKey(slot), 132, alias, () -> UtilityCollection.unCatalogDatabase(alias));
            databases.remove(slot);
        }

        interface Change {
            void run() throws HostConnectionException;
        }

        /** Runs a change that must succeed, or else be refused by the client naming the entry. */
        private void expect(boolean succeeds, int reasonCode, String name, Change change) {
            try {
                change.run();
                assertTrue(succeeds, "the client accepted a change of " + name + " it must refuse");
            } catch (HostConnectionException e) {
                assertTrue(!succeeds, "thread " + id + ": " + e);
                assertEquals(reasonCode, e.getReasonCode(), e.toString());
                assertTrue(e.getMessage().contains("\"" + name + "\""), e.getMessage());
            }
        }

        /** The databases getCatalog shows: local ones, and those on a cataloged node. */
        Map<Integer, Integer> visibleDatabases() {
            Map<Integer, Integer> visible = new TreeMap<>(databases);
            visible.values().removeIf(node -> node != LOCAL && !nodes.containsKey(node));
            return visible;
        }

        private static String describe(Object node, Object name, Object path, Object comment) {
            return "on \"" + node + "\": " + name + ", path " + path + ", comment \"" + comment + "\"";
        }

        /** Checks this thread's entries in a catalog against the model; gives how many it checked. */
        long checkOwnEntries(List<Map<String, Object>> catalog) {
            String prefix = String.format("S%02d", id);
            Map<String, Map<String, Object>> ownNodes = new TreeMap<>();
            Map<String, String> ownDatabases = new TreeMap<>();  // alias -> where and what
            for (Map<String, Object> node : catalog) {
                String nodeName = (String) node.get("NODE NAME");
                if (nodeName.startsWith(prefix)) {
                    Map<String, Object> texts = new HashMap<>(node);
                    texts.remove("DATABASES");
                    ownNodes.put(nodeName, texts);
                }
                Object list = node.get("DATABASES");
                for (Object database : list == null ? List.of() : (List<?>) list) {
                    Map<?, ?> map = (Map<?, ?>) database;
                    String alias = (String) map.get("DATABASE ALIAS");
                    if (alias.startsWith(prefix)) {
                        ownDatabases.put(alias, describe(nodeName, map.get("DATABASE NAME"),
                                map.get("PATH"), map.get("COMMENT")));
                    }
                }
            }
            Map<String, Map<String, Object>> expectedNodes = new TreeMap<>();
            for (int slot : nodes.keySet()) {
                String name = nodeName(slot);
                expectedNodes.put(name, new HashMap<>(Map.of("NODE NAME", name, "HOST NAME", "h" + name,
                        "SERVICE", "s" + slot, "COMMENT", "thread " + id)));
            }
            Map<String, String> expectedDatabases = new TreeMap<>();
            visibleDatabases().forEach((slot, node) -> expectedDatabases.put(alias(slot),
                    describe(node == LOCAL ? "" : nodeName(node), databaseName(slot), "/p" + slot, "")));
            assertEquals(expectedNodes, ownNodes, "thread " + id + "'s nodes");
            assertEquals(expectedDatabases, ownDatabases, "thread " + id + "'s databases");
            return ownNodes.size() + ownDatabases.size();
        }
    }
}
