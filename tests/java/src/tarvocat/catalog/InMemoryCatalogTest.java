// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog;

import static org.junit.jupiter.api.Assertions.assertAll;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertInstanceOf;
import static org.junit.jupiter.api.Assertions.assertSame;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.lang.reflect.InvocationTargetException;
import java.net.URL;
import java.net.URLClassLoader;
import java.nio.file.Path;
import java.util.List;
import java.util.Optional;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import tarvocat.catalog.testing.ClientCall;
import tarvocat.catalog.testing.InMemoryCatalog;
import tarvocat.catalog.testing.Operation;

/**
 * What the in-memory catalog has beyond the contract: its record of the
 * calls, its scripting of failures by number and by predicate with a chosen
 * message, a catalog laid down with what a read does not show, and that it
 * needs neither the native library nor the host classes.
 */
class InMemoryCatalogTest {
    private static final Node DEMO = Node.builder().name("DEMO").host("db.example.com").service("41000").build();
    private static final Database SALES = Database.builder().name("SALES").alias("S1").onNode("DEMO").build();

    @Test
    void itRecordsEveryCallThatReachedTheClientInOrderFailedOrNot() throws Exception {
        InMemoryCatalog catalog = InMemoryCatalog.empty();
        catalog.add(DEMO);
        catalog.add(SALES);
        assertThrows(CatalogException.class, () -> catalog.add(DEMO));
        assertThrows(TextTooLongException.class, () -> catalog.removeNode("NINECHARS"));
        assertThrows(NullPointerException.class, () -> catalog.removeDatabase(null));
        catalog.read();
        catalog.removeDatabase("S1");
        catalog.removeNode("DEMO");
        assertEquals(List.of(ClientCall.add(DEMO), ClientCall.add(SALES), ClientCall.add(DEMO), ClientCall.read(),
                ClientCall.removeDatabase("S1"), ClientCall.removeNode("DEMO")), catalog.calls(),
                "the library refused two of the calls before they reached the client");
        assertAll(
                () -> assertEquals("add(Node[name=DEMO, host=db.example.com, service=41000, comment=])",
                        catalog.calls().get(0).toString()),
                () -> assertEquals(Optional.of(SALES), catalog.calls().get(1).database()),
                () -> assertEquals("S1", catalog.calls().get(4).key()),
                () -> assertEquals("", catalog.calls().get(3).key()));
    }

    @Test
    void aPredicateScriptsTheCallsItTakesByTheirNumber() throws Exception {
        InMemoryCatalog catalog = InMemoryCatalog.builder().node(DEMO).build();
        catalog.onCall(call -> call.operation() == Operation.ADD_DATABASE && call.key().equals("S2"), 2).refuse();
        Database s2 = SALES.toBuilder().alias("S2").build();
        catalog.add(s2);
        catalog.add(SALES);
        catalog.removeDatabase("S2");
        CatalogException second = assertThrows(CatalogException.class, () -> catalog.add(s2));
        assertEquals(ReasonCode.DATABASE_NOT_CATALOGED, second.reason());
        catalog.add(s2);
        assertEquals(List.of("S1", "S2"), catalog.read().databases().stream().map(Database::alias).toList());
    }

    @Test
    void aRefusalCarriesTheReasonAndTheClientMessageThatTheTestChose() throws Exception {
        InMemoryCatalog catalog = InMemoryCatalog.builder().node(DEMO).build();
        catalog.onEveryCall(call -> call.key().equals("DEMO"))
                .refuse(ReasonCode.NODE_NOT_UNCATALOGED, "[X-0003] The node is held by another program.");
        CatalogException refused = assertThrows(CatalogException.class, () -> catalog.removeNode("DEMO"));
        assertAll(
                () -> assertEquals(Optional.of("[X-0003] The node is held by another program."),
                        refused.clientMessage()),
                () -> assertEquals("Could not uncatalog node DEMO: the client refused to uncatalog the node, or failed"
                        + " (reason code 130): [X-0003] The node is held by another program.", refused.getMessage()));
        PlanFailure change = assertThrows(PlanFailure.class,
                () -> catalog.change(DEMO.toBuilder().host("h2").build()));
        assertEquals(refused.clientMessage(), change.clientMessage(), "through a plan too");
        assertThrows(IllegalArgumentException.class,
                () -> catalog.onCall(Operation.READ, 1).refuse(ReasonCode.CATALOG_UNREADABLE, "no message at 128"));
    }

    @Test
    void everyCallFromOneOnFailsUntilTheScriptsAreCleared() throws Exception {
        InMemoryCatalog catalog = InMemoryCatalog.empty();
        catalog.onEveryCall(Operation.READ).refuse(ReasonCode.THREAD_CONTEXT);
        for (int i = 0; i < 3; i++) {
            CatalogException failure = assertThrows(CatalogException.class, catalog::read);
            assertEquals(ReasonCode.THREAD_CONTEXT, failure.reason());
            assertEquals("Could not read the catalog: the thread's client context could not be queried, created"
                    + " or released (reason code 133): Wasn't able to create thread context", failure.getMessage());
        }
        catalog.clearScripts();
        assertEquals(List.of(), catalog.read().nodes());
    }

