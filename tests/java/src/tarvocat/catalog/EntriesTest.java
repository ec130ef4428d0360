// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog;

import static org.junit.jupiter.api.Assertions.assertAll;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.util.List;
import java.util.function.Consumer;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;

/**
 * Entries and catalogs without a client: built by named fields and checked
 * as they are built, one field changed in one call, absence told by an empty
 * text, null refused by name, and catalogs to aim at made from entries.
 */
class EntriesTest {
    private static final Node DEMO = Node.builder().name("DEMO").host("db.example.com").service("41000").build();
    private static final Database DEMODB = Database.builder().name("DEMODB").alias("DEMODB").onNode("DEMO").build();

    @Test
    void aFieldIsChangedInOneCallAndTheRestStays() {
        Node moved = DEMO.toBuilder().host("new.example.org").build();
        Database local = DEMODB.toBuilder().onLocalSystem().path("/data").build();
        assertAll(
                () -> assertEquals(List.of("DEMO", "new.example.org", "41000", ""),
                        List.of(moved.name(), moved.host(), moved.service(), moved.comment())),
                () -> assertEquals(List.of("DEMODB", "DEMODB", "", "/data", ""),
                        List.of(local.name(), local.alias(), local.node(), local.path(), local.comment())),
                () -> assertTrue(local.isLocal()),
                () -> assertEquals(DEMO, DEMO.toBuilder().build()),
                () -> assertEquals(DEMODB, DEMODB.toBuilder().build()),
                () -> assertEquals("Node[name=DEMO, host=db.example.com, service=41000, comment=]", DEMO.toString()),
                () -> assertEquals("Database[name=DEMODB, alias=DEMODB, node=DEMO, path=, comment=]",
                        DEMODB.toString()));
    }

    @Test
    void buildersRefuseWhatWouldBeCatalogedWrong() {
        assertThrows(IllegalStateException.class, () -> Node.builder().name("DEMO").host("h").build());
        assertThrows(IllegalStateException.class, () -> Database.builder().name("DB").build());
        assertThrows(TextTooLongException.class, () -> DEMO.toBuilder().name("NINECHARS").build());
        // The library catalogs a database whose node is empty or begins with a blank locally.
        for (String node : List.of("", " DEMO")) {
            assertThrows(IllegalArgumentException.class, () -> Database.builder().onNode(node));
        }
    }

    /** Every parameter of the API that takes an object, given null. */
    static List<Arguments> nullArguments() {
        Catalog catalog = Catalog.builder().node(DEMO).build();
        return List.of(
                Arguments.of("name", (Consumer<Object>) x -> Node.builder().name(null)),
                Arguments.of("host", (Consumer<Object>) x -> Node.builder().host(null)),
                Arguments.of("service", (Consumer<Object>) x -> Node.builder().service(null)),
                Arguments.of("comment", (Consumer<Object>) x -> Node.builder().comment(null)),
                Arguments.of("alias", (Consumer<Object>) x -> Database.builder().alias(null)),
                Arguments.of("node", (Consumer<Object>) x -> Database.builder().onNode(null)),
                Arguments.of("path", (Consumer<Object>) x -> Database.builder().path(null)),
                Arguments.of("comment", (Consumer<Object>) x -> Database.builder().comment(null)),
                Arguments.of("node", (Consumer<Object>) x -> Catalog.builder().node(null)),
                Arguments.of("database", (Consumer<Object>) x -> Catalog.builder().database(null)),
                Arguments.of("comment", (Consumer<Object>) x -> Catalog.builder().localSystemComment(null)),
                Arguments.of("name", (Consumer<Object>) x -> catalog.node(null)),
                Arguments.of("node", (Consumer<Object>) x -> catalog.databasesOn(null)),
                Arguments.of("changed", (Consumer<Object>) x -> Plan.toChange(catalog, (Node) null)),
                Arguments.of("extras", (Consumer<Object>) x -> Plan.toMatch(catalog, catalog, null)),
                Arguments.of("now", (Consumer<Object>) x -> Differences.between(catalog, null)),
                Arguments.of("text", (Consumer<Object>) x -> TextLimit.COMMENT.check(null)),
                Arguments.of("detail", (Consumer<Object>) x -> new CatalogException("x", ReasonCode.UNKNOWN, null)));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("nullArguments")
    void nullIsRefusedWithTheParametersName(String parameter, Consumer<Object> call) {
        assertEquals(parameter, assertThrows(NullPointerException.class, () -> call.accept(null)).getMessage());
    }

    @Test
    void limitsCountBytesOfModifiedUtf8AsTheLibraryDoes() {
        assertAll(
                () -> assertEquals(8, TextLimit.NODE_NAME.lengthOf("ABCDEFGH   ")),
                () -> assertEquals(2, TextLimit.COMMENT.lengthOf("ab cdef")),
                () -> assertEquals(0, TextLimit.COMMENT.lengthOf(" abc")),
                () -> assertEquals(6, TextLimit.NODE_NAME.lengthOf("\ud83d\ude00")),
                () -> assertEquals(2, TextLimit.NODE_NAME.lengthOf("\0")),
                () -> assertEquals(3, TextLimit.NODE_NAME_TO_UNCATALOG.lengthOf("a\tb c")));
    }

    @Test
    void aCatalogToAimAtIsMadeFromEntries() {
        Catalog wanted = Catalog.builder()
                .node(DEMO)
                .node(Node.builder().name("OTHER").host("o").service("1").build())
                .database(DEMODB)
                .database(Database.builder().name("LOCALDB").alias("LOCAL").build())
                .node(DEMO.toBuilder().comment("set again").build())
                .build();
        assertAll(
                () -> assertEquals(List.of("DEMO", "OTHER"), wanted.nodes().stream().map(Node::name).toList(),
                        "a node set again keeps its place"),
                () -> assertEquals("set again", wanted.node("DEMO").orElseThrow().comment()),
                () -> assertEquals(List.of(DEMODB), wanted.databasesOn("DEMO"), "and its databases"),
                () -> assertEquals(List.of("LOCAL", "DEMODB"), wanted.databases().stream().map(Database::alias)
                        .toList(), "the local system's databases first"),
                () -> assertEquals(List.of("LOCAL"), wanted.databasesOn("").stream().map(Database::alias).toList()),
                () -> assertEquals(List.of(), wanted.databasesOn("OTHER")),
                () -> assertEquals(LocalSystem.HOST, wanted.localSystem().host()));

        Catalog without = wanted.toBuilder().removeNode("DEMO").build();
        assertEquals(List.of("LOCAL"), without.databases().stream().map(Database::alias).toList(),
                "a node is taken out with its databases");
        assertEquals(wanted, wanted.toBuilder().build());
        IllegalStateException homeless = assertThrows(IllegalStateException.class,
                () -> Catalog.builder().database(DEMODB).build());
        assertTrue(homeless.getMessage().contains("node DEMO"), homeless.getMessage());
    }
}
