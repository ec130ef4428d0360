// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool.format;

import java.util.Iterator;
import java.util.List;
import java.util.Locale;
import java.util.Optional;
import tarvocat.catalog.Catalog;
import tarvocat.catalog.Database;
import tarvocat.tool.core.Session;

/**
 * How the tool prints what it shows: a table for a person, the tree of
 * getCatalog as JSON ({@link CatalogJson}), or tab-separated lines for a
 * script; each drawn from the catalog API's records, written straight to the
 * output when the report goes out.
 */
public enum OutputFormat {
    /** Text for a person. */
    TABLE,
    /** JSON for a program. */
    JSON,
    /** Tab-separated lines for a script. */
    TSV;

    /** @return the names --format takes, which the completion offers */
    public static List<String> names() {
        return List.of(values()).stream().map(OutputFormat::optionName).toList();
    }

    /**
     * The format of a name.
     *
     * @param name the name as --format takes it
     * @return the format; empty for a name that is none
     */
    public static Optional<OutputFormat> named(String name) {
        return List.of(values()).stream().filter(f -> f.optionName().equals(name)).findFirst();
    }

    /** @return the format's name */
    public String optionName() {
        return name().toLowerCase(Locale.ROOT);
    }

    /** The names as picocli's completion candidates. */
    public static final class Names implements Iterable<String> {
        @Override
        public Iterator<String> iterator() {
            return names().iterator();
        }
    }

    /**
     * The whole catalog: the local system first.
     *
     * @param catalog the catalog
     * @return the output
     */
    public Session.Output catalog(Catalog catalog) {
        return nodes(NodeMap.listOf(catalog));
    }

    /**
     * Nodes, each with its databases: as a table, a JSON list, TSV lines.
     *
     * @param nodes the nodes
     * @return the output
     */
    public Session.Output nodes(List<NodeMap> nodes) {
        return switch (this) {
            case TABLE -> out -> CatalogTable.list(out, nodes);
            case JSON -> Json.output(generator -> CatalogJson.writeNodes(generator, nodes));
            case TSV -> out -> TsvWriter.write(out, nodes);
        };
    }

    /**
     * One node, with its databases: field by field, as a JSON object, TSV lines.
     *
     * @param node the node (the local system's of the empty name)
     * @return the output
     */
    public Session.Output node(NodeMap node) {
        return switch (this) {
            case TABLE -> out -> CatalogTable.nodeFields(out, node);
            case JSON -> Json.output(generator -> CatalogJson.writeNode(generator, node));
            case TSV -> out -> TsvWriter.write(out, List.of(node));
        };
    }

    /**
     * One database: field by field, or in JSON and TSV as the node it stands under holding it alone.
     *
     * @param node the node it stands under
     * @param database the database
     * @return the output
     */
    public Session.Output database(NodeMap node, Database database) {
        return this == TABLE ? out -> CatalogTable.databaseFields(out, database) : node(node.holding(database));
    }
}
