package tarvocat.tool;

import java.math.BigDecimal;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

/**
 * Reads JSON text (RFC 8259) into maps (in the order of their keys), lists,
 * strings, numbers ({@link BigDecimal}), booleans and nulls. It is strict,
 * since what it reads is about to change a catalog: a key twice in one
 * object, half a surrogate pair, a control character inside a string or
 * anything after the value is an error, told with its line and column.
 */
final class JsonReader {
    /** Deeper nesting than an export has by far; it keeps the reader off the stack's end. */
    private static final int DEEPEST = 64;
    private static final String HEX_DIGITS = "0123456789abcdef";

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
    private int position;

    private JsonReader(String text) {
        this.text = text;
    }

    static Object read(String text) throws SyntaxError {
        JsonReader reader = new JsonReader(text);
        reader.skipBlanks();
        Object value = reader.value(0);
        reader.skipBlanks();
        if (reader.position < text.length()) {
            throw reader.error("more text after the end of the value");
        }
        return value;
    }

    private Object value(int depth) throws SyntaxError {
        if (depth > DEEPEST) {
            throw error("nested deeper than " + DEEPEST + " levels");
        }
        if (position >= text.length()) {
            throw error("the text ends where a value should be");
        }
        char c = text.charAt(position);
        return switch (c) {
            case '{' -> object(depth);
            case '[' -> array(depth);
            case '"' -> string();
            case 't' -> word("true", Boolean.TRUE);
            case 'f' -> word("false", Boolean.FALSE);
            case 'n' -> word("null", null);
            default -> {
                if (c == '-' || (c >= '0' && c <= '9')) {
                    yield number();
                }
                throw error("unexpected " + shown(c));
            }
        };
    }

    private Map<String, Object> object(int depth) throws SyntaxError {
        Map<String, Object> map = new LinkedHashMap<>();
        position++;
        skipBlanks();
        if (take('}')) {
            return map;
        }
        do {
            skipBlanks();
            if (position >= text.length() || text.charAt(position) != '"') {
                throw error("a key (a string) should be here");
            }
            int keyStart = position;
            String key = string();
            if (map.containsKey(key)) {
                position = keyStart;
                throw error("the key \"" + Printable.of(key) + "\" stands twice in this object");
            }
            skipBlanks();
            expect(':');
            skipBlanks();
            map.put(key, value(depth + 1));
            skipBlanks();
        } while (take(','));
        expect('}');
        return map;
    }

    private List<Object> array(int depth) throws SyntaxError {
        List<Object> list = new ArrayList<>();
        position++;
        skipBlanks();
        if (take(']')) {
            return list;
        }
        do {
            skipBlanks();
            list.add(value(depth + 1));
            skipBlanks();
        } while (take(','));
        expect(']');
        return list;
    }

    private String string() throws SyntaxError {
        StringBuilder out = new StringBuilder();
        position++;
        while (true) {
            if (position >= text.length()) {
                throw error("the text ends inside a string");
            }
            char c = text.charAt(position);
            if (c == '"') {
                position++;
                return out.toString();
            }
            if (c < 0x20) {
                throw error(shown(c) + " inside a string must be escaped");
            }
            if (c == '\\') {
                escape(out);
            } else if (Character.isSurrogate(c)) {
                surrogatePair(out, c);
            } else {
                out.append(c);
                position++;
            }
        }
    }

    private void escape(StringBuilder out) throws SyntaxError {
        if (position + 1 >= text.length()) {
            throw error("the text ends inside a string");
        }
        char c = text.charAt(position + 1);
        switch (c) {
            case '"', '\\', '/' -> out.append(c);
            case 'b' -> out.append('\b');
            case 'f' -> out.append('\f');
            case 'n' -> out.append('\n');
            case 'r' -> out.append('\r');
            case 't' -> out.append('\t');
            case 'u' -> {
                unicodeEscape(out);
                return;
            }
            default -> throw error("unknown escape \\" + Printable.of(String.valueOf(c)));
        }
        position += 2;
    }

