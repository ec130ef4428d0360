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
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import tarvocat.catalog.testing.InMemoryCatalog;
import tarvocat.catalog.testing.Operation;

/**
 * What the in-memory catalog has beyond the contract: its scripting of
 * failures, its call counts, a catalog made with contents, and that it needs
 * neither the native library nor the host classes.
 */
class InMemoryCatalogTest {
    private static final NodeEntry DEMO = NodeEntry.builder().name("DEMO").host("db.example.com").service("41000")
            .build();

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
        assertEquals(4, catalog.callCount(Operation.READ));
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
    void callsThatTheLibraryRefusesAreNeitherCountedNorFailed() throws Exception {
        InMemoryCatalog catalog = InMemoryCatalog.empty();
        catalog.onCall(Operation.REMOVE_NODE, 1).refuse();
        assertThrows(TextTooLongException.class, () -> catalog.removeNode("NINECHARS"));
        assertThrows(IllegalArgumentException.class, () -> catalog.removeNode(null));
        assertEquals(0, catalog.callCount(Operation.REMOVE_NODE));
        CatalogException scripted = assertThrows(CatalogException.class, () -> catalog.removeNode("DEMO"));
        assertEquals("[T-0001] The in-memory catalog failed the call (REMOVE_NODE), as the test asked.",
                scripted.clientMessage().orElseThrow());
    }

    @Test
    void scriptsThatCannotComeAreRefused() {
        InMemoryCatalog catalog = InMemoryCatalog.empty();
        assertThrows(IllegalArgumentException.class, () -> catalog.onCall(Operation.ADD_NODE, 0));
        assertThrows(IllegalArgumentException.class, () -> catalog.onCall(Operation.READ, 1).landThenRefuse());
    }

    @Test
    void aCatalogMadeWithContentsHoldsThemUnderTheClientsRules() throws Exception {
        Catalog contents = Catalog.builder().localSystemHost("db-host").node(DEMO)
                .database(DatabaseEntry.builder().name("DEMODB").alias("DEMODB").onNode("DEMO").build())
                .database(DatabaseEntry.builder().name("LOCALDB").alias("LOCAL").build())
                .build();
        InMemoryCatalog catalog = InMemoryCatalog.of(contents);
        assertAll(
                () -> assertEquals(contents, catalog.read()),
                () -> assertEquals("db-host", catalog.read().localSystem().host()),
                () -> assertEquals(0, catalog.callCount(Operation.ADD_NODE)));
        IllegalArgumentException refused = assertThrows(IllegalArgumentException.class, () -> InMemoryCatalog.of(
                Catalog.builder().node(DEMO.toBuilder().name("BAD NAME").build()).build()));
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
