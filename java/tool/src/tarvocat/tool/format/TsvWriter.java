// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool.format;

import java.io.IOException;
import java.io.Writer;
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
final class TsvWriter {
    private TsvWriter() {
    }

    static void write(Writer out, List<NodeMap> nodes) throws IOException {
        for (NodeMap node : nodes) {
            line(out, "node", node.name(), node.host(), node.service(), node.comment());
            for (NodeMap.DatabaseMap database : node.databases()) {
                line(out, "database", node.name(), database.name(), database.alias(), database.path(),
                        database.comment());
            }
        }
    }

    private static void line(Writer out, String kind, String... fields) throws IOException {
        out.write(kind);
        for (String field : fields) {
            out.write('\t');
            out.write(Printable.unambiguous(field));
        }
        out.write('\n');
    }
}
