// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool.format;

import com.fasterxml.jackson.core.JsonFactory;
import com.fasterxml.jackson.core.JsonLocation;
import com.fasterxml.jackson.core.JsonParseException;
import com.fasterxml.jackson.core.JsonParser;
import com.fasterxml.jackson.core.JsonProcessingException;
import com.fasterxml.jackson.core.JsonToken;
import com.fasterxml.jackson.core.exc.InputCoercionException;
import com.fasterxml.jackson.core.io.JsonEOFException;
import java.io.IOException;
import java.math.BigDecimal;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import tarvocat.tool.core.Printable;

/**
 * Reads JSON text (RFC 8259) with Jackson's streaming parser into maps (in the
 * order of their keys), lists, strings, numbers ({@link BigDecimal}), booleans
 * and nulls. It is strict, since what it reads is about to change a catalog: a
 * key twice in one object, half a surrogate pair, a control character inside a
 * string, nesting deeper than 64 levels or anything after the value is an
 * error, told in the tool's words with its line and column.
 *
 * <p>Jackson takes duplicate keys, has no nesting limit in this version, and
 * takes half a surrogate pair and a backslash-u escape with digits that are
 * not ASCII; so keys and depth are checked here and each string in the text as
 * it was written ({@link RawStrings}). Jackson's own errors are told from
 * their type and place, never from their messages, which change between
 * versions.
 */
final class JsonTreeReader {
    /** Deeper nesting than an export has by far; it keeps the reader off the stack's end. */
    private static final int DEEPEST = 64;
    private static final JsonFactory FACTORY = new JsonFactory();

    /** A text that is not JSON, or not JSON this reader takes. */
    static class SyntaxError extends Exception {
        private static final long serialVersionUID = 1L;

        SyntaxError(String message) {
            super(message);
        }
    }

    /** A number that is JSON but that this reader cannot hold: its exponent is out of range. */
    static final class NumberOutOfRange extends SyntaxError {
        private static final long serialVersionUID = 1L;

        NumberOutOfRange(String message) {
            super(message);
        }
    }

    private final String text;
    private final JsonParser parser;

    private JsonTreeReader(String text, JsonParser parser) {
        this.text = text;
        this.parser = parser;
    }

    static Object read(String text) throws SyntaxError {
        try (JsonParser parser = FACTORY.createParser(text)) {
            return new JsonTreeReader(text, parser).document();
        } catch (JsonProcessingException e) {
            throw new JsonTreeReader(text, null).jacksonError(e);
        } catch (IOException e) {
            throw new SyntaxError(e.getMessage());
        }
    }

    private Object document() throws IOException, SyntaxError {
        if (parser.nextToken() == null) {
            throw error(text.length(), "the text ends where a value should be");
        }
        Object value = value(0);
        JsonToken after;
        try {
            after = parser.nextToken();
        } catch (JsonParseException e) {
            throw error(offset(e.getLocation()) - 1, "more text after the end of the value");
        }
        if (after != null) {
            throw error(tokenOffset(), "more text after the end of the value");
        }
        return value;
    }

    /** The value whose first token the parser stands on. */
    private Object value(int depth) throws IOException, SyntaxError {
        JsonToken token = parser.currentToken();
        return switch (token) {
            case START_OBJECT -> object(deeper(depth));
            case START_ARRAY -> array(deeper(depth));
            case VALUE_STRING -> string();
            case VALUE_NUMBER_INT, VALUE_NUMBER_FLOAT -> number();
            case VALUE_TRUE -> Boolean.TRUE;
            case VALUE_FALSE -> Boolean.FALSE;
            case VALUE_NULL -> null;
            default -> throw error(tokenOffset(), "unexpected " + token);
        };
    }

    /** The depth of the members of a list or object at depth, the root value's being 0. */
    private int deeper(int depth) throws SyntaxError {
        if (depth > DEEPEST) {
            throw error(tokenOffset(), "nested deeper than " + DEEPEST + " levels");
        }
        return depth + 1;
    }

    private Map<String, Object> object(int depth) throws IOException, SyntaxError {
        Map<String, Object> map = new LinkedHashMap<>();
        while (parser.nextToken() == JsonToken.FIELD_NAME) {
            int keyOffset = tokenOffset();
            String key = string();
            if (map.containsKey(key)) {
                throw error(keyOffset, "the key \"" + Printable.of(key) + "\" stands twice in this object");
            }
            parser.nextToken();
            map.put(key, value(depth));
        }
        return map;
    }

    private List<Object> array(int depth) throws IOException, SyntaxError {
        List<Object> list = new ArrayList<>();
        while (parser.nextToken() != JsonToken.END_ARRAY) {
            list.add(value(depth));
        }
        return list;
    }

    /** The text of a string or key, checked as it was written. */
    private String string() throws IOException, SyntaxError {
        int start = tokenOffset();
        RawStrings.Fault fault = RawStrings.check(text, start);
        if (fault != null) {
            throw error(fault.offset(), fault.message());
        }
        return parser.getText();
    }

    private BigDecimal number() throws IOException, SyntaxError {
        try {
            return parser.getDecimalValue();
        } catch (InputCoercionException | NumberFormatException | JsonParseException e) {
            throw new NumberOutOfRange(error(tokenOffset(), "the number "
                    + Printable.shortened(parser.getText())
                    + " is too large or too small for this tool to hold").getMessage());
        }
    }

    private int tokenOffset() {
        return offset(parser.currentTokenLocation());
    }

    private static int offset(JsonLocation location) {
        return (int) location.getCharOffset();
    }

    private SyntaxError error(int offset, String message) {
        return new SyntaxError(TextPosition.of(text, offset) + ": " + message);
    }

    /**
     * A syntax error that Jackson found, told in this reader's words from the
     * exception's type and place alone: the text ends too soon, or the
     * character (or the word) that Jackson read last does not fit there.
     */
    private SyntaxError jacksonError(JsonProcessingException e) {
        int offset = Math.min(offset(e.getLocation()), text.length());
        if (e instanceof JsonEOFException end) {
            boolean inString = end.getTokenBeingDecoded() == JsonToken.VALUE_STRING
                    || end.getTokenBeingDecoded() == JsonToken.FIELD_NAME;
            return error(offset, inString ? "the text ends inside a string" : "the text ends before the value does");
        }
        int last = Math.max(0, offset - 1);
        char c = text.charAt(last);
        if (Character.isISOControl(c)) {
            return error(last, "a control character (" + Printable.of(String.valueOf(c))
                    + ") stands unescaped in a string");
        }
        if (last > 0 && text.charAt(last - 1) == '\\') {
            return error(last - 1, "\\" + c + " is no escape of JSON");
        }
        int start = last;
        while (start > 0 && Character.isLetterOrDigit(text.charAt(start - 1)) && Character.isLetterOrDigit(c)) {
            start--;
        }
        return error(start, "unexpected '" + Printable.of(text.substring(start, last + 1)) + "'");
    }
}
