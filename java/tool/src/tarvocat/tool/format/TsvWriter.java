package tarvocat.tool.format;

import java.util.List;
import tarvocat.tool.core.Printable;

/**
 * Nodes and their databases as tab-separated lines, for scripts: one line per
 * node, followed by one line per database of that node.
 *
 * <pre>
 * node      NODE NAME  HOST NAME  SERVICE  COMMENT
 * database  NODE NAME  DATABASE NAME  DATABASE ALIAS  PATH  COMMENT
 * </pre>
 *
 * The local system is the node with the empty name. So that a field never
 * holds a tab or a line break, a backslash is written as two, a tab, a line
 * feed and a carriage return as \t, \n and \r, any other control character as
 * a backslash-u escape, and half a surrogate pair as U+FFFD.
 */
public final class TsvWriter {
    private TsvWriter() {
    }

    public static String write(List<?> nodes) {
        StringBuilder out = new StringBuilder();
        for (Object node : nodes) {
            String name = CatalogMaps.text(node, CatalogMaps.NODE_NAME);
            line(out, "node", name, CatalogMaps.text(node, CatalogMaps.HOST_NAME),
                    CatalogMaps.text(node, CatalogMaps.SERVICE), CatalogMaps.text(node, CatalogMaps.COMMENT));
            for (Object database : CatalogMaps.databases(node)) {
                line(out, "database", name, CatalogMaps.text(database, CatalogMaps.DATABASE_NAME),
                        CatalogMaps.text(database, CatalogMaps.DATABASE_ALIAS),
                        CatalogMaps.text(database, CatalogMaps.PATH),
                        CatalogMaps.text(database, CatalogMaps.COMMENT));
            }
        }
        return out.toString();
    }

    private static void line(StringBuilder out, String kind, String... fields) {
        out.append(kind);
        for (String field : fields) {
            out.append('\t').append(Printable.unambiguous(field));
        }
        out.append('\n');
    }
}