    /** A backslash-u escape; half a surrogate pair must be followed by the other half's. */
    private void unicodeEscape(StringBuilder out) throws SyntaxError {
        int start = position;
        char first = hexEscape();
        if (Character.isHighSurrogate(first) && text.startsWith("\\u", position)) {
            char second = hexEscape();
            if (Character.isLowSurrogate(second)) {
                out.append(first).append(second);
                return;
            }
        }
        if (Character.isSurrogate(first)) {
            position = start;
            throw error("half a surrogate pair (" + text.substring(start, start + 6)
                    + ") stands alone");
        }
        out.append(first);
    }

    private char hexEscape() throws SyntaxError {
        if (position + 6 > text.length()) {
            throw error("a \\u escape needs four hexadecimal digits");
        }
        int value = 0;
        for (int i = position + 2; i < position + 6; i++) {
            int digit = HEX_DIGITS.indexOf(Character.toLowerCase(text.charAt(i)));
            if (digit < 0) {
                throw error("a \\u escape needs four hexadecimal digits");
            }
            value = value * 16 + digit;
        }
        position += 6;
        return (char) value;
    }

    private void surrogatePair(StringBuilder out, char c) throws SyntaxError {
        if (Character.isHighSurrogate(c) && position + 1 < text.length()
                && Character.isLowSurrogate(text.charAt(position + 1))) {
            out.append(c).append(text.charAt(position + 1));
            position += 2;
            return;
        }
        throw error("half a surrogate pair stands alone");
    }

    private BigDecimal number() throws SyntaxError {
        int start = position;
        take('-');
        if (!take('0')) {
            digits("a number needs a digit here");
        }
        if (take('.')) {
            digits("a fraction needs a digit after the point");
        }
        if (take('e') || take('E')) {
            if (!take('+')) {
                take('-');
            }
            digits("an exponent needs a digit");
        }
        String number = text.substring(start, position);
        try {
            return new BigDecimal(number);
        } catch (NumberFormatException e) {
            position = start;
            throw new NumberOutOfRange(error("the number " + Printable.shortened(number)
                    + " is too large or too small for this tool to hold").getMessage());
        }
    }

    private void digits(String otherwise) throws SyntaxError {
        int start = position;
        while (position < text.length() && text.charAt(position) >= '0'
                && text.charAt(position) <= '9') {
            position++;
        }
        if (position == start) {
            throw error(otherwise);
        }
    }

    private Object word(String word, Object value) throws SyntaxError {
        if (!text.startsWith(word, position)) {
            throw error("unexpected " + shown(text.charAt(position)));
        }
        position += word.length();
        return value;
    }

    private void skipBlanks() {
        while (position < text.length() && " \t\n\r".indexOf(text.charAt(position)) >= 0) {
            position++;
        }
    }

    private boolean take(char c) {
        if (position < text.length() && text.charAt(position) == c) {
            position++;
            return true;
        }
        return false;
    }

    private void expect(char c) throws SyntaxError {
        if (!take(c)) {
            throw error(position >= text.length() ? "the text ends where '" + c + "' should be"
                    : "'" + c + "' should be here, not " + shown(text.charAt(position)));
        }
    }

    private static String shown(char c) {
        return c < 0x20 || c == 0x7f ? String.format("the character U+%04X", (int) c)
                : "'" + Printable.of(String.valueOf(c)) + "'";
    }

    /** An error at the current position, told as "line L, column C: ...". */
    private SyntaxError error(String message) {
        int line = 1;
        int lineStart = 0;
        for (int i = 0; i < position && i < text.length(); i++) {
            if (text.charAt(i) == '\n') {
                line++;
                lineStart = i + 1;
            }
        }
        int column = text.codePointCount(lineStart, Math.min(position, text.length())) + 1;
        return new SyntaxError("line " + line + ", column " + column + ": " + message);
    }
}
