package tarvocat.tool;

import java.util.ArrayList;
import java.util.List;

/**
 * The catalog as a table for a person: one row per node (the local system
 * first, as getCatalog lists it), and under each node that has databases a
 * block of database rows, indented. Columns line up across the whole table;
 * texts are shown through {@link Printable}, so every row stays one line.
 */
final class CatalogTable {
    static final String LOCAL_SYSTEM = "(local)";
    private static final String DATABASE_INDENT = "    ";
    private static final String COLUMN_GAP = "  ";
    private static final List<String> NODE_HEADER =
            List.of("NODE", "HOST NAME", "SERVICE", "COMMENT");
    private static final List<String> DATABASE_HEADER =
            List.of("DATABASE", "ALIAS", "PATH", "COMMENT");

    private CatalogTable() {
    }

    static String render(List<?> catalog) {
        List<List<String>> nodeRows = new ArrayList<>();
        List<List<List<String>>> databaseRows = new ArrayList<>();
        for (int i = 0; i < catalog.size(); i++) {
            Object node = catalog.get(i);
            nodeRows.add(nodeRow(node, i == 0));
            databaseRows.add(Catalog.databases(node).stream().map(CatalogTable::databaseRow).toList());
        }
        int[] nodeWidths = widths(NODE_HEADER, nodeRows);
        int[] databaseWidths = widths(DATABASE_HEADER,
                databaseRows.stream().flatMap(List::stream).toList());

        StringBuilder out = new StringBuilder();
        line(out, "", NODE_HEADER, nodeWidths);
        for (int i = 0; i < nodeRows.size(); i++) {
            line(out, "", nodeRows.get(i), nodeWidths);
            if (!databaseRows.get(i).isEmpty()) {
                line(out, DATABASE_INDENT, DATABASE_HEADER, databaseWidths);
                databaseRows.get(i).forEach(row -> line(out, DATABASE_INDENT, row, databaseWidths));
            }
        }
        return out.toString();
    }

    private static List<String> nodeRow(Object node, boolean first) {
        String name = Printable.of(Catalog.text(node, Catalog.NODE_NAME));
        return List.of(first && name.isEmpty() ? LOCAL_SYSTEM : name,
                Printable.of(Catalog.text(node, Catalog.HOST_NAME)),
                Printable.of(Catalog.text(node, Catalog.SERVICE)),
                Printable.of(Catalog.text(node, Catalog.COMMENT)));
    }

    private static List<String> databaseRow(Object database) {
        return List.of(Printable.of(Catalog.text(database, Catalog.DATABASE_NAME)),
                Printable.of(Catalog.text(database, Catalog.DATABASE_ALIAS)),
                Printable.of(Catalog.text(database, Catalog.PATH)),
                Printable.of(Catalog.text(database, Catalog.COMMENT)));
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
