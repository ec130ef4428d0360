// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool.format;

import java.io.IOException;
import java.io.Writer;
import java.util.ArrayList;
import java.util.List;
import java.util.function.Function;
import tarvocat.catalog.Database;
import tarvocat.catalog.internal.CatalogKeys;
import tarvocat.tool.core.Printable;

/**
 * The catalog for a person. A list is a table: one row per node (the local
 * system first), and under each node that has databases a block of database
 * rows, indented; columns line up across the whole table. One node or one
 * database is shown field by field, each field on a line of its own under
 * the key getCatalog gives it. Texts are shown through {@link Printable}, so
 * every row stays one line.
 */
final class CatalogTable {
    /** What the table calls the local system, which has no name. */
    static final String LOCAL_SYSTEM = "(local)";

    private static final String DATABASE_INDENT = "    ";
    private static final String COLUMN_GAP = "  ";
    private static final List<String> NODE_HEADER = List.of("NODE", "HOST NAME", "SERVICE", "COMMENT");
    private static final List<String> DATABASE_HEADER = List.of("DATABASE", "ALIAS", "PATH", "COMMENT");

    private CatalogTable() {
    }

    /** The nodes as a table, written row by row; the widths are taken in a first pass. */
    static void list(Writer out, List<NodeMap> nodes) throws IOException {
        int[] nodeWidths = widths(NODE_HEADER, nodes, CatalogTable::nodeRow);
        int[] databaseWidths = widths(DATABASE_HEADER,
                nodes.stream().flatMap(node -> node.databases().stream()).toList(), CatalogTable::databaseRow);
        line(out, "", NODE_HEADER, nodeWidths);
        for (NodeMap node : nodes) {
            line(out, "", nodeRow(node), nodeWidths);
            databaseBlock(out, node.databases(), databaseWidths);
        }
    }

    /** A node field by field, then its databases as a table. */
    static void nodeFields(Writer out, NodeMap node) throws IOException {
        List<String> values = nodeRow(node);
        List<List<String>> fields = new ArrayList<>();
        List<String> labels = List.of(CatalogKeys.NODE_NAME, CatalogKeys.HOST_NAME, CatalogKeys.SERVICE,
                CatalogKeys.COMMENT);
        for (int i = 0; i < labels.size(); i++) {
            fields.add(List.of(labels.get(i), values.get(i)));
        }
        fields.add(List.of(CatalogKeys.DATABASES, String.valueOf(node.databases().size())));
        fieldLines(out, fields);
        databaseBlock(out, node.databases(), widths(DATABASE_HEADER, node.databases(), CatalogTable::databaseRow));
    }

    /** A database field by field, with the name of the node it stands under. */
    static void databaseFields(Writer out, Database database) throws IOException {
        fieldLines(out, List.of(
                List.of(CatalogKeys.DATABASE_ALIAS, Printable.of(database.alias())),
                List.of(CatalogKeys.DATABASE_NAME, Printable.of(database.name())),
                List.of(CatalogKeys.PATH, Printable.of(database.path())),
                List.of(CatalogKeys.COMMENT, Printable.of(database.comment())),
                List.of(CatalogKeys.NODE_NAME, nodeName(database.node()))));
    }

    private static String nodeName(String name) {
        return name.isEmpty() ? LOCAL_SYSTEM : Printable.of(name);
    }

    private static List<String> nodeRow(NodeMap node) {
        return List.of(nodeName(node.name()), Printable.of(node.host()), Printable.of(node.service()),
                Printable.of(node.comment()));
    }

    private static List<String> databaseRow(NodeMap.DatabaseMap database) {
        return List.of(Printable.of(database.name()), Printable.of(database.alias()), Printable.of(database.path()),
                Printable.of(database.comment()));
    }

    private static void databaseBlock(Writer out, List<NodeMap.DatabaseMap> databases, int[] widths)
            throws IOException {
        if (!databases.isEmpty()) {
            line(out, DATABASE_INDENT, DATABASE_HEADER, widths);
            for (NodeMap.DatabaseMap database : databases) {
                line(out, DATABASE_INDENT, databaseRow(database), widths);
            }
        }
    }

    private static void fieldLines(Writer out, List<List<String>> fields) throws IOException {
        int[] widths = widths(List.of("", ""), fields, Function.identity());
        for (List<String> field : fields) {
            line(out, "", field, widths);
        }
    }

    private static <T> int[] widths(List<String> header, List<T> rows, Function<T, List<String>> cells) {
        int[] widths = header.stream().mapToInt(CatalogTable::width).toArray();
        for (T row : rows) {
            List<String> values = cells.apply(row);
            for (int column = 0; column < widths.length; column++) {
                widths[column] = Math.max(widths[column], width(values.get(column)));
            }
        }
        return widths;
    }

    private static int width(String text) {
        return text.codePointCount(0, text.length());
    }

    /** One row; the last column is not padded, so no line ends in blanks. */
    private static void line(Writer out, String indent, List<String> cells, int[] widths) throws IOException {
        StringBuilder row = new StringBuilder(indent);
        for (int column = 0; column < cells.size(); column++) {
            String cell = cells.get(column);
            row.append(cell);
            if (column < cells.size() - 1) {
                row.append(" ".repeat(widths[column] - width(cell))).append(COLUMN_GAP);
            }
        }
        out.write(row.toString().stripTrailing());
        out.write('\n');
    }
}
