// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog;

import static org.junit.jupiter.api.Assertions.assertAll;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.util.List;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;
import tarvocat.catalog.testing.Operation;

/**
 * What every CatalogClient does alike: the native client on the stand-in and
 * the in-memory catalog run these same cases. Where the two differ, a case
 * says why.
 */
abstract class CatalogContract {
    /** The client under test, on an empty catalog. */
    abstract CatalogClient client() throws CatalogException;

    /** Makes the callNumber-th call of an operation from now fail with its reason, changing nothing. */
    abstract void refuseCall(Operation operation, int callNumber);

    /** Makes the callNumber-th call of a change from now make its change in full, then fail. */
    abstract void landThenRefuse(Operation operation, int callNumber);

    static final Node DEMO = Node.builder().name("DEMO").host("db.example.com").service("41000")
            .comment("Sample node").build();

    static Database database(String alias, String node) {
        Database.Builder database = Database.builder().name("SALES").alias(alias);
        return (node.isEmpty() ? database : database.onNode(node)).build();
    }

    @Test
    void anEmptyCatalogHoldsTheLocalSystemAlone() throws Exception {
        assertEquals(Catalog.builder().build(), client().read());
    }

    @Test
    void readsBackWhatWasCatalogedInTheClientsOrderAsTheClientKeepsIt() throws Exception {
        CatalogClient client = client();
        client.add(Node.builder().name("ZETA").host("zeta.example.com").service("41001")
                .comment("  inner  blanks stay  ").build());
        client.add(DEMO);
        client.add(Node.builder().name("CUT").host("cut.example.com").service("41002")
                .comment("x 123456789012345678901234567890").build());
        client.add(database("SALES2", "DEMO"));
        client.add(database("SALES1", "DEMO").toBuilder().comment("first  ").build());
        client.add(Database.builder().name("LOCALDB").alias("LOCAL").path("/data/x").build());

        Catalog expected = Catalog.builder()
                .node(Node.builder().name("ZETA").host("zeta.example.com").service("41001")
                        .comment("  inner  blanks stay").build())
                .node(DEMO)
                .node(Node.builder().name("CUT").host("cut.example.com").service("41002")
                        .comment("x 1234567890123456789012345678").build())
                .database(database("SALES2", "DEMO"))
                .database(database("SALES1", "DEMO").toBuilder().comment("first").build())
                .database(Database.builder().name("LOCALDB").alias("LOCAL").path("/data/x").build())
                .build();
        assertEquals(expected, client.read());
    }

