// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.e2e;

import static org.junit.jupiter.api.Assertions.assertAll;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.orlix.tavrik.hostconnection.HostConnectionException;
import com.orlix.tavrik.hostconnection.UtilityCollection;
import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Paths;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.concurrent.Callable;
import java.util.concurrent.CyclicBarrier;
import java.util.concurrent.ExecutorService;
import java.util.concurrent.Executors;
import java.util.concurrent.Future;
import java.util.concurrent.TimeUnit;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.extension.RegisterExtension;
import org.junit.jupiter.api.function.Executable;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;
import tarvocat.testing.FreshCatalog;
import vemo.standin.StandinControl;

/**
 * The four maintenance methods through tarvocat and the stand-in client, in a
 * real virtual machine: normal paths, argument errors, the client's refusals
 * and failures with their reason codes and the stand-in's own messages, and
 * many threads at once.
 */
class MaintenanceTest {
    @RegisterExtension
    final FreshCatalog freshCatalog = new FreshCatalog();

    // ---- Normal paths ----------------------------------------------------------

    @Test
    void catalogsAndUncatalogsWhatTheStandinsToolThenLists() throws Exception {
        UtilityCollection.catalogTCPIPNode("SRV1", "main server", "db.example.org", "41000");
        UtilityCollection.catalogDatabase("SALES", "SALES1", "SRV1", null, "sales on srv1");
        UtilityCollection.catalogDatabase("LOCALDB", "LOCAL1", null, "/data", null);

        String listing = vemocat("list", "--tsv");
        assertTrue(listing.contains("node\tSRV1\tdb.example.org\t41000\tmain server"), listing);
        assertTrue(listing.contains("database\tSALES1\tSALES\tSRV1\tremote\t\tsales on srv1"), listing);
        assertTrue(listing.contains("database\tLOCAL1\tLOCALDB\t\tlocal\t/data\t"), listing);

        UtilityCollection.unCatalogDatabase("SALES1");
        UtilityCollection.unCatalogDatabase("LOCAL1");
        UtilityCollection.unCatalogNode("SRV1");
        assertEquals("", vemocat("list", "--tsv"));

        HostConnectionException again = assertThrows(HostConnectionException.class,
                () -> UtilityCollection.unCatalogDatabase("SALES1"));
        expectHostConnection(again, 132, "Error uncataloging database: [E-1027] The system "
                + "database directory holds no alias \"SALES1\".");
    }

    @Test
    void aNullCommentAndOptionalNullsAreAccepted() throws Exception {
        UtilityCollection.catalogTCPIPNode("N1", null, "h", "s");
        UtilityCollection.catalogDatabase("D1", "A1", null, null, null);
        Map<String, Object> node = node(UtilityCollection.getCatalog(), "N1");
        assertEquals("", node.get("COMMENT"));
    }

    @Test
    void textsReachTheClientAsJavaGaveThem() throws Exception {
        // A comment's length check counts its first word only; its record
        // keeps the blanks, and the client takes it as it is.
        UtilityCollection.catalogTCPIPNode("N2", "two words", "h.example.org", "svc");
        assertTrue(vemocat("list", "--tsv").contains("node\tN2\th.example.org\tsvc\ttwo words"));
    }

    // ---- Argument errors ---------------------------------------------------------

    static Stream<Arguments> nullArguments() {
        String nodes = "The nodeName, hostName and service parameters can't be null";
        String databases = "The dbName and dbAlias parameters can't be null";
        return Stream.of(
                Arguments.of(call(() -> UtilityCollection.catalogTCPIPNode(null, "c", "h", "s")), nodes),
                Arguments.of(call(() -> UtilityCollection.catalogTCPIPNode("n", "c", null, "s")), nodes),
                Arguments.of(call(() -> UtilityCollection.catalogTCPIPNode("n", "c", "h", null)), nodes),
                Arguments.of(call(() -> UtilityCollection.unCatalogNode(null)), "The nodeName can't be null"),
                Arguments.of(call(() -> UtilityCollection.catalogDatabase(null, "a", null, null, null)), databases),
                Arguments.of(call(() -> UtilityCollection.catalogDatabase("d", null, "n", "p", "c")), databases),
                Arguments.of(call(() -> UtilityCollection.catalogDatabase(null, null, null, null, null)), databases),
                Arguments.of(call(() -> UtilityCollection.unCatalogDatabase(null)),
                        "The database alias can't be null"));
    }

