// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.e2e;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertInstanceOf;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTimeoutPreemptively;

import com.orlix.tavrik.hostconnection.HostConnectionException;
import com.orlix.tavrik.hostconnection.UtilityCollection;
import java.nio.charset.StandardCharsets;
import java.nio.file.Path;
import java.time.Duration;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import java.util.concurrent.Callable;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.extension.RegisterExtension;
import tarvocat.testing.FreshCatalog;
import vemo.standin.StandinControl;

/**
 * getCatalog through tarvocat and the stand-in client, in a real virtual
 * machine: what the maintenance methods catalog comes back, raw directory
 * entries come back as read, an unreadable node directory gives 128 (a FIFO
 * in its place too, without waiting), and a large catalog comes back whole
 * (with -Xcheck:jni watching the local references).
 */
class GetCatalogTest {
    @RegisterExtension
    final FreshCatalog freshCatalog = new FreshCatalog();

    // ---- What the maintenance methods catalog ------------------------------------

    @Test
    void returnsWhatTheMaintenanceMethodsCataloged() throws Exception {
        UtilityCollection.catalogTCPIPNode("SRV1", "Payroll server", "db1.example.org", "41000");
        UtilityCollection.catalogTCPIPNode("SRV2", null, "reports.example.org", "report");
        UtilityCollection.catalogDatabase("PAY", "PAY1", "SRV1", null, "Payroll data");
        UtilityCollection.catalogDatabase("HR", "HR1", "SRV1", null, null);
        UtilityCollection.catalogDatabase("LOCALDB", "LOCAL1", null, "/data", "on this machine");

        List<Map<String, Object>> catalog = UtilityCollection.getCatalog();

        assertEquals(List.of(
                node("", "localhost", "", "Local system",
                        database("LOCALDB", "LOCAL1", "on this machine", "/data")),
                node("SRV1", "db1.example.org", "41000", "Payroll server",
                        database("PAY", "PAY1", "Payroll data", ""),
                        database("HR", "HR1", "", "")),
                node("SRV2", "reports.example.org", "report", "")), catalog);
        assertInstanceOf(ArrayList.class, catalog);
        for (Map<String, Object> map : catalog) {
            assertInstanceOf(HashMap.class, map);
        }
        assertInstanceOf(ArrayList.class, catalog.get(1).get("DATABASES"));
        assertFalse(catalog.get(2).containsKey("DATABASES"), "a node without databases");
    }

    @Test
    void anEmptyCatalogIsTheLocalSystemAlone() throws Exception {
        assertEquals(List.of(node("", "localhost", "", "Local system")), UtilityCollection.getCatalog());
    }

    @Test
    void anUncatalogedEntryIsGone() throws Exception {
        UtilityCollection.catalogTCPIPNode("SRV1", null, "db1.example.org", "41000");
        UtilityCollection.catalogDatabase("PAY", "PAY1", "SRV1", null, null);
        UtilityCollection.unCatalogDatabase("PAY1");
        assertEquals(List.of(node("", "localhost", "", "Local system"),
                node("SRV1", "db1.example.org", "41000", "")), UtilityCollection.getCatalog());
        UtilityCollection.unCatalogNode("SRV1");
        assertEquals(1, UtilityCollection.getCatalog().size());
    }

    // ---- Raw entries ---------------------------------------------------------------

    private static final byte[] NONE = new byte[0];

    private static byte[] ascii(String text) {
        return text.getBytes(StandardCharsets.ISO_8859_1);
    }

    private static byte[] repeat(char c, int count) {
        byte[] bytes = new byte[count];
        Arrays.fill(bytes, (byte) c);
        return bytes;
    }