    /**
     * Texts as the library hands them to the client: modified UTF-8, where
     * U+0000 is the two bytes C0 80 and a character outside the Basic
     * Multilingual Plane six bytes. Both clients judge those bytes.
     */
    static Stream<Arguments> textsJudgedByTheirBytes() {
        String nul = "\u0000";
        Node odd = DEMO.toBuilder().comment("\u00e9\u20ac\ud83d\ude00\ud800\u0085").build();
        Database local = Database.builder().name("LOCALDB").alias("LOCAL").path("/a" + nul + "b")
                .comment(nul.repeat(15)).build();
        return Stream.of(
                Arguments.of("U+0000 in a node's comment", (ClientCall) client -> client.add(
                        DEMO.toBuilder().comment("a" + nul + "b").build()),
                        Catalog.builder().node(DEMO.toBuilder().comment("a" + nul + "b").build()).build()),
                Arguments.of("a node's comment cut before the U+0000 that would not fit whole in 30 bytes",
                        (ClientCall) client -> client.add(DEMO.toBuilder().comment("xy " + nul.repeat(15)).build()),
                        Catalog.builder().node(DEMO.toBuilder().comment("xy " + nul.repeat(13)).build()).build()),
                Arguments.of("U+0000 in a path, and fifteen of them, 30 bytes, in a database's comment",
                        (ClientCall) client -> client.add(local), Catalog.builder().database(local).build()),
                Arguments.of("characters beyond ASCII, outside the plane and half a pair, read back as given",
                        (ClientCall) client -> client.add(odd), Catalog.builder().node(odd).build()));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("textsJudgedByTheirBytes")
    void aTextIsTakenOrRefusedByTheBytesThatReachTheClient(String what, ClientCall add, Catalog read)
            throws Exception {
        CatalogClient client = client();
        add.run(client);
        assertEquals(read, client.read());
    }

    @Test
    void aDatabaseOnANodeThatIsNotCatalogedShowsOnlyWhileTheNodeIs() throws Exception {
        CatalogClient client = client();
        client.add(database("GHOSTDB", "GHOST"));
        assertEquals(List.of(), client.read().databases(), "no node GHOST: the read does not show it");
        client.add(Node.builder().name("GHOST").host("ghost.example.com").service("1").build());
        assertEquals(List.of("GHOSTDB"), client.read().databasesOn("GHOST").stream()
                .map(Database::alias).toList());
        client.removeNode("GHOST");
        assertEquals(List.of(), client.read().databases(), "uncataloging the node leaves its database hidden");
        client.removeDatabase("GHOSTDB");
        client.add(Node.builder().name("GHOST").host("ghost.example.com").service("1").build());
        assertEquals(List.of(), client.read().databases(), "the hidden database was uncataloged");
    }

    @FunctionalInterface
    interface ClientCall {
        void run(CatalogClient client) throws CatalogException;
    }

    static Arguments refusal(String what, ClientCall setUp, ClientCall call, ReasonCode reason, String message) {
        return Arguments.of(what, setUp, call, reason, message);
    }

    static Stream<Arguments> refusals() {
        ClientCall none = client -> { };
        ClientCall demo = client -> client.add(DEMO);
        String nodeName = "is not valid: a node name has 1 to 8 characters (letters, digits, @, #, $, _) and"
                + " does not begin with a digit.";
        String alias = "is not valid: an alias has 1 to 8 characters (letters, digits, @, #, $, _) and does"
                + " not begin with a digit.";
        String comment = "is not valid: a comment has at most 30 bytes and no control characters.";
        String path = "is not valid: a path has at most 12 bytes, no blanks and no control characters.";
        String catalogNode = "the client refused to catalog the node, or failed (reason code 129): ";
        String catalogDatabase = "the client refused to catalog the database, or failed (reason code 131): ";
        return Stream.of(
                refusal("a second node of a name", demo, client -> client.add(DEMO), ReasonCode.NODE_NOT_CATALOGED,
                        "Could not catalog node DEMO: " + catalogNode
                        + "[E-1016] The node directory already holds the node \"DEMO\"."),
                refusal("a node name with a blank inside", none, client -> client.add(DEMO.toBuilder()
                        .name("DE MO").build()), ReasonCode.NODE_NOT_CATALOGED,
                        "Could not catalog node DE MO: " + catalogNode + "[E-1012] The node name \"DE MO\" "
                        + nodeName),
                refusal("a node name that begins with a digit", none, client -> client.add(DEMO.toBuilder()
                        .name("1DEMO").build()), ReasonCode.NODE_NOT_CATALOGED,
                        "Could not catalog node 1DEMO: " + catalogNode + "[E-1012] The node name \"1DEMO\" "
                        + nodeName),
                refusal("a host name with a blank", none, client -> client.add(DEMO.toBuilder()
                        .host("db host").build()), ReasonCode.NODE_NOT_CATALOGED,
                        "Could not catalog node DEMO: " + catalogNode + "[E-1013] The host name \"db host\" is"
                        + " not valid: a host name has 1 to 255 printable ASCII characters other than the blank."),
                refusal("a node comment with a tab", none, client -> client.add(DEMO.toBuilder()
                        .comment("a\tb").build()), ReasonCode.NODE_NOT_CATALOGED,
                        "Could not catalog node DEMO: " + catalogNode + "[E-1015] The comment \"a\\x09b\" "
                        + comment),
                refusal("uncataloging a node that is not there", none, client -> client.removeNode("DEMO"),
                        ReasonCode.NODE_NOT_UNCATALOGED, "Could not uncatalog node DEMO: the client refused to"
                        + " uncatalog the node, or failed (reason code 130): [E-1017] The node directory holds"
                        + " no node \"DEMO\"."),
                refusal("uncataloging a name whose first word fits but whole is no name", demo,
                        client -> client.removeNode("DE MOLONGER"), ReasonCode.NODE_NOT_UNCATALOGED,
                        "Could not uncatalog node DE MOLONGER: the client refused to uncatalog the node, or"
                        + " failed (reason code 130): [E-1012] The node name \"DE MOLONGER\" " + nodeName),
                refusal("a second database of an alias", client -> client.add(database("SALES", "")),
                        client -> client.add(database("SALES", "")), ReasonCode.DATABASE_NOT_CATALOGED,
                        "Could not catalog database SALES on the local system: " + catalogDatabase
                        + "[E-1026] The system database directory already holds the alias \"SALES\"."),
                refusal("an alias that is no name", none, client -> client.add(database("AL-1", "")),
                        ReasonCode.DATABASE_NOT_CATALOGED, "Could not catalog database AL-1 on the local system: "
                        + catalogDatabase + "[E-1021] The alias \"AL-1\" " + alias),
                refusal("a database on a node name with a blank", none, client -> client.add(database("SALES",
                        "DE MO")), ReasonCode.DATABASE_NOT_CATALOGED, "Could not catalog database SALES on node"
                        + " DE MO: " + catalogDatabase + "[E-1012] The node name \"DE MO\" " + nodeName),
                refusal("a path with a blank", none, client -> client.add(database("SALES", "").toBuilder()
                        .path("/a b").build()), ReasonCode.DATABASE_NOT_CATALOGED, "Could not catalog database"
                        + " SALES on the local system: " + catalogDatabase + "[E-1023] The path \"/a b\" " + path),
                refusal("a path of 13 bytes, six of them U+0000", none, client -> client.add(database("SALES", "")
                        .toBuilder().path("/" + "\u0000".repeat(6)).build()), ReasonCode.DATABASE_NOT_CATALOGED,
                        "Could not catalog database SALES on the local system: " + catalogDatabase + "[E-1023] The"
                        + " path \"/" + "\\xC0\\x80".repeat(6) + "\" " + path),
                refusal("a database comment of 31 bytes, which is not cut", none, client -> client.add(
                        database("SALES", "").toBuilder().comment("c".repeat(31)).build()),
                        ReasonCode.DATABASE_NOT_CATALOGED, "Could not catalog database SALES on the local system: "
                        + catalogDatabase + "[E-1015] The comment \"" + "c".repeat(31) + "\" " + comment),
                refusal("uncataloging a database that is not there", none, client -> client.removeDatabase("SALES"),
                        ReasonCode.DATABASE_NOT_UNCATALOGED, "Could not uncatalog database SALES: the client"
                        + " refused to uncatalog the database, or failed (reason code 132): [E-1027] The system"
                        + " database directory holds no alias \"SALES\"."));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("refusals")
    void whatTheClientRefusesFailsWithItsReasonAndMessageAndChangesNothing(String what, ClientCall setUp,
            ClientCall call, ReasonCode reason, String message) throws Exception {
        CatalogClient client = client();
        setUp.run(client);
        Catalog before = client.read();
        CatalogException refusal = assertThrows(CatalogException.class, () -> call.run(client));
        assertAll(
                () -> assertEquals(reason, refusal.reason()),
                () -> assertEquals(message, refusal.getMessage()),
                () -> assertEquals(message.substring(message.indexOf("): ") + 3),
                        refusal.clientMessage().orElseThrow()),
                () -> assertEquals(before, client.read()));
    }

    @Test
    void argumentsTheLibraryRefusesReachNoClientAndChangeNothing() throws Exception {
        CatalogClient client = client();
        client.add(DEMO);
        Catalog before = client.read();
        assertEquals("name", assertThrows(NullPointerException.class, () -> client.removeNode(null)).getMessage());
        assertEquals("alias", assertThrows(NullPointerException.class, () -> client.removeDatabase(null)).getMessage());
        assertEquals("node", assertThrows(NullPointerException.class, () -> client.add((Node) null)).getMessage());
        // A node read from a directory that another program laid down may be over a limit.
        Node over = Node.read("DEMO", "db.example.com", "41000", "x".repeat(31));
        assertEquals(TextLimit.COMMENT, assertThrows(TextTooLongException.class, () -> client.add(over)).limit());
        TextTooLongException tooLong = assertThrows(TextTooLongException.class, () -> client.removeNode("DEMODEMOX"));
        assertAll(
                () -> assertEquals("The length of parameter nodeName can't exceed 8 characters", tooLong.getMessage()),
                () -> assertEquals(TextLimit.NODE_NAME_TO_UNCATALOG, tooLong.limit()),
                () -> assertEquals(9, tooLong.length()),
                () -> assertEquals(before, client.read()));
    }

    static Stream<Arguments> operations() {
        return Stream.of(Operation.values()).map(Arguments::of);
    }

    @ParameterizedTest
    @MethodSource("operations")
    void aScriptedFailureOfACallCarriesTheOperationsReasonAndChangesNothing(Operation operation) throws Exception {
        CatalogClient client = client();
        client.add(DEMO);
        client.add(database("SALES", "DEMO"));
        client.add(database("LOCAL", ""));
        ClientCall[] calls = switch (operation) {
            case READ -> new ClientCall[] {CatalogClient::read, CatalogClient::read};
            case ADD_NODE -> new ClientCall[] {c -> c.add(DEMO.toBuilder().name("ONE").build()),
                c -> c.add(DEMO.toBuilder().name("TWO").build())};
            case REMOVE_NODE -> new ClientCall[] {c -> c.removeNode("DEMO"), c -> c.removeNode("DEMO")};
            case ADD_DATABASE -> new ClientCall[] {c -> c.add(database("ONE", "")), c -> c.add(database("TWO", ""))};
            case REMOVE_DATABASE -> new ClientCall[] {c -> c.removeDatabase("SALES"), c -> c.removeDatabase("LOCAL")};
        };
        refuseCall(operation, 2);
        calls[0].run(client);
        // A read between the two calls would be the second read itself.
        Catalog between = operation == Operation.READ ? null : client.read();
        CatalogException failure = assertThrows(CatalogException.class, () -> calls[1].run(client));
        assertEquals(operation.reason(), failure.reason());
        // The client's message of a scripted failure is each client's own; the rest is the library's.
        assertTrue(failure.getMessage().contains("(reason code " + operation.reason().code() + ")"),
                failure.getMessage());
        if (between != null) {
            assertEquals(between, client.read(), "the failed call changed nothing");
        }
    }

    @Test
    void aChangeThatLandsAndThenFailsIsThereAndReportedAsAFailure() throws Exception {
        CatalogClient client = client();
        landThenRefuse(Operation.ADD_NODE, 1);
        CatalogException failure = assertThrows(CatalogException.class, () -> client.add(DEMO));
        assertEquals(ReasonCode.NODE_NOT_CATALOGED, failure.reason());
        assertEquals(DEMO, client.read().node("DEMO").orElseThrow());
    }

    @Test
    void aPlanMakesTheCatalogMatchAndOneThatFailsIsUndone() throws Exception {
        CatalogClient client = client();
        client.add(DEMO);
        client.add(database("SALES", "DEMO"));
        client.add(Node.builder().name("EXTRA").host("x.example.com").service("41002").build());
        Catalog before = client.read();
        Catalog wanted = before.toBuilder()
                .node(DEMO.toBuilder().host("moved.example.com").build())
                .node(Node.builder().name("NEW").host("new.example.com").service("41003").build())
                .database(database("NEWDB", "NEW"))
                .removeNode("EXTRA")
                .build();

        refuseCall(Operation.ADD_NODE, 2);
        PlanFailure failure = assertThrows(PlanFailure.class,
                () -> Plan.toMatch(before, wanted, Extras.REMOVE).carryOut(client));
        // Undone, DEMO is cataloged again: last in the node directory, its protocol the client's default.
        assertAll(
                () -> assertEquals(2, failure.stepNumber()),
                () -> assertEquals(PlanFailure.CatalogState.SAME_ENTRIES, failure.catalogState()),
                () -> assertEquals(List.of(true, true), failure.undos().stream().map(Undo::undone).toList()),
                () -> assertEquals(List.of(new Difference(EntryKind.NODE, "DEMO", Difference.Kind.RESET, List.of()),
                        new Difference(EntryKind.NODE, "DEMO", Difference.Kind.MOVED, List.of())),
                        failure.differences()),
                () -> assertEquals(List.of(), Differences.between(before, client.read())));

        Plan.toMatch(before, wanted, Extras.REMOVE).carryOut(client);
        assertEquals(List.of(), Plan.toMatch(client.read(), wanted, Extras.REMOVE).steps(), "nothing is left to do");
    }
}
