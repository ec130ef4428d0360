package tarvocat.tool.format;

import com.fasterxml.jackson.core.JsonFactory;
import com.fasterxml.jackson.core.JsonLocation;
import com.fasterxml.jackson.core.JsonParseException;
import com.fasterxml.jackson.core.JsonParser;
import com.fasterxml.jackson.core.JsonProcessingException;
import com.fasterxml.jackson.core.JsonToken;
import com.fasterxml.jackson.core.StreamReadFeature;
import com.fasterxml.jackson.core.exc.InputCoercionException;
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
 * error, told with its line and column.
 *
 * <p>Jackson refuses duplicate keys only when asked to, has no nesting limit in
 * this version, and takes half a surrogate pair and a backslash-u escape with
 * digits that are not ASCII; so the depth is counted here and each string is
 * checked in the text as it was written ({@link RawStrings}).
 */
public final class JsonTreeReader {
    /** Deeper nesting than an export has by far; it keeps the reader off the stack's end. */
    private static final int DEEPEST = 64;
    private static final JsonFactory FACTORY = JsonFactory.builder()
            .enable(StreamReadFeature.STRICT_DUPLICATE_DETECTION)
            .build();

    /** A text that is not JSON, or not JSON this reader takes. */
    public static class SyntaxError extends Exception {
        private static final long serialVersionUID = 1L;

        SyntaxError(String message) {
            super(message);
        }
    }

    /** A number that is JSON but that this reader cannot hold: its exponent is out of range. */
    public static final class NumberOutOfRange extends SyntaxError {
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

    public static Object read(String text) throws SyntaxError {
        try (JsonParser parser = FACTORY.createParser(text)) {
            return new JsonTreeReader(text, parser).document();
        } catch (JsonProcessingException e) {
            throw new JacksonError(text, e).syntaxError();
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
            String key = string();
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
     * A syntax error of Jackson's, told as this reader tells its own: at the
     * character that is wrong (Jackson points after it), in a sentence without
     * its hints for programmers.
     */
    private record JacksonError(String text, JsonProcessingException exception) {
        SyntaxError syntaxError() {
            String message = exception.getOriginalMessage();
            int offset = offset(exception.getLocation());
            if (message.startsWith("Duplicate field")) {
                String key = exception.getProcessor() instanceof JsonParser parser
                        ? parser.getParsingContext().getCurrentName() : "?";
                return at(keyStart(offset), "the key \"" + Printable.of(key)
                        + "\" stands twice in this object");
            }
            if (message.contains("was expecting double-quote to start field name")) {
                return at(offset - 1, "a key (a string) should be here");
            }
            if (message.startsWith("Unexpected end-of-input: was expecting closing quote")) {
                return at(offset, "the text ends inside a string");
            }
            if (message.startsWith("Unexpected end-of-input")) {
                return at(offset, "the text ends before the value does");
            }
            if (message.startsWith("Unrecognized token '")) {
                int end = message.indexOf("': was expecting");
                int length = end < 0 ? 0 : end - "Unrecognized token '".length();
                return at(offset - length, withoutHints(message));
            }
            boolean pointsAfter = message.startsWith("Unexpected character")
                    || message.startsWith("Illegal unquoted character")
                    || message.startsWith("Unrecognized character escape");
            return at(pointsAfter ? offset - 1 : offset, withoutHints(message));
        }

        /** Where the key stands that ends before offset: at its opening quote. */
        private int keyStart(int offset) {
            for (int i = offset - 2; i >= 0; i--) {
                if (text.charAt(i) == '"' && !escaped(i)) {
                    return i;
                }
            }
            return offset;
        }

        /** Whether an odd number of backslashes stands before the character at i. */
        private boolean escaped(int i) {
            int backslashes = 0;
            while (i - backslashes - 1 >= 0 && text.charAt(i - backslashes - 1) == '\\') {
                backslashes++;
            }
            return backslashes % 2 == 1;
        }

        private SyntaxError at(int offset, String message) {
            return new SyntaxError(TextPosition.of(text, offset) + ": " + message);
        }

        /** The first line of the message, without the features a programmer could enable. */
        private static String withoutHints(String message) {
            String line = message.lines().findFirst().orElse(message);
            int hint = line.indexOf(": enable `");
            return hint < 0 ? line : line.substring(0, hint);
        }
    }
}
