// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog;

import static org.junit.jupiter.api.Assertions.assertAll;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertInstanceOf;
import static org.junit.jupiter.api.Assertions.assertNull;
import static org.junit.jupiter.api.Assertions.assertSame;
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
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.extension.RegisterExtension;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;
import tarvocat.testing.FreshCatalog;
import vemo.standin.StandinControl;

/**
 * What is the native client's alone (the contract of every client is in
 * CatalogContract): the typed read against the library's raw
 * collections, the entries' limits against the library's own checks, the
 * failures of the client context, and the host exception kept as the cause.
 */
class VemoCatalogTest {
    @RegisterExtension
    final FreshCatalog freshCatalog = new FreshCatalog();

    /** The native client, which a test run always has. */
    private static final CatalogClient CLIENT = NativeClient.INSTANCE;

    @Test
    void theTypedReadCarriesTheTextsOfTheRawCollections() throws Exception {
        CLIENT.add(Node.builder().service("41000").comment("Sample node").host("db.example.com").name("DEMO")
                .build());
        List<Map<String, Object>> raw = UtilityCollection.getCatalog();
        Catalog catalog = CLIENT.read();
        LocalSystem local = catalog.localSystem();
        Node demo = catalog.nodes().get(0);
        assertAll(
                () -> assertEquals(List.of(raw.get(0).get("NODE NAME"), raw.get(0).get("HOST NAME"),
                        raw.get(0).get("SERVICE"), raw.get(0).get("COMMENT")),
                        List.of(local.name(), local.host(), local.service(), local.comment())),
                () -> assertEquals(Catalog.builder().build().localSystem(), local),
                () -> assertEquals(List.of("DEMO", "db.example.com", "41000", "Sample node"),
                        List.of(raw.get(1).get("NODE NAME"), raw.get(1).get("HOST NAME"), raw.get(1).get("SERVICE"),
                                raw.get(1).get("COMMENT"))),
                () -> assertEquals(List.of("DEMO", "db.example.com", "41000", "Sample node"),
                        List.of(demo.name(), demo.host(), demo.service(), demo.comment())));
    }

    static Stream<Arguments> limits() {
        String blanks = " ".repeat(10);
        return Stream.of(
                Arguments.of("a name of 8 bytes", "ABCDEFGH", "", "h", "1", null, 0),
                Arguments.of("a name of 9 bytes", "ABCDEFGHI", "", "h", "1", TextLimit.NODE_NAME, 9),
                Arguments.of("trailing blanks do not count", "DEMO" + blanks, "", "h" + blanks, "1" + blanks, null, 0),
                Arguments.of("a blank inside counts", "AB CDEFGH", "", "h", "1", TextLimit.NODE_NAME, 9),
                Arguments.of("five two-byte characters", "\u00fc".repeat(5), "", "h", "1", TextLimit.NODE_NAME, 10),
                Arguments.of("a comment whose first word has 31 bytes", "DEMO", "c".repeat(31), "h", "1",
                        TextLimit.COMMENT, 31),
                Arguments.of("a long comment whose first word fits", "DEMO", "c " + "c".repeat(40), "h", "1", null, 0),
                Arguments.of("a host of 256 bytes", "DEMO", "", "h".repeat(256), "1", TextLimit.HOST, 256),
                Arguments.of("a service of 15 bytes", "DEMO", "", "h", "1".repeat(15), TextLimit.SERVICE, 15),
                Arguments.of("the first over its limit counts", "ABCDEFGHI", "", "h", "1".repeat(15),
                        TextLimit.NODE_NAME, 9));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("limits")
    void anEntryRefusesWhatTheLibraryRefusesWithTheLibrarysMessage(String what, String name, String comment,
            String host, String service, TextLimit limit, int length) {
        Node.Builder entry = Node.builder().name(name).comment(comment).host(host).service(service);
        if (limit == null) {
            entry.build();
            try {
                UtilityCollection.catalogTCPIPNode(name, comment, host, service);
            } catch (HostConnectionException clientRefusal) {
                // The library let the texts through; what the client makes of them is another matter.
            }
            return;
        }
        TextTooLongException refusal = assertThrows(TextTooLongException.class, entry::build);
        IllegalArgumentException library = assertThrows(IllegalArgumentException.class,
                () -> UtilityCollection.catalogTCPIPNode(name, comment, host, service));
        assertAll(
                () -> assertEquals(library.getMessage(), refusal.getMessage()),
                () -> assertEquals(limit, refusal.limit()),
                () -> assertEquals(length, refusal.length()));
    }

    @Test
    void aFailureOfTheClientContextIsReasonThreadContextWithTheHostExceptionAsItsCause() {
        StandinControl.failNext("clientBeginContext", -1001);
        CatalogException failure = assertThrows(CatalogException.class, CLIENT::read);
        HostConnectionException cause = assertInstanceOf(HostConnectionException.class, failure.getCause());
        assertAll(
                () -> assertEquals(ReasonCode.THREAD_CONTEXT, failure.reason()),
                () -> assertEquals(133, cause.getReasonCode()),
                () -> assertEquals("Could not read the catalog: the thread's client context could not be queried,"
                        + " created or released (reason code 133): Wasn't able to create thread context",
                        failure.getMessage()),
                () -> assertTrue(failure.clientMessage().isEmpty()));
    }

    @Test
    void theClientIsOneForTheVirtualMachine() throws Exception {
        assertSame(VemoCatalog.client(), VemoCatalog.client());
    }

    @Test
    void anUnknownReasonCodeKeepsItsValue() {
        CatalogException failure = CatalogException.fromLibrary("read the catalog",
                new HostConnectionException(null, 255, 140, "Something new"), 140, "Something new");
        assertEquals(ReasonCode.UNKNOWN, failure.reason());
        assertEquals(140, failure.rawReasonCode());
        assertEquals("Could not read the catalog: a reason code that this version does not know"
                + " (reason code 140): Something new", failure.getMessage());
    }

    @Test
    void anApplicationMakesTheExceptionAsTheClientsRaiseIt() {
        CatalogException failure = new CatalogException("catalog node DEMO", ReasonCode.NODE_NOT_CATALOGED,
                "refused in a test");
        assertAll(
                () -> assertEquals(ReasonCode.NODE_NOT_CATALOGED, failure.reason()),
                () -> assertEquals(129, failure.rawReasonCode()),
                () -> assertEquals("refused in a test", failure.clientMessage().orElseThrow()),
                () -> assertEquals("Could not catalog node DEMO: the client refused to catalog the node, or failed"
                        + " (reason code 129): refused in a test", failure.getMessage()),
                () -> assertNull(failure.getCause()));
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
            // No library gives NONE's 0: it is a code this version does not know.
            assertEquals(reason == ReasonCode.NONE ? ReasonCode.UNKNOWN : reason, ReasonCode.of(reason.code()));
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
        assertEquals("DEMO on db.example.com:41000 with 1 database(s)\nnow on new.example.org\n",
                printed.toString(StandardCharsets.UTF_8));
    }
}
