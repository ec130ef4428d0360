package tarvocat.tool.core;

import java.util.ArrayList;
import java.util.HashSet;
import java.util.List;
import java.util.Map;
import java.util.Optional;
import java.util.Set;

/**
 * The catalog as entries the tool can reason about: the local system, then the
 * cataloged nodes, each with its databases. It is read from a tree of the shape
 * getCatalog returns: from getCatalog itself, taking what is there, or from a
 * file, checking every part of it.
 *
 * <p>Comments and paths are held without trailing blanks, as getCatalog gives
 * them back: the client pads them with blanks, so a trailing blank is never
 * kept, and two texts that differ only there are the same entry.
 */
public record CatalogTree(NodeEntry local, List<NodeEntry> nodes) {

    /** A node: the local system when its name is empty. */
    public record NodeEntry(String name, String host, String service, String comment,
            List<DatabaseEntry> databases) {
        public boolean isLocal() {
            return name.isEmpty();
        }

        public boolean sameNodeAs(NodeEntry other) {
            return host.equals(other.host) && service.equals(other.service)
                    && comment.equals(other.comment);
        }
    }

    /** A database, with the name of the node it is cataloged on: empty for the local system. */
    public record DatabaseEntry(String node, String name, String alias, String path, String comment) {
        public boolean isLocal() {
            return node.isEmpty();
        }

        public boolean sameDatabaseAs(DatabaseEntry other) {
            return node.equals(other.node) && name.equals(other.name)
                    && path.equals(other.path) && comment.equals(other.comment);
        }
    }

    private static final Set<String> NODE_KEYS = Set.of(Catalog.NODE_NAME, Catalog.HOST_NAME,
            Catalog.SERVICE, Catalog.COMMENT, Catalog.DATABASES);
    private static final Set<String> DATABASE_KEYS = Set.of(Catalog.DATABASE_NAME,
            Catalog.DATABASE_ALIAS, Catalog.PATH, Catalog.COMMENT);

    /** The tree getCatalog returned; a text it lacks counts as empty. */
    public static CatalogTree of(List<?> catalog) {
        try {
            return new Reading(false).tree(catalog, "the catalog");
        } catch (ToolFailure e) {
            throw new IllegalStateException("a lenient reading failed", e);
        }
    }

    /**
     * A tree from a file, where every part must be as getCatalog gives it: the
     * local system first and only there, every key there and nothing else,
     * texts only, no node name or alias twice.
     *
     * @param where how the messages name the tree, for instance "catalog"
     * @throws ToolFailure (exit code 6) saying where the tree is wrong
     */
    public static CatalogTree checked(List<?> catalog, String where) throws ToolFailure {
        return new Reading(true).tree(catalog, where);
    }

    /** What the table and the plans call the local system. */
    public static final String LOCAL_SYSTEM = "(local)";

    /** A cataloged node of that name; never the local system, which is not one. */
    public Optional<NodeEntry> catalogedNode(String name) {
        return name.isEmpty() ? Optional.empty() : node(name);
    }

    public Optional<NodeEntry> node(String name) {
        if (name.isEmpty()) {
            return Optional.of(local);
        }
        return nodes.stream().filter(node -> node.name().equals(name)).findFirst();
    }

    public Optional<DatabaseEntry> database(String alias) {
        return databases().stream().filter(d -> d.alias().equals(alias)).findFirst();
    }

    /** Every database, the local system's first, then node by node. */
    public List<DatabaseEntry> databases() {
        List<DatabaseEntry> all = new ArrayList<>(local.databases());
        nodes.forEach(node -> all.addAll(node.databases()));
        return all;
    }

