package tarvocat.tool.format;

import java.util.ArrayList;
import java.util.HashMap;
import java.util.List;
import java.util.Map;
import tarvocat.catalog.Catalog;
import tarvocat.catalog.Database;
import tarvocat.catalog.LocalSystem;
import tarvocat.catalog.Node;

/**
 * The catalog in the shape that getCatalog returns it, for the JSON views and
 * the export: a list of node maps, the local system's first, each with the
 * texts "NODE NAME", "HOST NAME", "SERVICE" and "COMMENT", and "DATABASES"
 * only when it has databases, a list of maps with "DATABASE NAME",
 * "DATABASE ALIAS", "PATH" and "COMMENT". The maps are hash maps, as
 * getCatalog's are, so that they iterate their keys in the same order.
 */
public final class CatalogMaps {
    public static final String NODE_NAME = "NODE NAME";
    public static final String HOST_NAME = "HOST NAME";
    public static final String SERVICE = "SERVICE";
    public static final String COMMENT = "COMMENT";
    public static final String DATABASES = "DATABASES";
    public static final String DATABASE_NAME = "DATABASE NAME";
    public static final String DATABASE_ALIAS = "DATABASE ALIAS";
    public static final String PATH = "PATH";

    /** The order in which a person reads the keys of a node map and of a database map. */
    public static final List<String> KEY_ORDER = List.of(NODE_NAME, DATABASE_NAME, DATABASE_ALIAS,
            HOST_NAME, SERVICE, PATH, COMMENT, DATABASES);

    private CatalogMaps() {
    }

    /** The whole catalog: the local system's map, then each node's. */
    public static List<Map<String, Object>> of(Catalog catalog) {
        List<Map<String, Object>> maps = new ArrayList<>();
        maps.add(node(catalog.localSystem()));
        catalog.nodes().forEach(node -> maps.add(node(node)));
        return maps;
    }

    public static Map<String, Object> node(LocalSystem local) {
        return node(local.name(), local.host(), local.service(), local.comment(), local.databases());
    }

    public static Map<String, Object> node(Node node) {
        return node(node.name(), node.host(), node.service(), node.comment(), node.databases());
    }

    /** A node's map whose "DATABASES" holds this one database alone. */
    public static Map<String, Object> withOnlyDatabase(Map<String, Object> node, Database database) {
        Map<String, Object> copy = new HashMap<>(node);
        copy.put(DATABASES, List.of(database(database)));
        return copy;
    }

    /** A text of a node or database map; null when the map holds no text there. */
    public static String text(Object map, String key) {
        return map instanceof Map<?, ?> entries && entries.get(key) instanceof String value
                ? value : null;
    }

    /** The database maps of a node map; empty when it has no "DATABASES" entry. */
    public static List<?> databases(Object node) {
        return node instanceof Map<?, ?> entries && entries.get(DATABASES) instanceof List<?> list
                ? list : List.of();
    }

    private static Map<String, Object> node(String name, String host, String service, String comment,
            List<Database> databases) {
        Map<String, Object> map = new HashMap<>();
        map.put(NODE_NAME, name);
        map.put(HOST_NAME, host);
        map.put(SERVICE, service);
        map.put(COMMENT, comment);
        if (!databases.isEmpty()) {
            map.put(DATABASES, databases.stream().map(CatalogMaps::database).toList());
        }
        return map;
    }

    private static Map<String, Object> database(Database database) {
        Map<String, Object> map = new HashMap<>();
        map.put(DATABASE_NAME, database.name());
        map.put(DATABASE_ALIAS, database.alias());
        map.put(COMMENT, database.comment());
        map.put(PATH, database.path());
        return map;
    }
}
