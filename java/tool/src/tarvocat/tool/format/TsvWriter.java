package tarvocat.tool.format;

import java.util.List;
import tarvocat.tool.core.Catalog;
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
            String name = Catalog.text(node, Catalog.NODE_NAME);
            line(out, "node", name, Catalog.text(node, Catalog.HOST_NAME),
                    Catalog.text(node, Catalog.SERVICE), Catalog.text(node, Catalog.COMMENT));
            for (Object database : Catalog.databases(node)) {
                line(out, "database", name, Catalog.text(database, Catalog.DATABASE_NAME),
                        Catalog.text(database, Catalog.DATABASE_ALIAS),
                        Catalog.text(database, Catalog.PATH),
                        Catalog.text(database, Catalog.COMMENT));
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
