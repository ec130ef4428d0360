package tarvocat.tool;

import java.util.ArrayList;
import java.util.Collection;
import java.util.List;
import java.util.Map;

/**
 * Writes a tree of maps, lists and strings as JSON, indented by two blanks.
 *
 * <p>Every character outside printable ASCII is written as a backslash-u escape, so the
 * output is plain ASCII and reads the same whatever the terminal's encoding. A
 * surrogate pair is written as its two halves; half a pair that stands alone
 * becomes U+FFFD, since JSON readers refuse a lone half.
 * Map keys come in the order given by {@code keyOrder} first, then any others
 * in the map's own order: nothing is renamed, added or left out.
 */
final class JsonWriter {
    private static final String INDENT = "  ";

    private final List<String> keyOrder;
    private final StringBuilder out = new StringBuilder();

    private JsonWriter(List<String> keyOrder) {
        this.keyOrder = keyOrder;
    }

    static String write(Object value, List<String> keyOrder) {
        JsonWriter writer = new JsonWriter(keyOrder);
        writer.value(value, 0);
        return writer.out.append('\n').toString();
    }

    private void value(Object value, int depth) {
        if (value == null) {
            out.append("null");
        } else if (value instanceof Map<?, ?> map) {
            object(map, depth);
        } else if (value instanceof Collection<?> list) {
            array(list, depth);
        } else if (value instanceof Number || value instanceof Boolean) {
            out.append(value);
        } else {
            string(value.toString());
        }
    }

    private void object(Map<?, ?> map, int depth) {
        if (map.isEmpty()) {
            out.append("{}");
            return;
        }
        out.append('{');
        String separator = "\n";
        for (Object key : orderedKeys(map)) {
            out.append(separator);
            indent(depth + 1);
            string(String.valueOf(key));
            out.append(": ");
            value(map.get(key), depth + 1);
            separator = ",\n";
        }
        out.append('\n');
        indent(depth);
        out.append('}');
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

    private void array(Collection<?> list, int depth) {
        if (list.isEmpty()) {
            out.append("[]");
            return;
        }
        out.append('[');
        String separator = "\n";
        for (Object element : list) {
            out.append(separator);
            indent(depth + 1);
            value(element, depth + 1);
            separator = ",\n";
        }
        out.append('\n');
        indent(depth);
        out.append(']');
    }

    private void string(String text) {
        out.append('"');
        Printable.codePoints(text).forEach(c -> {
            for (char unit : Character.toChars(c)) {
                escape(unit);
            }
        });
        out.append('"');
    }

    private void escape(char c) {
        switch (c) {
            case '"' -> out.append("\\\"");
            case '\\' -> out.append("\\\\");
            case '\n' -> out.append("\\n");
            case '\r' -> out.append("\\r");
            case '\t' -> out.append("\\t");
            case '\b' -> out.append("\\b");
            case '\f' -> out.append("\\f");
            default -> {
                if (c < 0x20 || c > 0x7e) {
                    out.append(String.format("\\u%04x", (int) c));
                } else {
                    out.append(c);
                }
            }
        }
    }

    private void indent(int depth) {
        out.append(INDENT.repeat(depth));
    }
}
