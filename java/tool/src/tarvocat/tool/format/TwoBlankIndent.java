package tarvocat.tool.format;

import com.fasterxml.jackson.core.JsonGenerator;
import com.fasterxml.jackson.core.PrettyPrinter;
import java.io.IOException;

/**
 * The layout of the tool's JSON: each member and element on a line of its
 * own, indented by two blanks per level, "key": value with one blank, and an
 * empty object or list as {} or []. Jackson's default printer puts blanks on
 * both sides of the colon and inside empty brackets. One instance per output:
 * it counts the levels.
 */
public final class TwoBlankIndent implements PrettyPrinter {
    private static final String INDENT = "  ";

    private int depth;

    @Override
    public void writeRootValueSeparator(JsonGenerator generator) throws IOException {
        generator.writeRaw('\n');
    }

    @Override
    public void writeStartObject(JsonGenerator generator) throws IOException {
        generator.writeRaw('{');
        depth++;
    }

    @Override
    public void beforeObjectEntries(JsonGenerator generator) throws IOException {
        newLine(generator);
    }

    @Override
    public void writeObjectFieldValueSeparator(JsonGenerator generator) throws IOException {
        generator.writeRaw(": ");
    }

    @Override
    public void writeObjectEntrySeparator(JsonGenerator generator) throws IOException {
        generator.writeRaw(',');
        newLine(generator);
    }

    @Override
    public void writeEndObject(JsonGenerator generator, int entries) throws IOException {
        close(generator, entries, '}');
    }

    @Override
    public void writeStartArray(JsonGenerator generator) throws IOException {
        generator.writeRaw('[');
        depth++;
    }

    @Override
    public void beforeArrayValues(JsonGenerator generator) throws IOException {
        newLine(generator);
    }

    @Override
    public void writeArrayValueSeparator(JsonGenerator generator) throws IOException {
        generator.writeRaw(',');
        newLine(generator);
    }

    @Override
    public void writeEndArray(JsonGenerator generator, int values) throws IOException {
        close(generator, values, ']');
    }

    private void close(JsonGenerator generator, int members, char bracket) throws IOException {
        depth--;
        if (members > 0) {
            newLine(generator);
        }
        generator.writeRaw(bracket);
    }

    private void newLine(JsonGenerator generator) throws IOException {
        generator.writeRaw('\n' + INDENT.repeat(depth));
    }
}