    @ParameterizedTest
    @MethodSource("nullArguments")
    void aRequiredNullRaisesIllegalArgumentException(Executable call, String message) {
        IllegalArgumentException e = assertThrows(IllegalArgumentException.class, call);
        assertEquals(message, e.getMessage());
        assertEquals(0, StandinControl.callCount("clientGetCurrentContext"));
    }

    static Stream<Arguments> overLongArguments() {
        return Stream.of(
                Arguments.of(call(() -> UtilityCollection.catalogTCPIPNode("NODE12345", null, "h", "s")),
                        "nodeName", 8),
                Arguments.of(call(() -> UtilityCollection.catalogTCPIPNode("N", "c".repeat(31), "h", "s")),
                        "comment", 30),
                Arguments.of(call(() -> UtilityCollection.catalogTCPIPNode("N", null, "h".repeat(256), "s")),
                        "hostName", 255),
                Arguments.of(call(() -> UtilityCollection.catalogTCPIPNode("N", null, "h", "s".repeat(15))),
                        "service", 14),
                Arguments.of(call(() -> UtilityCollection.catalogTCPIPNode("NODE12345", "c".repeat(31),
                        "h".repeat(256), "s".repeat(15))), "nodeName", 8),
                // Five characters of two bytes each are ten bytes.
                Arguments.of(call(() -> UtilityCollection.unCatalogNode("\u00e9\u00e9\u00e9\u00e9\u00e9")),
                        "nodeName", 8));
    }

    @ParameterizedTest
    @MethodSource("overLongArguments")
    void anOverLongArgumentRaisesIllegalArgumentExceptionAndReachesNoDirectory(Executable call,
            String parameter, int limit) {
        IllegalArgumentException e = assertThrows(IllegalArgumentException.class, call);
        assertEquals("The length of parameter " + parameter + " can't exceed " + limit
                + " characters", e.getMessage());
        assertEquals(0, StandinControl.callCount("clientCatalogNode"));
        assertEquals(0, StandinControl.callCount("clientUncatalogNode"));
    }

    // ---- The client's refusals and failures ----------------------------------------

    @Test
    void theClientsRefusalsCarryTheReasonCodeAndTheClientsMessage() throws Exception {
        UtilityCollection.catalogTCPIPNode("DUP", null, "h", "s");
        UtilityCollection.catalogDatabase("DB", "DUPALIAS", null, null, null);
        assertAll(
                () -> expectHostConnection(assertThrows(HostConnectionException.class,
                        () -> UtilityCollection.catalogTCPIPNode("DUP", null, "h", "s")), 129,
                        "Error cataloging node: [E-1016] The node directory already holds the node \"DUP\"."),
                () -> expectHostConnection(assertThrows(HostConnectionException.class,
                        () -> UtilityCollection.unCatalogNode("NONE")), 130,
                        "Error uncataloging node: [E-1017] The node directory holds no node \"NONE\"."),
                () -> expectHostConnection(assertThrows(HostConnectionException.class,
                        () -> UtilityCollection.catalogDatabase("DB", "DUPALIAS", null, null, null)), 131,
                        "Error cataloging database: [E-1026] The system database directory already "
                                + "holds the alias \"DUPALIAS\"."),
                () -> expectHostConnection(assertThrows(HostConnectionException.class,
                        () -> UtilityCollection.unCatalogDatabase("NONE")), 132,
                        "Error uncataloging database: [E-1027] The system database directory holds "
                                + "no alias \"NONE\"."));
    }

    @Test
    void namesTheClientRefusesAreNotRefusedHere() {
        // No length check for databases: the client's own rule answers, as 131.
        HostConnectionException e = assertThrows(HostConnectionException.class,
                () -> UtilityCollection.catalogDatabase("MUCHTOOLONGNAME", "A", null, null, null));
        assertEquals(131, e.getReasonCode());
        assertTrue(e.getMessage().startsWith("Error cataloging database: [E-1020]"), e.getMessage());
    }

