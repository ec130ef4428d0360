package tarvocat.tool;

import static org.junit.jupiter.api.Assertions.assertEquals;

import java.util.ArrayList;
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
import tarvocat.tool.format.JsonTreeWriter;

/**
 * The JSON of list --json: strings escaped to plain ASCII, half a surrogate pair
 * as U+FFFD so that every reader takes it, and every value of the tree kept.
 */
class JsonTreeWriterTest {
    static Stream<Arguments> escapes() {
        return Stream.of(
                Arguments.of("a\"b", "\"a\\\"b\""),
                Arguments.of("a\\b", "\"a\\\\b\""),
                Arguments.of("\b\f\n\r\t", "\"\\b\\f\\n\\r\\t\""),
                Arguments.of("\u0000\u001f\u007f", "\"\\u0000\\u001f\\u007f\""),
                Arguments.of("\u00e9\u20ac", "\"\\u00e9\\u20ac\""),
                Arguments.of("\ud83d\ude00", "\"\\ud83d\\ude00\""),
                Arguments.of("a\ud83db", "\"a\\ufffdb\""),
                Arguments.of("\ude00\ud83d", "\"\\ufffd\\ufffd\""),
                Arguments.of("\ud83d", "\"\\ufffd\""),
                Arguments.of("/ ~", "\"/ ~\""),
                Arguments.of("", "\"\""));
    }

    @ParameterizedTest(name = "{1}")
    @MethodSource("escapes")
    void escapesEveryCharacterThatIsNotPrintableAscii(String text, String json) {
        assertEquals(json + "\n", JsonTreeWriter.write(text, List.of()));
    }

    @Test
    void keepsNullsEmptyCollectionsAndKeysItDoesNotKnow() {
        Map<String, Object> node = new LinkedHashMap<>();
        node.put("ZETA", null);
        node.put("COMMENT", "c");
        node.put("NODE NAME", "N");
        node.put("DATABASES", new ArrayList<>());
        node.put("EXTRA", Map.of());

        assertEquals(String.join("\n",
                "[",
                "  {",
                "    \"NODE NAME\": \"N\",",
                "    \"COMMENT\": \"c\",",
                "    \"DATABASES\": [],",
                "    \"ZETA\": null,",
                "    \"EXTRA\": {}",
                "  },",
                "  null",
                "]",
                ""), JsonTreeWriter.write(Arrays.asList(node, null), CatalogMaps.KEY_ORDER));
    }
}
