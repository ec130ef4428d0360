package tarvocat.tool.format;

import com.fasterxml.jackson.core.JsonFactory;
import com.fasterxml.jackson.core.JsonGenerator;
import com.fasterxml.jackson.core.SerializableString;
import com.fasterxml.jackson.core.io.CharacterEscapes;
import com.fasterxml.jackson.core.io.SerializedString;
import java.io.IOException;
import java.io.StringWriter;
import java.io.UncheckedIOException;
import java.util.ArrayList;
import java.util.Collection;
import java.util.List;
import java.util.Map;
import tarvocat.tool.core.Printable;

/**
 * Writes a tree of maps, lists and strings as JSON with Jackson's streaming
 * generator, indented by two blanks ({@link TwoBlankIndent}).
 *
 * <p>Every character outside printable ASCII is written as a backslash-u escape
 * with lower-case digits, so the output is plain ASCII and reads the same
 * whatever the terminal's encoding. A surrogate pair is written as its two
 * halves; half a pair that stands alone becomes U+FFFD, since JSON readers
 * refuse a lone half. Map keys come in the order given by {@code keyOrder}
 * first, then any others in the map's own order: nothing is renamed, added or
 * left out.
 */
public final class JsonTreeWriter {
    private static final JsonFactory FACTORY = new JsonFactory();
    private static final CharacterEscapes ESCAPES = new AsciiEscapes();

    private final List<String> keyOrder;
    private final JsonGenerator generator;

    private JsonTreeWriter(List<String> keyOrder, JsonGenerator generator) {
        this.keyOrder = keyOrder;
        this.generator = generator;
    }

    public static String write(Object value, List<String> keyOrder) {
        StringWriter out = new StringWriter();
        try (JsonGenerator generator = FACTORY.createGenerator(out)) {
            generator.setCharacterEscapes(ESCAPES);
            generator.setPrettyPrinter(new TwoBlankIndent());
            new JsonTreeWriter(keyOrder, generator).value(value);
        } catch (IOException e) {
            throw new UncheckedIOException("JSON into a string cannot fail", e);
        }
        return out.append('\n').toString();
    }

    private void value(Object value) throws IOException {
        if (value == null) {
            generator.writeNull();
        } else if (value instanceof Map<?, ?> map) {
            object(map);
        } else if (value instanceof Collection<?> list) {
            array(list);
        } else if (value instanceof Boolean flag) {
            generator.writeBoolean(flag);
        } else if (value instanceof Number) {
            generator.writeNumber(value.toString());
        } else {
            generator.writeString(withoutHalfPairs(value.toString()));
        }
    }

    private void object(Map<?, ?> map) throws IOException {
        generator.writeStartObject();
        for (Object key : orderedKeys(map)) {
            generator.writeFieldName(withoutHalfPairs(String.valueOf(key)));
            value(map.get(key));
        }
        generator.writeEndObject();
    }

    private List<Object> orderedKeys(Map<?, ?> map) {
        List<Object> keys = new ArrayList<>(map.size());
        for (String key : keyOrder) {
            if (map.containsKey(key)) {
                keys.add(key);
            }
        }
        for (Object key : map.keySet()) {
            if (!keyOrder.contains(key)) {
                keys.add(key);
            }
        }
        return keys;
    }

    private void array(Collection<?> list) throws IOException {
        generator.writeStartArray();
        for (Object element : list) {
            value(element);
        }
        generator.writeEndArray();
    }

    private static String withoutHalfPairs(String text) {
        StringBuilder out = new StringBuilder(text.length());
        Printable.codePoints(text).forEach(out::appendCodePoint);
        return out.toString();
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