    static Stream<Arguments> clientFailures() {
        return Stream.of(
                Arguments.of("clientCatalogNode", call(() -> UtilityCollection.catalogTCPIPNode("N", null, "h", "s")),
                        129, "Error cataloging node: "),
                Arguments.of("clientUncatalogNode", call(() -> UtilityCollection.unCatalogNode("N")),
                        130, "Error uncataloging node: "),
                Arguments.of("clientCatalogDatabase", call(() -> UtilityCollection.catalogDatabase("D", "A", null, null, null)),
                        131, "Error cataloging database: "),
                Arguments.of("clientUncatalogDatabase", call(() -> UtilityCollection.unCatalogDatabase("A")),
                        132, "Error uncataloging database: "));
    }

    @ParameterizedTest
    @MethodSource("clientFailures")
    void aClientFailureOfEitherSignIsReportedWithTheWholeMessage(String operation, Executable call,
            int reasonCode, String prefix) {
        for (int errorCode : new int[] {-1044, 1044}) {
            StandinControl.failNext(operation, errorCode);
            StandinControl.setMessageLength(StandinControl.LONGEST_MESSAGE);
            HostConnectionException e = assertThrows(HostConnectionException.class, call);
            assertEquals(reasonCode, e.getReasonCode());
            assertTrue(e.getMessage().startsWith(prefix), e.getMessage());
            assertEquals(prefix.length() + StandinControl.LONGEST_MESSAGE, e.getMessage().length());
        }
    }

    @Test
    void messageBytesThatAreNotModifiedUtf8ArriveAsCharacters() {
        StandinControl.failNext("clientUncatalogDatabase", -1);
        // E9 alone, C3 A9, and a 4-byte sequence (U+1F600).
        StandinControl.setMessageText(new byte[] {'a', (byte) 0xE9, (byte) 0xC3, (byte) 0xA9,
                (byte) 0xF0, (byte) 0x9F, (byte) 0x98, (byte) 0x80, 'z'});
        HostConnectionException e = assertThrows(HostConnectionException.class,
                () -> UtilityCollection.unCatalogDatabase("A"));
        assertEquals("Error uncataloging database: a\u00e9\u00e9\uD83D\uDE00z", e.getMessage());
    }

    static Stream<Arguments> contextFailures() {
        return Stream.of(
                Arguments.of("clientGetCurrentContext", "Wasn't able to query thread context"),
                Arguments.of("clientBeginContext", "Wasn't able to create thread context"),
                Arguments.of("clientEndContext", "Wasn't able to release thread context"));
    }

    // A context whose end fails stays the current context of its thread, so
    // those calls run on threads of their own.
    @ParameterizedTest
    @MethodSource("contextFailures")
    void aContextThatCannotBeHadRaises133(String operation, String message) throws Exception {
        StandinControl.failNext(operation, -1001);
        Throwable e = onAThreadOfItsOwn(
                () -> UtilityCollection.catalogDatabase("D", "A", null, null, null));
        expectHostConnection((HostConnectionException) e, 133, message);
        freshCatalog.leavesContextsOnPurpose(operation.equals("clientEndContext") ? 1 : 0);
    }

    @Test
    void anEarlierExceptionWinsOverAFailedEnd() throws Exception {
        StandinControl.failAlways("clientEndContext", -1001);
        Throwable length = onAThreadOfItsOwn(() -> UtilityCollection.unCatalogNode("NODE12345"));
        assertEquals(IllegalArgumentException.class, length.getClass());
        assertEquals("The length of parameter nodeName can't exceed 8 characters", length.getMessage());
        Throwable refusal = onAThreadOfItsOwn(() -> UtilityCollection.unCatalogDatabase("NONE"));
        assertEquals(132, ((HostConnectionException) refusal).getReasonCode());
        freshCatalog.leavesContextsOnPurpose(2);
    }

    // ---- Threads -----------------------------------------------------------------

