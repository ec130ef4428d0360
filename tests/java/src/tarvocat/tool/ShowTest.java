// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static tarvocat.tool.ToolRun.succeeds;

import com.fasterxml.jackson.core.JsonFactory;
import com.fasterxml.jackson.core.JsonParser;
import com.fasterxml.jackson.core.JsonToken;
import com.orlix.tavrik.hostconnection.UtilityCollection;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.stream.Stream;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.extension.RegisterExtension;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;
import tarvocat.testing.FreshCatalog;
import tarvocat.tool.core.ExitCode;
import vemo.standin.StandinControl;

/** One thing at a time: show NODE, show --database ALIAS and list --node, in every format. */
class ShowTest {
    private static final String PROGRAM = "tarvocat-catalog: ";

    @RegisterExtension
    final FreshCatalog freshCatalog = new FreshCatalog();

    @BeforeEach
    void catalog() throws Exception {
        UtilityCollection.catalogTCPIPNode("PROD", "main  server", "db.example.com", "41000");
        UtilityCollection.catalogTCPIPNode("TEST", null, "t.example.com", "1");
        UtilityCollection.catalogDatabase("SALES", "S1", "PROD", "/d/s", "sales");
        UtilityCollection.catalogDatabase("HR", "H1", "PROD", null, null);
    }

