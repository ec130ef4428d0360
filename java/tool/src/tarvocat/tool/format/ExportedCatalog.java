package tarvocat.tool.format;

import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Set;
import tarvocat.catalog.Catalog;
import tarvocat.catalog.Database;
import tarvocat.catalog.LocalSystem;
import tarvocat.catalog.Node;
import tarvocat.tool.core.CatalogCalls;
import tarvocat.tool.core.Printable;
import tarvocat.tool.core.ToolFailure;

/**
 * The catalog list of an export file as the catalog API's {@link Catalog},
 * where every part must be as getCatalog gives it: the local system first and
 * only there, every key there and nothing else, texts only, no node name or
 * alias twice. Comments and paths are taken without trailing blanks, as the
 * client keeps them.
 */
final class ExportedCatalog {
    private static final Set<String> NODE_KEYS = Set.of(CatalogMaps.NODE_NAME, CatalogMaps.HOST_NAME,
            CatalogMaps.SERVICE, CatalogMaps.COMMENT, CatalogMaps.DATABASES);
    private static final Set<String> DATABASE_KEYS = Set.of(CatalogMaps.DATABASE_NAME,
            CatalogMaps.DATABASE_ALIAS, CatalogMaps.PATH, CatalogMaps.COMMENT);

    private final Set<String> names = new HashSet<>();
    private final Set<String> aliases = new HashSet<>();

    private ExportedCatalog() {
    }

    /**
     * @param where how the messages name the list, for instance "file: catalog"
     * @throws ToolFailure (exit code 6) saying where the list is wrong
     */
    static Catalog read(List<?> catalog, String where) throws ToolFailure {
        return new ExportedCatalog().catalog(catalog, where);
    }

    private Catalog catalog(List<?> catalog, String where) throws ToolFailure {
        if (catalog.isEmpty()) {
            throw ToolFailure.badFile(where + " is empty: its first entry must be the local system");
        }
        Node local = node(catalog.get(0), where + "[0]");
        if (!local.name().isEmpty()) {
            throw ToolFailure.badFile(where + "[0] must be the local system, with an empty \""
                    + CatalogMaps.NODE_NAME + "\"");
        }
        unique(local.databases(), where + "[0]");
        List<Node> nodes = new ArrayList<>();
        for (int i = 1; i < catalog.size(); i++) {
            Node node = node(catalog.get(i), where + "[" + i + "]");
            if (node.name().isEmpty()) {
                throw ToolFailure.badFile(where + "[" + i + "] has an empty \"" + CatalogMaps.NODE_NAME
                        + "\": only the first entry, the local system, has none");
            }
            if (!names.add(node.name())) {
                throw ToolFailure.badFile(where + "[" + i + "] names the node "
                        + Printable.of(node.name()) + " a second time");
            }
            unique(node.databases(), where + "[" + i + "]");
            nodes.add(node);
        }
        return new Catalog(new LocalSystem(local.name(), local.host(), local.service(), local.comment(),
                local.databases()), nodes);
    }

    private void unique(List<Database> databases, String where) throws ToolFailure {
        for (Database database : databases) {
            if (!aliases.add(database.alias())) {
                throw ToolFailure.badFile(where + " names the database alias "
                        + Printable.of(database.alias()) + " a second time");
            }
        }
    }

    /** A node map; the local system's databases are read as on no node. */
    private static Node node(Object value, String where) throws ToolFailure {
        Map<?, ?> map = map(value, where, NODE_KEYS);
        String name = text(map, CatalogMaps.NODE_NAME, where);
        List<Database> databases = new ArrayList<>();
        if (map.containsKey(CatalogMaps.DATABASES)) {
            if (!(map.get(CatalogMaps.DATABASES) instanceof List<?> entries)) {
                throw ToolFailure.badFile(where + ": \"" + CatalogMaps.DATABASES + "\" must be a list");
            }
            for (int i = 0; i < entries.size(); i++) {
                databases.add(database(entries.get(i), name,
                        where + "." + CatalogMaps.DATABASES + "[" + i + "]"));
            }
        }
        return new Node(name, text(map, CatalogMaps.HOST_NAME, where), text(map, CatalogMaps.SERVICE, where),
                CatalogCalls.padless(text(map, CatalogMaps.COMMENT, where)), databases);
    }

    private static Database database(Object value, String node, String where) throws ToolFailure {
        Map<?, ?> map = map(value, where, DATABASE_KEYS);
        return new Database(text(map, CatalogMaps.DATABASE_NAME, where),
                text(map, CatalogMaps.DATABASE_ALIAS, where), node,
                CatalogCalls.padless(text(map, CatalogMaps.PATH, where)),
                CatalogCalls.padless(text(map, CatalogMaps.COMMENT, where)));
    }

    private static Map<?, ?> map(Object value, String where, Set<String> keys) throws ToolFailure {
        if (!(value instanceof Map<?, ?> map)) {
            throw ToolFailure.badFile(where + " must be an object");
        }
        for (Object key : map.keySet()) {
            if (!keys.contains(key)) {
                throw ToolFailure.badFile(where + " has the key \"" + Printable.of(String.valueOf(key))
                        + "\", which is not one of " + keyList(keys));
            }
        }
        return map;
    }

    private static String text(Map<?, ?> map, String key, String where) throws ToolFailure {
        Object value = map.get(key);
        if (value instanceof String text) {
            return text;
        }
        throw ToolFailure.badFile(where + ": \"" + key + "\" "
                + (value == null && !map.containsKey(key) ? "is missing" : "must be a text"));
    }

    private static String keyList(Set<String> keys) {
        return String.join(", ", CatalogMaps.KEY_ORDER.stream().filter(keys::contains)
                .map(key -> "\"" + key + "\"").toList());
    }
}
