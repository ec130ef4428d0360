package tarvocat.tool;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;

import java.math.BigDecimal;
import java.util.Arrays;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;
import tarvocat.tool.format.CatalogMaps;
import tarvocat.tool.format.JsonTreeReader;
import tarvocat.tool.format.JsonTreeWriter;

/**
 * The reader of the files apply takes: what JsonTreeWriter writes comes back, what is not
 * JSON is told where (in Jackson's words where the fault is one of syntax), and what Jackson
 * lets pass (a key twice, half a surrogate pair, deep nesting, text after the value,
 * escapes with digits that are not ASCII) is refused all the same.
 */
class JsonTreeReaderTest {
    @Test
    void readsBackWhatTheWriterWrote() throws Exception {
        Map<String, Object> node = new LinkedHashMap<>();
        node.put("NODE NAME", "N\u00e9\"\\/\b\f\n\r\t\u0001\ud83d\ude00");
        node.put("DATABASES", List.of());
        node.put("EXTRA", Arrays.asList(null, true, false, Map.of()));
        String json = JsonTreeWriter.write(List.of(node), CatalogMaps.KEY_ORDER);

        assertEquals(List.of(node), JsonTreeReader.read(json));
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
                Arguments.of("\"a\nb\"", "line 1, column 3: Illegal unquoted character ((CTRL-CHAR, code 10)): has to be escaped"
                        + " using backslash to be included in string value"),
                Arguments.of("\"\\x\"", "line 1, column 3: Unrecognized character escape 'x' (code 120)"),
                Arguments.of("\"\\u12g4\"", "line 1, column 2: a \\u escape needs four hexadecimal digits"),
                Arguments.of("\"\\u\u0661\u0662\u0663\u0664\"", "line 1, column 2: a \\u escape needs four hexadecimal digits"),
                Arguments.of("[1,]", "line 1, column 4: Unexpected character (']' (code 93)): expected a valid value"
                        + " (JSON String, Number, Array, Object or token 'null', 'true' or 'false')"),
                Arguments.of("[1 2]", "line 1, column 4: Unexpected character ('2' (code 50)): was expecting comma to"
                        + " separate Array entries"),
                Arguments.of("{\"a\" 1}", "line 1, column 6: Unexpected character ('1' (code 49)): was expecting a colon to"
                        + " separate field name and value"),
                Arguments.of("01", "line 1, column 2: Invalid numeric value: Leading zeroes not allowed"),
                Arguments.of("-", "line 1, column 2: the text ends before the value does"),
                Arguments.of("1.", "line 1, column 2: Unexpected character ('.' (code 46)) in numeric value: Decimal"
                        + " point not followed by a digit"),
                Arguments.of("tru", "line 1, column 1: Unrecognized token 'tru': was expecting (JSON String, Number,"
                        + " Array, Object or token 'null', 'true' or 'false')"),
                Arguments.of("[\n\n  nul]", "line 3, column 3: Unrecognized token 'nul': was expecting (JSON String, Number,"
                        + " Array, Object or token 'null', 'true' or 'false')"),
                Arguments.of("\"abc", "line 1, column 5: the text ends inside a string"),
                Arguments.of("[".repeat(100), "line 1, column 66: nested deeper than 64 levels"),
                Arguments.of("[".repeat(65) + "]".repeat(65), null),
                Arguments.of("{\"\\ud83d\": 1}", "line 1, column 3: half a surrogate pair (\\ud83d) stands alone"),
                Arguments.of("{\"a\": 1, \"b\\u0000\": {\"a\": 2, \"a\": 3}}", "line 1, column 30: the key \"a\" stands twice in this object"),
                Arguments.of("1 2", "line 1, column 3: more text after the end of the value"),
                Arguments.of("[1] x", "line 1, column 5: more text after the end of the value"),
                Arguments.of("{\"a\": 1}}", "line 1, column 9: more text after the end of the value"),
                Arguments.of("", "line 1, column 1: the text ends where a value should be"),
                Arguments.of("NaN", "line 1, column 4: Non-standard token 'NaN'"),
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
