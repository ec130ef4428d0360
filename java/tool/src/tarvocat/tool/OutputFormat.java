package tarvocat.tool;

import java.util.List;
import java.util.Locale;

/**
 * How list and show print what they show: a table for a person, the tree of
 * getCatalog as JSON, or tab-separated lines for a script.
 */
enum OutputFormat {
    TABLE, JSON, TSV;

    static final Option FORMAT_OPTION = Option.valued("--format", "FORMAT", ValueKind.FORMAT,
            "table (the default), json or tsv");
    static final Option JSON_OPTION = Option.flag("--json", "the same as --format json");

    /** The names --format takes. */
    static List<String> names() {
        return List.of(values()).stream().map(OutputFormat::optionName).toList();
    }

    String optionName() {
        return name().toLowerCase(Locale.ROOT);
    }

    /** The format a command line asks for: --format, or --json, or the table. */
    static OutputFormat chosen(CommandArguments arguments) throws UsageException {
        String name = arguments.value(FORMAT_OPTION.name());
        OutputFormat format = TABLE;
        if (name != null) {
            format = List.of(values()).stream().filter(f -> f.optionName().equals(name))
                    .findFirst().orElseThrow(() -> arguments.misuse("unknown format '"
                            + Printable.of(name) + "': it is one of " + String.join(", ", names())));
        }
        if (arguments.flag(JSON_OPTION.name())) {
            if (format != JSON && name != null) {
                throw arguments.misuse("--json and --format " + name + " ask for two formats");
            }
            format = JSON;
        }
        return format;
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