    @Test
    void rawEntriesComeBackAsRead() throws Exception {
        byte[] fullWidth = StandinControl.rawNodeEntry(ascii("FULLNAME"),
                ascii("thirty bytes of comment, whole"), repeat('h', 255), ascii("service-of-14b"));
        byte[] blanksInside = StandinControl.rawNodeEntry(ascii("TWO"), ascii("  two  words  "),
                ascii("db.example.org"), ascii("41000"));
        byte[] leadingNul = StandinControl.rawNodeEntry(ascii("NUL"), new byte[] {0, 'x', 'y'},
                ascii("host after"), ascii(" 41000"));
        byte[] sameNameAgain = StandinControl.nodeEntry("TWO", "second", "other.example.org", "1");
        byte[] lowerCase = StandinControl.nodeEntry("two", "", "lower.example.org", "2");
        StandinControl.layDownNodeEntries(fullWidth, blanksInside, leadingNul, sameNameAgain, lowerCase);

        StandinControl.layDownDatabaseEntries(
                StandinControl.rawDatabaseEntry(ascii("ALIASFUL"), ascii("DBNAMEFU"),
                        ascii("/srv/my data"), ascii("FULLNAME"), repeat('c', 30)),
                StandinControl.databaseEntry("ON2", "SALES", "/a b", "TWO", "Payroll db"),
                StandinControl.databaseEntry("ONLOWER", "DB3", null, "two", null),
                StandinControl.databaseEntry("CASE", "DB4", null, "Two", null),
                StandinControl.databaseEntry("NOWHERE", "DB5", null, "ZZZ", null),
                StandinControl.rawDatabaseEntry(ascii("BLANKNOD"), ascii("DB6"), NONE, ascii("    "), NONE),
                StandinControl.rawDatabaseEntry(ascii("NULNODE"), ascii("DB7"), NONE,
                        new byte[] {0, 'T', 'W', 'O'}, NONE),
                StandinControl.rawDatabaseEntry(ascii("WORDS"), ascii("DB8 X"), NONE, ascii("TWO ZZ"), NONE));

        assertEquals(List.of(
                node("", "localhost", "", "Local system",
                        database("DB6", "BLANKNOD", "", ""),
                        database("DB7", "NULNODE", "", "")),
                node("FULLNAME", "h".repeat(255), "service-of-14b", "thirty bytes of comment, whole",
                        database("DBNAMEFU", "ALIASFUL", "c".repeat(30), "/srv/my data")),
                node("TWO", "db.example.org", "41000", "  two  words",
                        database("SALES", "ON2", "Payroll db", "/a b"),
                        database("DB8", "WORDS", "", "")),
                node("NUL", "host", "", ""),
                node("TWO", "other.example.org", "1", "second"),
                node("two", "lower.example.org", "2", "",
                        database("DB3", "ONLOWER", "", ""))), UtilityCollection.getCatalog());
    }

    @Test
    void bytesOutsideAsciiBecomeJavaCharacters() throws Exception {
        byte[] utf8 = "caf\u00e9".getBytes(StandardCharsets.UTF_8);
        byte[] latin1 = "caf\u00e9".getBytes(StandardCharsets.ISO_8859_1);
        byte[] fourBytes = "smile \uD83D\uDE00".getBytes(StandardCharsets.UTF_8);
        StandinControl.layDownNodeEntries(StandinControl.rawNodeEntry(ascii("N1"), utf8,
                ascii("h"), ascii("s")));
        StandinControl.layDownDatabaseEntries(
                StandinControl.rawDatabaseEntry(ascii("A1"), ascii("D1"), NONE, ascii("N1"), latin1),
                StandinControl.rawDatabaseEntry(ascii("A2"), ascii("D2"), NONE, ascii("N1"), fourBytes));

        Map<String, Object> n1 = UtilityCollection.getCatalog().get(1);
        assertEquals("caf\u00e9", n1.get("COMMENT"));
        List<?> databases = (List<?>) n1.get("DATABASES");
        assertEquals("caf\u00e9", ((Map<?, ?>) databases.get(0)).get("COMMENT"));
        assertEquals("smile \uD83D\uDE00", ((Map<?, ?>) databases.get(1)).get("COMMENT"));
    }

    @Test
    void scanCountsThatDisagreeChangeNothing() throws Exception {
        UtilityCollection.catalogTCPIPNode("SRV1", null, "db1.example.org", "41000");
        UtilityCollection.catalogDatabase("PAY", "PAY1", "SRV1", null, null);
        List<Map<String, Object>> expected = UtilityCollection.getCatalog();
        StandinControl.setReportedCount(StandinControl.NODE_DIRECTORY, 0);
        StandinControl.setReportedCount(StandinControl.DATABASE_DIRECTORY, 1000);
        assertEquals(expected, UtilityCollection.getCatalog());
    }

    // ---- Failures --------------------------------------------------------------

    @Test
    void anUnreadableNodeDirectoryGives128WithoutAMessage() {
        StandinControl.failNext("clientOpenNodeScan", -1);
        HostConnectionException e = assertThrows(HostConnectionException.class,
                UtilityCollection::getCatalog);
        assertEquals(255, e.getFirstCode());
        assertEquals(128, e.getReasonCode());
        assertNull(e.getMessage());
        assertNull(e.getCause());
        assertEquals(0, StandinControl.callCount("clientOpenDatabaseScan"));
    }

