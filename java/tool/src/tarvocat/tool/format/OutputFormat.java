package tarvocat.tool.format;

import java.util.Iterator;
import java.util.List;
import java.util.Locale;
import java.util.Map;
import java.util.Optional;
import tarvocat.catalog.Database;

/**
 * How list and show print what they show: a table for a person, the tree of
 * getCatalog as JSON, or tab-separated lines for a script.
 */
public enum OutputFormat {
    TABLE, JSON, TSV;

    /** The names --format takes, which the completion offers. */
    public static List<String> names() {
        return List.of(values()).stream().map(OutputFormat::optionName).toList();
    }

    public static Optional<OutputFormat> named(String name) {
        return List.of(values()).stream().filter(f -> f.optionName().equals(name)).findFirst();
    }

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

    /** Nodes as getCatalog gives them ({@link CatalogMaps}), each with its databases. */
    public String nodes(List<?> nodes) {
        return switch (this) {
            case TABLE -> CatalogTable.render(nodes);
            case JSON -> JsonTreeWriter.write(nodes, CatalogMaps.KEY_ORDER);
            case TSV -> TsvWriter.write(nodes);
        };
    }

    /** One node map, with its databases: as an object in JSON, field by field in the table. */
    public String node(Object node) {
        return switch (this) {
            case TABLE -> CatalogTable.nodeFields(node);
            case JSON -> JsonTreeWriter.write(node, CatalogMaps.KEY_ORDER);
            case TSV -> TsvWriter.write(List.of(node));
        };
    }

    /**
     * One database and the map of the node it stands under, which in JSON and
     * TSV holds that database alone.
     */
    public String database(Map<String, Object> node, Database database) {
        Map<String, Object> alone = CatalogMaps.withOnlyDatabase(node, database);
        return switch (this) {
            case TABLE -> CatalogTable.databaseFields(alone, CatalogMaps.databases(alone).get(0));
            case JSON, TSV -> node(alone);
        };
    }
}
