// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool.format;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;

import java.math.BigDecimal;
import java.util.Arrays;
import java.util.List;
import java.util.Map;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;
import tarvocat.catalog.Database;
import tarvocat.catalog.Node;
import tarvocat.tool.format.NodeMap;

/**
 * The reader of the files apply takes: what the tool writes comes back, what is not JSON is
 * told where, in the tool's words (never Jackson's, which change between versions), and what Jackson
 * lets pass (a key twice, half a surrogate pair, deep nesting, text after the value,
 * escapes with digits that are not ASCII) is refused all the same.
 */
class JsonTreeReaderTest {
    @Test
    void readsBackWhatTheWriterWrote() throws Exception {
        String odd = "N\u00e9\"\\/\b\f\n\r\t\u0001\ud83d\ude00";
        NodeMap node = new NodeMap(odd, "h", "1", "", List.of(new NodeMap.DatabaseMap("D", "A", "", odd)));
        String json = Json.text(generator -> CatalogJson.writeNodes(generator, List.of(node)));

        assertEquals(node, CatalogJson.readNode(((List<?>) JsonTreeReader.read(json)).get(0), "node"));
        assertEquals(Arrays.asList(null, true, false, Map.of()), JsonTreeReader.read("[null, true, false, {}]"));
    }

    @Test
    void readsNumbersAsTheyAreWritten() throws Exception {
        assertEquals(List.of(new BigDecimal("1"), new BigDecimal("-0.5e+3"), new BigDecimal("0")),
                JsonTreeReader.read(" [1, -0.5e+3, 0] "));
        assertEquals("A\u00e9\ud83d\ude00", JsonTreeReader.read("\"\\u0041\\u00E9\\ud83d\\uDE00\""));
    }

    static Stream<Arguments> errors() {
        return Stream.of(
                Arguments.of("{\"a\": 1, \"a\": 2}", "line 1, column 10: the key \"a\" stands twice in this object"),
                Arguments.of("\"\\ud83d\"", "line 1, column 2: half a surrogate pair (\\ud83d) stands alone"),
                Arguments.of("\"\\ude00\\ud83d\"", "line 1, column 2: half a surrogate pair (\\ude00) stands alone"),
                Arguments.of("\"\ud83d\"", "line 1, column 2: half a surrogate pair stands alone"),
                Arguments.of("\"a\nb\"", "line 1, column 3: a control character (\\n) stands unescaped in a string"),
                Arguments.of("\"\\x\"", "line 1, column 2: \\x is no escape of JSON"),
                Arguments.of("\"\\u12g4\"", "line 1, column 2: a \\u escape needs four hexadecimal digits"),
                Arguments.of("\"\\u\u0661\u0662\u0663\u0664\"", "line 1, column 2: a \\u escape needs four hexadecimal digits"),
                Arguments.of("[1,]", "line 1, column 4: unexpected ']'"),
                Arguments.of("[1 2]", "line 1, column 4: unexpected '2'"),
                Arguments.of("{\"a\" 1}", "line 1, column 6: unexpected '1'"),
                Arguments.of("01", "line 1, column 1: unexpected '0'"),
                Arguments.of("-", "line 1, column 2: the text ends before the value does"),
                Arguments.of("1.", "line 1, column 2: unexpected '.'"),
                Arguments.of("tru", "line 1, column 1: unexpected 'tru'"),
                Arguments.of("[\n\n  nul]", "line 3, column 3: unexpected 'nul'"),
                Arguments.of("\"abc", "line 1, column 5: the text ends inside a string"),
                Arguments.of("[".repeat(100), "line 1, column 66: nested deeper than 64 levels"),
                Arguments.of("[".repeat(65) + "]".repeat(65), null),
                Arguments.of("{\"\\ud83d\": 1}", "line 1, column 3: half a surrogate pair (\\ud83d) stands alone"),
                Arguments.of("{\"a\": 1, \"b\\u0000\": {\"a\": 2, \"a\": 3}}", "line 1, column 30: the key \"a\" stands twice in this object"),
                Arguments.of("1 2", "line 1, column 3: more text after the end of the value"),
                Arguments.of("[1] x", "line 1, column 5: more text after the end of the value"),
                Arguments.of("{\"a\": 1}}", "line 1, column 9: more text after the end of the value"),
                Arguments.of("", "line 1, column 1: the text ends where a value should be"),
                Arguments.of("NaN", "line 1, column 1: unexpected 'NaN'"),
                Arguments.of("[1e9999999999]", "line 1, column 2: the number 1e9999999999 is too large or too small for this tool to hold"));
    }

    @ParameterizedTest(name = "{1}")
    @MethodSource("errors")
    void tellsWhereTheTextIsNotJson(String text, String message) throws Exception {
        if (message == null) {
            JsonTreeReader.read(text);
            return;
        }
        assertEquals(message, assertThrows(JsonTreeReader.SyntaxError.class,
                () -> JsonTreeReader.read(text)).getMessage());
    }
}