    /** A FIFO would make the client's reader wait for a writer forever. */
    @Test
    void aFifoInPlaceOfTheNodeDirectoryGives128AtOnce() throws Exception {
        Path fifo = freshCatalog.folder().resolve("nodes.vcd");
        assertEquals(0, new ProcessBuilder("mkfifo", fifo.toString()).inheritIO().start().waitFor());
        HostConnectionException e = assertTimeoutPreemptively(Duration.ofSeconds(10),
                () -> assertThrows(HostConnectionException.class, UtilityCollection::getCatalog));
        assertEquals(128, e.getReasonCode());
        assertNull(e.getMessage());
    }

    @Test
    void aFailedScanKeepsWhatWasRead() throws Exception {
        UtilityCollection.catalogTCPIPNode("SRV1", null, "db1.example.org", "41000");
        UtilityCollection.catalogTCPIPNode("SRV2", null, "reports.example.org", "41000");
        StandinControl.failOperation("clientGetNextNode", 7, 2, false, true);
        StandinControl.failNext("clientOpenDatabaseScan", -1);
        List<Map<String, Object>> catalog = UtilityCollection.getCatalog();
        assertEquals(2, catalog.size());
        assertEquals("SRV1", catalog.get(1).get("NODE NAME"));
    }

    // ---- Large catalogs and threads ---------------------------------------------------

    /** Lays down nodes N0000.. with databasesPerNode databases each; gives the expected catalog. */
    private static List<Map<String, Object>> layDownLargeCatalog(int nodes, int databasesPerNode) {
        byte[][] nodeEntries = new byte[nodes][];
        byte[][] databaseEntries = new byte[nodes * databasesPerNode][];
        List<Map<String, Object>> expected = new ArrayList<>();
        expected.add(node("", "localhost", "", "Local system"));
        for (int n = 0; n < nodes; n++) {
            String name = String.format("N%04d", n);
            String host = "host" + n + ".example.org";
            nodeEntries[n] = StandinControl.nodeEntry(name, "node " + n, host, "41000");
            List<Map<String, Object>> databases = new ArrayList<>();
            for (int d = 0; d < databasesPerNode; d++) {
                int i = n * databasesPerNode + d;
                // Interleaved, so that no node's databases come together.
                int slot = d * nodes + n;
                String alias = String.format("A%06d", i);
                databaseEntries[slot] = StandinControl.databaseEntry(alias, "DB" + d, "/d" + i, name, "db " + i);
            }
            for (int d = 0; d < databasesPerNode; d++) {
                int i = n * databasesPerNode + d;
                databases.add(database("DB" + d, String.format("A%06d", i), "db " + i, "/d" + i));
            }
            Map<String, Object> map = node(name, host, "41000", "node " + n);
            if (databasesPerNode > 0) {
                map.put("DATABASES", databases);
            }
            expected.add(map);
        }
        StandinControl.layDownNodeEntries(nodeEntries);
        StandinControl.layDownDatabaseEntries(databaseEntries);
        return expected;
    }

    @Test
    void aCatalogOfFiftyFiveThousandEntriesComesBackWhole() throws Exception {
        List<Map<String, Object>> expected = layDownLargeCatalog(5_000, 10);
        assertEquals(expected, UtilityCollection.getCatalog());
    }

    @Test
    void manyThreadsReadTheCatalogAtOnce() throws Exception {
        List<Map<String, Object>> expected = layDownLargeCatalog(50, 4);
        ExecutorService pool = Executors.newFixedThreadPool(8);
        try {
            List<Callable<List<Map<String, Object>>>> calls = new ArrayList<>();
            for (int i = 0; i < 64; i++) {
                calls.add(UtilityCollection::getCatalog);
            }
            for (Future<List<Map<String, Object>>> result : pool.invokeAll(calls)) {
                assertEquals(expected, result.get());
            }
        } finally {
            pool.shutdown();
        }
    }

    // ---- Expected maps -----------------------------------------------------------

    @SafeVarargs
    private static Map<String, Object> node(String name, String host, String service, String comment,
            Map<String, Object>... databases) {
        Map<String, Object> map = new HashMap<>();
        map.put("NODE NAME", name);
        map.put("HOST NAME", host);
        map.put("SERVICE", service);
        map.put("COMMENT", comment);
        if (databases.length > 0) {
            map.put("DATABASES", List.of(databases));
        }
        return map;
    }

    private static Map<String, Object> database(String name, String alias, String comment, String path) {
        return Map.<String, Object>of("DATABASE NAME", name, "DATABASE ALIAS", alias, "COMMENT", comment, "PATH", path);
    }
}