    @Test
    void sixteenThreadsAtOnceEachGetTheirOwnResults() throws Exception {
        final int threads = 16;
        CyclicBarrier start = new CyclicBarrier(threads);
        ExecutorService pool = Executors.newFixedThreadPool(threads);
        try {
            List<Future<Void>> results = new ArrayList<>();
            for (int t = 0; t < threads; t++) {
                final int id = t;
                Callable<Void> work = () -> {
                    String node = String.format("T%02dN", id);
                    String alias = String.format("T%02dA", id);
                    start.await();
                    for (int round = 0; round < 5; round++) {
                        UtilityCollection.catalogTCPIPNode(node, "thread " + id, "h" + id, "s" + id);
                        UtilityCollection.catalogDatabase("DB" + id, alias, node, null, null);
                        List<Map<String, Object>> catalog = UtilityCollection.getCatalog();
                        Map<String, Object> mine = node(catalog, node);
                        assertEquals("h" + id, mine.get("HOST NAME"));
                        assertEquals("s" + id, mine.get("SERVICE"));
                        List<?> databases = (List<?>) mine.get("DATABASES");
                        assertEquals(1, databases.size());
                        assertEquals(alias, ((Map<?, ?>) databases.get(0)).get("DATABASE ALIAS"));
                        HostConnectionException duplicate = assertThrows(HostConnectionException.class,
                                () -> UtilityCollection.catalogDatabase("DB", alias, null, null, null));
                        assertEquals(131, duplicate.getReasonCode());
                        assertTrue(duplicate.getMessage().contains("\"" + alias + "\""));
                        UtilityCollection.unCatalogDatabase(alias);
                        UtilityCollection.unCatalogNode(node);
                        HostConnectionException gone = assertThrows(HostConnectionException.class,
                                () -> UtilityCollection.unCatalogNode(node));
                        assertEquals("Error uncataloging node: [E-1017] The node directory holds no "
                                + "node \"" + node + "\".", gone.getMessage());
                    }
                    return null;
                };
                results.add(pool.submit(work));
            }
            for (Future<Void> result : results) {
                result.get(60, TimeUnit.SECONDS);
            }
        } finally {
            pool.shutdownNow();
        }
        assertEquals(1, UtilityCollection.getCatalog().size());
    }

    // ---- Helpers -----------------------------------------------------------------

    private static Executable call(Executable executable) {
        return executable;
    }

    /** What call throws when it runs on a new thread (it must throw). */
    private static Throwable onAThreadOfItsOwn(Executable call) throws InterruptedException {
        Throwable[] thrown = new Throwable[1];
        Thread thread = new Thread(() -> {
            try {
                call.execute();
            } catch (Throwable t) {
                thrown[0] = t;
            }
        });
        thread.start();
        thread.join();
        if (thrown[0] == null) {
            throw new AssertionError("the call threw nothing");
        }
        return thrown[0];
    }

    private static void expectHostConnection(HostConnectionException e, int reasonCode, String message) {
        assertEquals(255, e.getFirstCode());
        assertEquals(reasonCode, e.getReasonCode());
        assertEquals(message, e.getMessage());
        assertNull(e.getCause());
    }

    private static Map<String, Object> node(List<Map<String, Object>> catalog, String name) {
        return catalog.stream().filter(n -> name.equals(n.get("NODE NAME"))).findFirst()
                .orElseThrow(() -> new AssertionError("no node " + name + " in " + catalog));
    }

    /** Runs the stand-in's own tool on the catalog folder of this test. */
    private String vemocat(String... arguments) throws IOException, InterruptedException {
        List<String> command = new ArrayList<>();
        command.add(Paths.get(System.getProperty("tarvocat.test.bindir"), "vemocat").toString());
        command.add("--catalog-dir");
        command.add(freshCatalog.folder().toString());
        command.addAll(List.of(arguments));
        Process process = new ProcessBuilder(command).redirectErrorStream(true).start();
        String output = new String(process.getInputStream().readAllBytes(), StandardCharsets.UTF_8);
        assertEquals(0, process.waitFor(), output);
        return output;
    }
}
