// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool.format;

import com.fasterxml.jackson.core.JsonGenerator;
import com.fasterxml.jackson.core.util.DefaultIndenter;
import com.fasterxml.jackson.core.util.DefaultPrettyPrinter;
import java.io.IOException;

/**
 * The layout of the tool's JSON: Jackson's pretty printer with each member
 * and element on a line of its own, indented by two blanks per level, but
 * "key": value with one blank, and an empty object or list as {} or [], where
 * Jackson's puts blanks on both sides of the colon and inside empty brackets.
 * One instance per output: it counts the levels.
 */
final class TwoBlankIndent extends DefaultPrettyPrinter {
    private static final long serialVersionUID = 1L;

    TwoBlankIndent() {
        DefaultIndenter indenter = new DefaultIndenter("  ", "\n");
        indentObjectsWith(indenter);
        indentArraysWith(indenter);
    }

    @Override
    public TwoBlankIndent createInstance() {
        return new TwoBlankIndent();
    }

    @Override
    public void writeObjectFieldValueSeparator(JsonGenerator generator) throws IOException {
        generator.writeRaw(": ");
    }

    @Override
    public void writeEndObject(JsonGenerator generator, int entries) throws IOException {
        close(generator, entries, '}');
    }

    @Override
    public void writeEndArray(JsonGenerator generator, int values) throws IOException {
        close(generator, values, ']');
    }

    private void close(JsonGenerator generator, int members, char bracket) throws IOException {
        _nesting--;
        if (members > 0) {
            _objectIndenter.writeIndentation(generator, _nesting);
        }
        generator.writeRaw(bracket);
    }
}
