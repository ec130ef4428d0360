package tarvocat.tool.format;

import java.util.ArrayList;
import java.util.List;
import tarvocat.tool.core.CatalogCalls;
import tarvocat.tool.core.Printable;

/**
 * The catalog for a person. A list is a table: one row per node (the local
 * system first, as getCatalog lists it), and under each node that has
 * databases a block of database rows, indented; columns line up across the
 * whole table. One node or one database is shown field by field, each field
 * on a line of its own under the key getCatalog gives it. Texts are shown
 * through {@link Printable}, so every row stays one line.
 */
public final class CatalogTable {
    private static final String DATABASE_INDENT = "    ";
    private static final String COLUMN_GAP = "  ";
    private static final List<String> NODE_HEADER =
            List.of("NODE", "HOST NAME", "SERVICE", "COMMENT");
    private static final List<String> DATABASE_HEADER =
            List.of("DATABASE", "ALIAS", "PATH", "COMMENT");

    private CatalogTable() {
    }

    public static String render(List<?> catalog) {
        List<List<String>> nodeRows = new ArrayList<>();
        List<List<List<String>>> databaseRows = new ArrayList<>();
        for (int i = 0; i < catalog.size(); i++) {
            Object node = catalog.get(i);
            nodeRows.add(nodeRow(node, i == 0));
            databaseRows.add(databaseRows(node));
        }
        int[] nodeWidths = widths(NODE_HEADER, nodeRows);
        int[] databaseWidths = widths(DATABASE_HEADER,
                databaseRows.stream().flatMap(List::stream).toList());

        StringBuilder out = new StringBuilder();
        line(out, "", NODE_HEADER, nodeWidths);
        for (int i = 0; i < nodeRows.size(); i++) {
            line(out, "", nodeRows.get(i), nodeWidths);
            databaseBlock(out, databaseRows.get(i), databaseWidths);
        }
        return out.toString();
    }

    /** A node map field by field, then its databases as a table. */
    public static String nodeFields(Object node) {
        List<String> labels = List.of(CatalogMaps.NODE_NAME, CatalogMaps.HOST_NAME, CatalogMaps.SERVICE,
                CatalogMaps.COMMENT);
        List<List<String>> fields = new ArrayList<>();
        List<String> values = nodeRow(node, true);
        for (int i = 0; i < values.size(); i++) {
            fields.add(List.of(labels.get(i), values.get(i)));
        }
        List<List<String>> rows = databaseRows(node);
        fields.add(List.of(CatalogMaps.DATABASES, String.valueOf(rows.size())));
        StringBuilder out = new StringBuilder();
        fieldLines(out, fields);
        databaseBlock(out, rows, widths(DATABASE_HEADER, rows));
        return out.toString();
    }

    /** A database map field by field, with the name of the node it stands under. */
    public static String databaseFields(Object node, Object database) {
        List<List<String>> fields = new ArrayList<>();
        for (String key : List.of(CatalogMaps.DATABASE_ALIAS, CatalogMaps.DATABASE_NAME, CatalogMaps.PATH,
                CatalogMaps.COMMENT)) {
            fields.add(List.of(key, Printable.of(CatalogMaps.text(database, key))));
        }
        fields.add(List.of(CatalogMaps.NODE_NAME, nodeName(node, true)));
        StringBuilder out = new StringBuilder();
        fieldLines(out, fields);
        return out.toString();
    }

    /** The node's name; "(local)" for the local system, which has none. */
    private static String nodeName(Object node, boolean mayBeLocal) {
        String name = Printable.of(CatalogMaps.text(node, CatalogMaps.NODE_NAME));
        return mayBeLocal && name.isEmpty() ? CatalogCalls.LOCAL_SYSTEM : name;
    }

    private static List<String> nodeRow(Object node, boolean mayBeLocal) {
        return List.of(nodeName(node, mayBeLocal),
                Printable.of(CatalogMaps.text(node, CatalogMaps.HOST_NAME)),
                Printable.of(CatalogMaps.text(node, CatalogMaps.SERVICE)),
                Printable.of(CatalogMaps.text(node, CatalogMaps.COMMENT)));
    }

    private static List<List<String>> databaseRows(Object node) {
        return CatalogMaps.databases(node).stream().map(CatalogTable::databaseRow).toList();
    }

    private static List<String> databaseRow(Object database) {
        return List.of(Printable.of(CatalogMaps.text(database, CatalogMaps.DATABASE_NAME)),
                Printable.of(CatalogMaps.text(database, CatalogMaps.DATABASE_ALIAS)),
                Printable.of(CatalogMaps.text(database, CatalogMaps.PATH)),
                Printable.of(CatalogMaps.text(database, CatalogMaps.COMMENT)));
    }

    private static void databaseBlock(StringBuilder out, List<List<String>> rows, int[] widths) {
        if (!rows.isEmpty()) {
            line(out, DATABASE_INDENT, DATABASE_HEADER, widths);
            rows.forEach(row -> line(out, DATABASE_INDENT, row, widths));
        }
    }

    private static void fieldLines(StringBuilder out, List<List<String>> fields) {
        int[] widths = widths(List.of("", ""), fields);
        fields.forEach(field -> line(out, "", field, widths));
    }

    private static int[] widths(List<String> header, List<List<String>> rows) {
        int[] widths = header.stream().mapToInt(CatalogTable::width).toArray();
        for (List<String> row : rows) {
            for (int column = 0; column < widths.length; column++) {
                widths[column] = Math.max(widths[column], width(row.get(column)));
            }
        }
        return widths;
    }

    private static int width(String text) {
        return text.codePointCount(0, text.length());
    }

    /** One row; the last column is not padded, so no line ends in blanks. */
    private static void line(StringBuilder out, String indent, List<String> cells, int[] widths) {
        StringBuilder row = new StringBuilder(indent);
        for (int column = 0; column < cells.size(); column++) {
            String cell = cells.get(column);
            row.append(cell);
            if (column < cells.size() - 1) {
                row.append(" ".repeat(widths[column] - width(cell))).append(COLUMN_GAP);
            }
        }
        out.append(row.toString().stripTrailing()).append('\n');
    }
}