    /** Reads a tree, checking it (for a file) or taking what is there (from getCatalog). */
    private record Reading(boolean strict) {
        CatalogTree tree(List<?> catalog, String where) throws ToolFailure {
            if (catalog.isEmpty()) {
                throw ToolFailure.badFile(where + " is empty: its first entry must be the local system");
            }
            NodeEntry local = node(catalog.get(0), where + "[0]");
            if (strict && !local.isLocal()) {
                throw ToolFailure.badFile(where + "[0] must be the local system, with an empty \""
                        + Catalog.NODE_NAME + "\"");
            }
            List<NodeEntry> nodes = new ArrayList<>();
            Set<String> names = new HashSet<>();
            Set<String> aliases = new HashSet<>();
            unique(local.databases(), aliases, where + "[0]");
            for (int i = 1; i < catalog.size(); i++) {
                NodeEntry node = node(catalog.get(i), where + "[" + i + "]");
                if (strict && node.isLocal()) {
                    throw ToolFailure.badFile(where + "[" + i + "] has an empty \"" + Catalog.NODE_NAME
                            + "\": only the first entry, the local system, has none");
                }
                if (strict && !names.add(node.name())) {
                    throw ToolFailure.badFile(where + "[" + i + "] names the node "
                            + Printable.of(node.name()) + " a second time");
                }
                unique(node.databases(), aliases, where + "[" + i + "]");
                nodes.add(node);
            }
            return new CatalogTree(local, List.copyOf(nodes));
        }

        private void unique(List<DatabaseEntry> databases, Set<String> aliases, String where)
                throws ToolFailure {
            for (DatabaseEntry database : databases) {
                if (strict && !aliases.add(database.alias())) {
                    throw ToolFailure.badFile(where + " names the database alias "
                            + Printable.of(database.alias()) + " a second time");
                }
            }
        }

        private NodeEntry node(Object value, String where) throws ToolFailure {
            Map<?, ?> map = map(value, where, NODE_KEYS);
            String name = text(map, Catalog.NODE_NAME, where);
            List<DatabaseEntry> databases = new ArrayList<>();
            Object list = map.get(Catalog.DATABASES);
            if (list != null || map.containsKey(Catalog.DATABASES)) {
                if (!(list instanceof List<?> entries)) {
                    if (strict) {
                        throw ToolFailure.badFile(where + ": \"" + Catalog.DATABASES
                                + "\" must be a list");
                    }
                } else {
                    for (int i = 0; i < entries.size(); i++) {
                        databases.add(database(entries.get(i), name,
                                where + "." + Catalog.DATABASES + "[" + i + "]"));
                    }
                }
            }
            return new NodeEntry(name, text(map, Catalog.HOST_NAME, where),
                    text(map, Catalog.SERVICE, where), padless(text(map, Catalog.COMMENT, where)),
                    List.copyOf(databases));
        }

        private DatabaseEntry database(Object value, String node, String where) throws ToolFailure {
            Map<?, ?> map = map(value, where, DATABASE_KEYS);
            return new DatabaseEntry(node, text(map, Catalog.DATABASE_NAME, where),
                    text(map, Catalog.DATABASE_ALIAS, where),
                    padless(text(map, Catalog.PATH, where)),
                    padless(text(map, Catalog.COMMENT, where)));
        }

        private Map<?, ?> map(Object value, String where, Set<String> keys) throws ToolFailure {
            if (!(value instanceof Map<?, ?> map)) {
                if (strict) {
                    throw ToolFailure.badFile(where + " must be an object");
                }
                return Map.of();
            }
            if (strict) {
                for (Object key : map.keySet()) {
                    if (!keys.contains(key)) {
                        throw ToolFailure.badFile(where + " has the key \"" + Printable.of(
                                String.valueOf(key)) + "\", which is not one of " + keyList(keys));
                    }
                }
            }
            return map;
        }

        private String text(Map<?, ?> map, String key, String where) throws ToolFailure {
            Object value = map.get(key);
            if (value instanceof String text) {
                return text;
            }
            if (strict) {
                throw ToolFailure.badFile(where + ": \"" + key + "\" "
                        + (value == null && !map.containsKey(key) ? "is missing" : "must be a text"));
            }
            return "";
        }

        private static String keyList(Set<String> keys) {
            return String.join(", ", Catalog.KEY_ORDER.stream().filter(keys::contains)
                    .map(key -> "\"" + key + "\"").toList());
        }
    }

    /** A comment or path as the client keeps it: without the blanks that pad it. */
    public static String padless(String text) {
        int end = text.length();
        while (end > 0 && text.charAt(end - 1) == ' ') {
            end--;
        }
        return text.substring(0, end);
    }
}
