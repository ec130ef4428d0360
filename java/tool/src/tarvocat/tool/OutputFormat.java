package tarvocat.tool;

import java.util.Iterator;
import java.util.List;
import java.util.Locale;
import java.util.Optional;

/**
 * How list and show print what they show: a table for a person, the tree of
 * getCatalog as JSON, or tab-separated lines for a script.
 */
enum OutputFormat {
    TABLE, JSON, TSV;

    /** The names --format takes, which the completion offers. */
    static List<String> names() {
        return List.of(values()).stream().map(OutputFormat::optionName).toList();
    }

    static Optional<OutputFormat> named(String name) {
        return List.of(values()).stream().filter(f -> f.optionName().equals(name)).findFirst();
    }

    String optionName() {
        return name().toLowerCase(Locale.ROOT);
    }

    /** The names as picocli's completion candidates. */
    static final class Names implements Iterable<String> {
        @Override
        public Iterator<String> iterator() {
            return names().iterator();
        }
    }

    /** Nodes of the catalog list (node maps as getCatalog gives them), each with its databases. */
    String nodes(List<?> nodes) {
        return switch (this) {
            case TABLE -> CatalogTable.render(nodes);
            case JSON -> JsonTreeWriter.write(nodes, Catalog.KEY_ORDER);
            case TSV -> TsvWriter.write(nodes);
        };
    }

    /** One node map, with its databases: as an object in JSON, field by field in the table. */
    String node(Object node) {
        return switch (this) {
            case TABLE -> CatalogTable.nodeFields(node);
            case JSON -> JsonTreeWriter.write(node, Catalog.KEY_ORDER);
            case TSV -> TsvWriter.write(List.of(node));
        };
    }

    /**
     * One database map and the node map it stands under, which in JSON and TSV
     * holds that database alone.
     */
    String database(Object node, Object database) {
        return switch (this) {
            case TABLE -> CatalogTable.databaseFields(node, database);
            case JSON, TSV -> node(Catalog.withOnlyDatabase(node, database));
        };
    }
}