    static Stream<Arguments> views() {
        return Stream.of(
                Arguments.of(List.of("show", "PROD"), String.join("\n",
                        "NODE NAME  PROD",
                        "HOST NAME  db.example.com",
                        "SERVICE    41000",
                        "COMMENT    main  server",
                        "DATABASES  2",
                        "    DATABASE  ALIAS  PATH  COMMENT",
                        "    SALES     S1     /d/s  sales",
                        "    HR        H1",
                        "")),
                Arguments.of(List.of("show", "TEST"), String.join("\n",
                        "NODE NAME  TEST",
                        "HOST NAME  t.example.com",
                        "SERVICE    1",
                        "COMMENT",
                        "DATABASES  0",
                        "")),
                Arguments.of(List.of("show", "--database", "S1"), String.join("\n",
                        "DATABASE ALIAS  S1",
                        "DATABASE NAME   SALES",
                        "PATH            /d/s",
                        "COMMENT         sales",
                        "NODE NAME       PROD",
                        "")),
                Arguments.of(List.of("list", "--node", "PROD"), String.join("\n",
                        "NODE  HOST NAME       SERVICE  COMMENT",
                        "PROD  db.example.com  41000    main  server",
                        "    DATABASE  ALIAS  PATH  COMMENT",
                        "    SALES     S1     /d/s  sales",
                        "    HR        H1",
                        "")),
                Arguments.of(List.of("show", "PROD", "--format", "tsv"), String.join("\n",
                        "node\tPROD\tdb.example.com\t41000\tmain  server",
                        "database\tPROD\tSALES\tS1\t/d/s\tsales",
                        "database\tPROD\tHR\tH1\t\t",
                        "")),
                Arguments.of(List.of("show", "--database", "H1", "--format=tsv"), String.join("\n",
                        "node\tPROD\tdb.example.com\t41000\tmain  server",
                        "database\tPROD\tHR\tH1\t\t",
                        "")),
                Arguments.of(List.of("show", "--database", "H1", "--json"), String.join("\n",
                        "{",
                        "  \"NODE NAME\": \"PROD\",",
                        "  \"HOST NAME\": \"db.example.com\",",
                        "  \"SERVICE\": \"41000\",",
                        "  \"COMMENT\": \"main  server\",",
                        "  \"DATABASES\": [",
                        "    {",
                        "      \"DATABASE NAME\": \"HR\",",
                        "      \"DATABASE ALIAS\": \"H1\",",
                        "      \"PATH\": \"\",",
                        "      \"COMMENT\": \"\"",
                        "    }",
                        "  ]",
                        "}",
                        "")),
                Arguments.of(List.of("list", "--node", "TEST", "--format", "json"), String.join("\n",
                        "[",
                        "  {",
                        "    \"NODE NAME\": \"TEST\",",
                        "    \"HOST NAME\": \"t.example.com\",",
                        "    \"SERVICE\": \"1\",",
                        "    \"COMMENT\": \"\"",
                        "  }",
                        "]",
                        "")));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("views")
    void showsOneThing(List<String> command, String expected) {
        assertEquals(expected, succeeds(command.toArray(String[]::new)));
    }

    @Test
    void theJsonViewsAndTheExportAreTheVeryMapsOfGetCatalog() throws Exception {
        UtilityCollection.catalogDatabase("LOCALDB", "L1", null, "/l", "local one");
        List<Map<String, Object>> raw = UtilityCollection.getCatalog();
        Object listed = read(succeeds("list", "--format", "json"));
        assertEquals(raw, listed);
        List<Object> node = List.of("NODE NAME", "HOST NAME", "SERVICE", "COMMENT", "DATABASES");
        List<Object> database = List.of("DATABASE NAME", "DATABASE ALIAS", "PATH", "COMMENT");
        assertEquals(List.of(node, database, node, database, database, node.subList(0, 4)), keyOrders(listed),
                "the keys in the order a person reads them");
        assertEquals(raw.get(1), read(succeeds("show", "PROD", "--format", "json")));
        Map<?, ?> export = (Map<?, ?>) read(succeeds("export"));
        assertEquals(List.of("format", "version", "catalog"), List.copyOf(export.keySet()));
        assertEquals(raw, export.get("catalog"));
    }

    /** JSON text as maps in the order of their keys, lists, strings and numbers, read by Jackson alone. */
    private static Object read(String json) throws Exception {
        try (JsonParser parser = new JsonFactory().createParser(json)) {
            parser.nextToken();
            return value(parser);
        }
    }

    private static Object value(JsonParser parser) throws Exception {
        switch (parser.currentToken()) {
            case START_OBJECT -> {
                Map<String, Object> map = new LinkedHashMap<>();
                while (parser.nextToken() == JsonToken.FIELD_NAME) {
                    String key = parser.getCurrentName();
                    parser.nextToken();
                    map.put(key, value(parser));
                }
                return map;
            }
            case START_ARRAY -> {
                List<Object> list = new ArrayList<>();
                while (parser.nextToken() != JsonToken.END_ARRAY) {
                    list.add(value(parser));
                }
                return list;
            }
            case VALUE_NUMBER_INT -> {
                return parser.getIntValue();
            }
            default -> {
                return parser.getText();
            }
        }
    }

    /** The keys of each node map and of each of its database maps, in their order. */
    private static List<List<Object>> keyOrders(Object catalog) {
        List<List<Object>> orders = new ArrayList<>();
        for (Object node : (List<?>) catalog) {
            orders.add(List.copyOf(((Map<?, ?>) node).keySet()));
            Object databases = ((Map<?, ?>) node).get("DATABASES");
            for (Object database : databases == null ? List.of() : (List<?>) databases) {
                orders.add(List.copyOf(((Map<?, ?>) database).keySet()));
            }
        }
        return orders;
    }

    @Test
    void theLocalSystemIsTheNodeWithTheEmptyName() throws Exception {
        UtilityCollection.catalogDatabase("LOCALDB", "L1", null, null, null);
        String local = succeeds("show", "");
        assertEquals(List.of("NODE NAME  (local)", "DATABASES  1", "    LOCALDB   L1"),
                local.lines().filter(line -> line.contains("L1") || line.startsWith("NODE NAME")
                        || line.startsWith("DATABASES")).toList());
        assertEquals("DATABASE ALIAS  L1\nDATABASE NAME   LOCALDB\nPATH\nCOMMENT\n"
                + "NODE NAME       (local)\n", succeeds("show", "--database", "L1"));
    }

    @Test
    void whatTheCatalogDoesNotShowIsNotFound() throws Exception {
        UtilityCollection.catalogDatabase("GHOST", "G1", "NOSUCH", null, null);
        ToolRun.of("show", "NOSUCH").assertFailure(ExitCode.NOT_FOUND,
                PROGRAM + "the catalog shows no node NOSUCH");
        ToolRun.of("list", "--node", "prod").assertFailure(ExitCode.NOT_FOUND,
                PROGRAM + "the catalog shows no node prod");
        ToolRun.of("show", "--database", "G1").assertFailure(ExitCode.NOT_FOUND,
                PROGRAM + "the catalog shows no database alias G1");
    }

    @Test
    void tsvKeepsEveryFieldOnItsLineAndEveryBackslashTellable() {
        StandinControl.layDownNodeEntries(
                StandinControl.nodeEntry("ODD", "a\tb\\c\nd\u0001e", "h", "1"));
        assertEquals("node\tODD\th\t1\ta\\tb\\\\c\\nd\\u0001e\n",
                succeeds("list", "--format", "tsv").lines().skip(1).findFirst().orElse("") + "\n");
    }
}
