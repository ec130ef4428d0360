// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool.format;

import com.fasterxml.jackson.core.JsonFactory;
import com.fasterxml.jackson.core.JsonGenerator;
import com.fasterxml.jackson.core.SerializableString;
import com.fasterxml.jackson.core.StreamWriteFeature;
import com.fasterxml.jackson.core.io.CharacterEscapes;
import com.fasterxml.jackson.core.io.SerializedString;
import java.io.IOException;
import java.io.StringWriter;
import java.io.UncheckedIOException;
import java.io.Writer;
import tarvocat.tool.core.Printable;
import tarvocat.tool.core.Session;

/**
 * The tool's JSON, written with Jackson's streaming generator, indented by
 * two blanks ({@link TwoBlankIndent}) and ended by a line break.
 *
 * <p>Every character outside printable ASCII is written as a backslash-u escape
 * with lower-case digits, so the output is plain ASCII and reads the same
 * whatever the terminal's encoding. A surrogate pair is written as its two
 * halves; half a pair that stands alone becomes U+FFFD, since JSON readers
 * refuse a lone half.
 */
final class Json {
    private static final JsonFactory FACTORY = JsonFactory.builder()
            .disable(StreamWriteFeature.AUTO_CLOSE_TARGET)
            .build();
    private static final CharacterEscapes ESCAPES = new AsciiEscapes();

    /** What writes one JSON value. */
    @FunctionalInterface
    interface Value {
        void write(JsonGenerator generator) throws IOException;
    }

    private Json() {
    }

    /** The value as text. */
    static String text(Value value) {
        StringWriter out = new StringWriter();
        try {
            write(out, value);
        } catch (IOException e) {
            throw new UncheckedIOException("JSON into a string cannot fail", e);
        }
        return out.toString();
    }

    /** The value as a piece of a report, written straight to the output. */
    static Session.Output output(Value value) {
        return out -> write(out, value);
    }

    private static void write(Writer out, Value value) throws IOException {
        try (JsonGenerator generator = FACTORY.createGenerator(out)) {
            generator.setCharacterEscapes(ESCAPES);
            generator.setPrettyPrinter(new TwoBlankIndent());
            value.write(generator);
        }
        out.write('\n');
    }

    /** A string, half a surrogate pair that stands alone as U+FFFD. */
    static void string(JsonGenerator generator, String text) throws IOException {
        StringBuilder whole = new StringBuilder(text.length());
        Printable.codePoints(text).forEach(whole::appendCodePoint);
        generator.writeString(whole.toString());
    }

    /** A member whose value is a string. */
    static void field(JsonGenerator generator, String key, String text) throws IOException {
        generator.writeFieldName(key);
        string(generator, text);
    }

    /**
     * Jackson's escapes for quote, backslash, backspace, form feed, line feed,
     * carriage return and tab; every other character below U+0020 or above
     * U+007E as a backslash-u escape in lower case (Jackson's own are in upper
     * case, and it leaves U+007F as it is).
     */
    private static final class AsciiEscapes extends CharacterEscapes {
        private static final long serialVersionUID = 1L;
        private static final int[] ASCII = asciiEscapes();

        private static int[] asciiEscapes() {
            int[] escapes = CharacterEscapes.standardAsciiEscapesForJSON();
            for (int c = 0; c < 0x20; c++) {
                if (escapes[c] == ESCAPE_STANDARD) {
                    escapes[c] = ESCAPE_CUSTOM;
                }
            }
            escapes[0x7f] = ESCAPE_CUSTOM;
            return escapes;
        }

        @Override
        public int[] getEscapeCodesForAscii() {
            return ASCII.clone();
        }

        @Override
        public SerializableString getEscapeSequence(int c) {
            return new SerializedString(String.format("\\u%04x", c));
        }
    }
}
