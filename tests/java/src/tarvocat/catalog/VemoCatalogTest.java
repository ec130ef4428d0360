package tarvocat.catalog;

import static org.junit.jupiter.api.Assertions.assertAll;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertInstanceOf;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.example.catalog.CatalogExample;
import com.orlix.tavrik.hostconnection.HostConnectionException;
import com.orlix.tavrik.hostconnection.UtilityCollection;
import java.io.ByteArrayOutputStream;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;
import java.util.List;
import java.util.Map;
import java.util.Optional;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.extension.RegisterExtension;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;
import tarvocat.testing.FreshCatalog;
import vemo.standin.StandinControl;

/**
 * The catalog API through UtilityCollection, tarvocat and the stand-in client:
 * the typed read, the changes by named fields, and each failure as the API's
 * exception with its reason, its message in words and the client's message.
 */
class VemoCatalogTest {
    @RegisterExtension
    final FreshCatalog freshCatalog = new FreshCatalog();

    private static final NodeEntry DEMO = NodeEntry.builder()
            .service("41000").comment("Sample node").host("db.example.com").name("DEMO").build();

    @Test
    void namedFieldsReachTheirPlacesWhateverTheOrderTheyAreSetIn() throws Exception {
        VemoCatalog.add(DEMO);
        Map<String, Object> raw = UtilityCollection.getCatalog().get(1);
        assertAll(
                () -> assertEquals("DEMO", raw.get("NODE NAME")),
                () -> assertEquals("db.example.com", raw.get("HOST NAME")),
                () -> assertEquals("41000", raw.get("SERVICE")),
                () -> assertEquals("Sample node", raw.get("COMMENT")));
    }

    @Test
    void theLocalSystemCarriesTheTextsOfTheFirstMapOfTheRawRead() throws Exception {
        Map<String, Object> raw = UtilityCollection.getCatalog().get(0);
        LocalSystem local = VemoCatalog.read().localSystem();
        assertEquals(List.of(raw.get("NODE NAME"), raw.get("HOST NAME"), raw.get("SERVICE"), raw.get("COMMENT")),
                List.of(local.name(), local.host(), local.service(), local.comment()));
    }

    @Test
    void readsTheLocalSystemApartAndNodesAndDatabasesInTheClientsOrder() throws Exception {
        VemoCatalog.add(NodeEntry.builder().name("ZETA").host("zeta.example.com").service("41001").build());
        VemoCatalog.add(DEMO);
        VemoCatalog.add(DatabaseEntry.builder().name("SALES").alias("SALES2").onNode("DEMO").build());
        VemoCatalog.add(DatabaseEntry.builder().name("SALES").alias("SALES1").onNode("DEMO")
                .comment("first").build());
        VemoCatalog.add(DatabaseEntry.builder().name("LOCALDB").alias("LOCAL").path("/data/x").build());

        Catalog catalog = VemoCatalog.read();
        assertEquals(List.of(new Database("LOCALDB", "LOCAL", Optional.empty(), "/data/x", "")),
                catalog.localSystem().databases());
        assertEquals(List.of("ZETA", "DEMO"), catalog.nodes().stream().map(Node::name).toList());
        Node demo = catalog.node("DEMO").orElseThrow();
        assertEquals(new Node("DEMO", "db.example.com", "41000", "Sample node", List.of(
                new Database("SALES", "SALES2", Optional.of("DEMO"), "", ""),
                new Database("SALES", "SALES1", Optional.of("DEMO"), "", "first"))), demo);
        assertEquals(List.of("LOCAL", "SALES2", "SALES1"),
                catalog.databases().stream().map(Database::alias).toList());
        assertTrue(catalog.database("LOCAL").orElseThrow().isLocal());
        assertEquals(Optional.empty(), catalog.node("NOSUCH"));
        assertEquals(Optional.empty(), catalog.database("NOSUCH"));
        assertThrows(UnsupportedOperationException.class, () -> catalog.nodes().clear());
        assertThrows(UnsupportedOperationException.class, () -> demo.databases().clear());
    }

    @Test
    void entriesReadBackCatalogTheSameEntriesAgain() throws Exception {
        VemoCatalog.add(DEMO);
        VemoCatalog.add(DatabaseEntry.builder().name("DEMODB").alias("DEMODB").onNode("DEMO")
                .comment("Sample").build());
        Catalog before = VemoCatalog.read();
        VemoCatalog.removeDatabase("DEMODB");
        VemoCatalog.removeNode("DEMO");
        VemoCatalog.add(before.node("DEMO").orElseThrow().toEntry());
        VemoCatalog.add(before.database("DEMODB").orElseThrow().toEntry());
        assertEquals(before, VemoCatalog.read());
    }

    @Test
    void buildersRefuseWhatWouldBeCatalogedWrong() {
        assertThrows(IllegalStateException.class, () -> NodeEntry.builder().name("DEMO").host("h").build());
        assertThrows(IllegalStateException.class, () -> DatabaseEntry.builder().name("DB").build());
        // The library catalogs a database whose node is empty or begins with a blank locally.
        for (String node : List.of("", " DEMO")) {
            assertThrows(IllegalArgumentException.class, () -> DatabaseEntry.builder().onNode(node));
        }
    }

