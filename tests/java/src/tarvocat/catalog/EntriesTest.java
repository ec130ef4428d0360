// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog;

import static org.junit.jupiter.api.Assertions.assertAll;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.util.List;
import org.junit.jupiter.api.Test;

/**
 * Entries and records without a client: built by named fields, one field
 * changed in one call, converted both ways, absence told one way, and
 * catalogs to aim at made from entries.
 */
class EntriesTest {
    private static final NodeEntry DEMO = NodeEntry.builder().name("DEMO").host("db.example.com").service("41000")
            .build();
    private static final DatabaseEntry DEMODB = DatabaseEntry.builder().name("DEMODB").alias("DEMODB").onNode("DEMO")
            .build();

    @Test
    void aFieldIsChangedInOneCallAndTheRestStays() {
        NodeEntry moved = DEMO.toBuilder().host("new.example.org").build();
        DatabaseEntry local = DEMODB.toBuilder().onLocalSystem().path("/data").build();
        assertAll(
                () -> assertEquals(List.of("DEMO", "new.example.org", "41000", ""),
                        List.of(moved.name(), moved.host(), moved.service(), moved.comment())),
                () -> assertEquals(List.of("DEMODB", "DEMODB", "", "/data", ""),
                        List.of(local.name(), local.alias(), local.node(), local.path(), local.comment())),
                () -> assertTrue(local.isLocal()),
                () -> assertEquals(DEMO, DEMO.toBuilder().build()));
    }

    @Test
    void entriesAndRecordsConvertBothWays() {
        assertAll(
                () -> assertEquals(DEMO, DEMO.toNode().toEntry()),
                () -> assertEquals(new Node("DEMO", "db.example.com", "41000", "", List.of()), DEMO.toNode()),
                () -> assertEquals(DEMODB, DEMODB.toDatabase().toEntry()),
                () -> assertEquals(new Database("DEMODB", "DEMODB", "DEMO", "", ""), DEMODB.toDatabase()),
                () -> assertEquals(DatabaseEntry.builder().name("L").alias("L").build(),
                        new Database("L", "L", "", "", "").toEntry()));
    }

    @Test
    void absenceIsAnEmptyTextOnEntriesAndRecordsAlikeAndToStringsShowTheAccessors() {
        DatabaseEntry withNulls = DatabaseEntry.builder().name("L").alias("L").path(null).comment(null).build();
        assertAll(
                () -> assertEquals("", withNulls.path()),
                () -> assertEquals("", withNulls.comment()),
                () -> assertEquals("DatabaseEntry[name=L, alias=L, node=, path=, comment=]", withNulls.toString()),
                () -> assertEquals("Database[name=L, alias=L, node=, path=, comment=]",
                        withNulls.toDatabase().toString()),
                () -> assertEquals("NodeEntry[name=DEMO, host=db.example.com, service=41000, comment=]",
                        DEMO.toString()),
                () -> assertFalse(DEMO.toNode().toString().contains("Optional")));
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
                .node(NodeEntry.builder().name("OTHER").host("o").service("1").build())
                .database(DEMODB)
                .database(DatabaseEntry.builder().name("LOCALDB").alias("LOCAL").build())
                .node(DEMO.toBuilder().comment("set again").build())
                .build();
        assertAll(
                () -> assertEquals(List.of("DEMO", "OTHER"), wanted.nodes().stream().map(Node::name).toList(),
                        "a node set again keeps its place"),
                () -> assertEquals("set again", wanted.node("DEMO").orElseThrow().comment()),
                () -> assertEquals(List.of(DEMODB.toDatabase()), wanted.node("DEMO").orElseThrow().databases(),
                        "and its databases"),
                () -> assertEquals(List.of("LOCAL"), wanted.localSystem().databases().stream()
                        .map(Database::alias).toList()),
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