    @Test
    void aCallRaisesWhatTheTestHandsItAndChangesNothing() throws Exception {
        InMemoryCatalog catalog = InMemoryCatalog.empty();
        IllegalStateException boom = new IllegalStateException("boom");
        catalog.onCall(Operation.ADD_NODE, 1).raise(boom);
        catalog.onCall(Operation.ADD_NODE, 2).raise(new OutOfMemoryError("no room"));
        assertSame(boom, assertThrows(IllegalStateException.class, () -> catalog.add(DEMO)));
        assertThrows(OutOfMemoryError.class, () -> catalog.add(DEMO));
        catalog.add(DEMO);
        assertEquals(List.of("DEMO"), catalog.read().nodes().stream().map(Node::name).toList());
    }

    @Test
    void callsThatTheLibraryRefusesAreNeitherRecordedNorFailed() throws Exception {
        InMemoryCatalog catalog = InMemoryCatalog.empty();
        catalog.onCall(Operation.REMOVE_NODE, 1).refuse();
        assertThrows(TextTooLongException.class, () -> catalog.removeNode("NINECHARS"));
        assertEquals(List.of(), catalog.calls());
        CatalogException scripted = assertThrows(CatalogException.class, () -> catalog.removeNode("DEMO"));
        assertEquals("[T-0001] The in-memory catalog failed the call (REMOVE_NODE), as the test asked.",
                scripted.clientMessage().orElseThrow());
        assertThrows(IllegalArgumentException.class, () -> catalog.onCall(Operation.ADD_NODE, 0));
    }

    @Test
    void itIsLaidDownWithWhatAReadDoesNotShow() throws Exception {
        Database ghost = Database.builder().name("OLD").alias("OLD").onNode("GONE").build();
        InMemoryCatalog catalog = InMemoryCatalog.builder().localSystemHost("db-host").node(DEMO).database(SALES)
                .database(ghost).build();
        assertAll(
                () -> assertEquals(List.of(SALES), catalog.read().databases(), "no read shows a database on GONE"),
                () -> assertEquals("db-host", catalog.read().localSystem().host()),
                () -> assertEquals(List.of(ClientCall.read(), ClientCall.read()), catalog.calls(),
                        "laying down makes no call"));
        CatalogException taken = assertThrows(CatalogException.class, () -> catalog.add(ghost));
        assertTrue(taken.getMessage().contains("already holds the alias \"OLD\""), taken.getMessage());
        catalog.add(Node.builder().name("GONE").host("g.example.com").service("1").build());
        assertEquals(List.of(ghost), catalog.read().databasesOn("GONE"));

        Catalog contents = Catalog.builder().localSystemHost("db-host").node(DEMO).database(SALES).build();
        assertEquals(contents, InMemoryCatalog.of(contents).read());
        IllegalArgumentException refused = assertThrows(IllegalArgumentException.class,
                () -> InMemoryCatalog.builder().node(DEMO.toBuilder().name("BAD NAME").build()).build());
        assertInstanceOf(CatalogException.class, refused.getCause());
    }

    @Test
    void itNeedsNeitherTheNativeLibraryNorTheHostClasses() throws Exception {
        URL[] jars = Stream.of(System.getProperty("java.class.path").split(":"))
                .filter(entry -> entry.contains("tarvocat-catalog-api") || entry.contains("tarvocat-catalog-testing"))
                .map(entry -> {
                    try {
                        return Path.of(entry).toUri().toURL();
                    } catch (java.net.MalformedURLException e) {
                        throw new IllegalStateException(e);
                    }
                }).toArray(URL[]::new);
        assertEquals(2, jars.length, "the API and testing jars on the class path");
        try (URLClassLoader alone = new URLClassLoader(jars, ClassLoader.getPlatformClassLoader())) {
            Class<?> inMemory = alone.loadClass("tarvocat.catalog.testing.InMemoryCatalog");
            Class<?> operation = alone.loadClass("tarvocat.catalog.testing.Operation");
            Object catalog = inMemory.getMethod("empty").invoke(null);
            Object scripted = inMemory.getMethod("onCall", operation, long.class)
                    .invoke(catalog, operation.getField("READ").get(null), 2L);
            scripted.getClass().getMethod("refuse").invoke(scripted);
            Object read = inMemory.getMethod("read").invoke(catalog);
            assertTrue(read.toString().startsWith("Catalog[localSystem=LocalSystem["), read.toString());
            InvocationTargetException refusal = assertThrows(InvocationTargetException.class,
                    () -> inMemory.getMethod("read").invoke(catalog));
            assertEquals("tarvocat.catalog.CatalogException", refusal.getCause().getClass().getName());
            assertThrows(ClassNotFoundException.class,
                    () -> alone.loadClass("com.orlix.tavrik.hostconnection.UtilityCollection"));
        }
    }
}