    @Test
    void aFieldOverItsLimitIsRefusedAndChangesNothing() throws Exception {
        NodeEntry tooLong = NodeEntry.builder().name("NINECHARS").host("h").service("1").build();
        IllegalArgumentException refusal =
                assertThrows(IllegalArgumentException.class, () -> VemoCatalog.add(tooLong));
        assertTrue(refusal.getMessage().contains("nodeName"), refusal.getMessage());
        assertEquals(List.of(), VemoCatalog.read().nodes());
    }

    static Stream<Arguments> failures() {
        NodeEntry node = DEMO;
        DatabaseEntry database = DatabaseEntry.builder().name("DEMODB").alias("DEMODB").build();
        return Stream.of(
                Arguments.of("a second node of a name", (Change) () -> {
                    VemoCatalog.add(node);
                    VemoCatalog.add(node);
                }, ReasonCode.NODE_NOT_CATALOGED, "Could not catalog node DEMO: ", true),
                Arguments.of("uncataloging a node not there", (Change) () -> VemoCatalog.removeNode("DEMO"),
                        ReasonCode.NODE_NOT_UNCATALOGED, "Could not uncatalog node DEMO: ", true),
                Arguments.of("a second database of an alias", (Change) () -> {
                    VemoCatalog.add(database);
                    VemoCatalog.add(database);
                }, ReasonCode.DATABASE_NOT_CATALOGED,
                        "Could not catalog database DEMODB on the local system: ", true),
                Arguments.of("uncataloging a database not there",
                        (Change) () -> VemoCatalog.removeDatabase("DEMODB"),
                        ReasonCode.DATABASE_NOT_UNCATALOGED, "Could not uncatalog database DEMODB: ", true),
                Arguments.of("a node directory that does not open", (Change) () -> {
                    StandinControl.failNext("clientOpenNodeScan", -1);
                    VemoCatalog.read();
                }, ReasonCode.CATALOG_UNREADABLE, "Could not read the catalog: the catalog could not be read",
                        false),
                Arguments.of("no client context for the call", (Change) () -> {
                    StandinControl.failNext("clientBeginContext", -1001);
                    VemoCatalog.read();
                }, ReasonCode.THREAD_CONTEXT, "Could not read the catalog: the thread's client context", false));
    }

    @FunctionalInterface
    interface Change {
        void run() throws CatalogException;
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("failures")
    void failuresSayWhatFailedWithTheReasonAndTheClientsMessageApart(String what, Change change,
            ReasonCode reason, String messageStart, boolean fromClient) {
        CatalogException failure = assertThrows(CatalogException.class, change::run);
        HostConnectionException cause = assertInstanceOf(HostConnectionException.class, failure.getCause());
        assertAll(
                () -> assertEquals(reason, failure.reason()),
                () -> assertEquals(cause.getReasonCode(), failure.rawReasonCode()),
                () -> assertTrue(failure.getMessage().startsWith(messageStart), failure.getMessage()),
                () -> assertTrue(failure.getMessage().contains("(reason code " + reason.code() + ")"),
                        failure.getMessage()),
                () -> assertEquals(fromClient, failure.clientMessage().isPresent()),
                () -> failure.clientMessage().ifPresent(client -> {
                    assertTrue(cause.getMessage().endsWith(": " + client), cause.getMessage());
                    assertTrue(failure.getMessage().endsWith(client), failure.getMessage());
                }));
    }

    @Test
    void anUnknownReasonCodeKeepsItsValue() {
        CatalogException failure = new CatalogException("read the catalog",
                new HostConnectionException(null, 255, 140, "Something new"));
        assertEquals(ReasonCode.UNKNOWN, failure.reason());
        assertEquals(140, failure.rawReasonCode());
        assertEquals("Could not read the catalog: a reason code that this version does not know"
                + " (reason code 140): Something new", failure.getMessage());
    }

    @Test
    void theHostExceptionSaysWhat128MeansAndNamesItsCodes() {
        assertEquals("com.orlix.tavrik.hostconnection.HostConnectionException [255, 128]: the catalog could"
                + " not be read (the node directory did not open)", new HostConnectionException(null,
                HostConnectionException.FIRST_CODE, HostConnectionException.CATALOG_UNREADABLE).toString());
        assertEquals(List.of(128, 129, 130, 131, 132, 133), List.of(HostConnectionException.CATALOG_UNREADABLE,
                HostConnectionException.NODE_NOT_CATALOGED, HostConnectionException.NODE_NOT_UNCATALOGED,
                HostConnectionException.DATABASE_NOT_CATALOGED, HostConnectionException.DATABASE_NOT_UNCATALOGED,
                HostConnectionException.THREAD_CONTEXT));
        for (ReasonCode reason : ReasonCode.values()) {
            assertEquals(reason, ReasonCode.of(reason.code()));
        }
    }

    @Test
    void thePackageDocumentationsExampleRuns() {
        PrintStream standardOutput = System.out;
        ByteArrayOutputStream printed = new ByteArrayOutputStream();
        System.setOut(new PrintStream(printed, true, StandardCharsets.UTF_8));
        try {
            CatalogExample.main(new String[0]);
        } finally {
            System.setOut(standardOutput);
        }
        assertEquals("DEMO on db.example.com:41000 with 1 database(s)\n", printed.toString(StandardCharsets.UTF_8));
    }
}
