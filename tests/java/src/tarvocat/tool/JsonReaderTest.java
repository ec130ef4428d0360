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

/** The reader of the files apply takes: what JsonWriter writes comes back, and what is not JSON is told where. */
class JsonReaderTest {
    @Test
    void readsBackWhatTheWriterWrote() throws Exception {
        Map<String, Object> node = new LinkedHashMap<>();
        node.put("NODE NAME", "N\u00e9\"\\/\b\f\n\r\t\u0001\ud83d\ude00");
        node.put("DATABASES", List.of());
        node.put("EXTRA", Arrays.asList(null, true, false, Map.of()));
        String json = JsonWriter.write(List.of(node), Catalog.KEY_ORDER);

        assertEquals(List.of(node), JsonReader.read(json));
    }

    @Test
    void readsNumbersAsTheyAreWritten() throws Exception {
        assertEquals(List.of(new BigDecimal("1"), new BigDecimal("-0.5e+3"), new BigDecimal("0")),
                JsonReader.read(" [1, -0.5e+3, 0] "));
        assertEquals("A\u00e9\ud83d\ude00", JsonReader.read("\"\\u0041\\u00E9\\ud83d\\uDE00\""));
    }

    static Stream<Arguments> errors() {
        return Stream.of(
                Arguments.of("{\"a\": 1, \"a\": 2}", "line 1, column 10: the key \"a\" stands twice in this object"),
                Arguments.of("\"\\ud83d\"", "line 1, column 2: half a surrogate pair (\\ud83d) stands alone"),
                Arguments.of("\"\\ude00\\ud83d\"", "line 1, column 2: half a surrogate pair (\\ude00) stands alone"),
                Arguments.of("\"\ud83d\"", "line 1, column 2: half a surrogate pair stands alone"),
                Arguments.of("\"a\nb\"", "line 1, column 3: the character U+000A inside a string must be escaped"),
                Arguments.of("\"\\x\"", "line 1, column 2: unknown escape \\x"),
                Arguments.of("\"\\u12g4\"", "line 1, column 2: a \\u escape needs four hexadecimal digits"),
                Arguments.of("\"\\u\u0661\u0662\u0663\u0664\"", "line 1, column 2: a \\u escape needs four hexadecimal digits"),
                Arguments.of("[1,]", "line 1, column 4: unexpected ']'"),
                Arguments.of("[1 2]", "line 1, column 4: ']' should be here, not '2'"),
                Arguments.of("{\"a\" 1}", "line 1, column 6: ':' should be here, not '1'"),
                Arguments.of("01", "line 1, column 2: more text after the end of the value"),
                Arguments.of("-", "line 1, column 2: a number needs a digit here"),
                Arguments.of("1.", "line 1, column 3: a fraction needs a digit after the point"),
                Arguments.of("tru", "line 1, column 1: unexpected 't'"),
                Arguments.of("[\n\n  nul]", "line 3, column 3: unexpected 'n'"),
                Arguments.of("\"abc", "line 1, column 5: the text ends inside a string"),
                Arguments.of("[".repeat(100), "line 1, column 66: nested deeper than 64 levels"));
    }

    @ParameterizedTest(name = "{1}")
    @MethodSource("errors")
    void tellsWhereTheTextIsNotJson(String text, String message) {
        assertEquals(message, assertThrows(JsonReader.SyntaxError.class,
                () -> JsonReader.read(text)).getMessage());
    }
}
