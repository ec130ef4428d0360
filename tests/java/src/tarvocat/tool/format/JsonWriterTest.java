// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool.format;

import static org.junit.jupiter.api.Assertions.assertEquals;

import java.util.stream.Stream;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;

/**
 * The strings of the tool's JSON: escaped to plain ASCII with lower-case digits, and half a
 * surrogate pair as U+FFFD so that every reader takes it.
 */
class JsonWriterTest {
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
        assertEquals(json + "\n", Json.text(generator -> Json.string(generator, text)));
    }
}
