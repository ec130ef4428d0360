package tarvocat.tool.core;

import com.orlix.tavrik.hostconnection.HostConnectionException;
import com.orlix.tavrik.hostconnection.UtilityCollection;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;

/**
 * The client's catalog as the tool reaches it: every read and every change is
 * one call of tarvocat's {@link UtilityCollection}, and nothing else. A call
 * that tarvocat refuses throws {@link IllegalArgumentException}; a failure of
 * the client library throws {@link HostConnectionException}.
 */
public class Catalog {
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

    /** The catalog list as getCatalog returned it: node maps, the local system first. */
    public List<?> read() throws HostConnectionException {
        Object catalog = UtilityCollection.getCatalog();
        if (!(catalog instanceof List<?> list)) {
            throw new IllegalStateException("getCatalog returned " + catalog + " and raised nothing");
        }
        return list;
    }

    /** The catalog as entries. */
    public CatalogTree tree() throws HostConnectionException {
        return CatalogTree.of(read());
    }

    public void catalogNode(String name, String host, String service, String comment)
            throws HostConnectionException {
        UtilityCollection.catalogTCPIPNode(name, comment, host, service);
    }

    public void uncatalogNode(String name) throws HostConnectionException {
        UtilityCollection.unCatalogNode(name);
    }

    public void catalogDatabase(String name, String alias, String node, String path, String comment)
            throws HostConnectionException {
        UtilityCollection.catalogDatabase(name, alias, node, path, comment);
    }

    public void uncatalogDatabase(String alias) throws HostConnectionException {
        UtilityCollection.unCatalogDatabase(alias);
    }

    /**
     * Whether a node name given to catalogDatabase stands for the local system,
     * by tarvocat's rule: absent, empty, or beginning with a blank.
     */
    public static boolean namesLocalSystem(String node) {
        return node == null || node.isEmpty() || node.charAt(0) == ' ';
    }

    /** A text of a node or database map; null when the map holds no text there. */
    public static String text(Object map, String key) {
        return map instanceof Map<?, ?> entries && entries.get(key) instanceof String value
                ? value : null;
    }

    /** A copy of a node map whose "DATABASES" holds this one database map alone. */
    public static Map<Object, Object> withOnlyDatabase(Object node, Object database) {
        Map<Object, Object> copy = new LinkedHashMap<>();
        if (node instanceof Map<?, ?> entries) {
            copy.putAll(entries);
        }
        copy.put(DATABASES, List.of(database));
        return copy;
    }

    /** The database maps of a node map; empty when it has no "DATABASES" entry. */
    public static List<?> databases(Object node) {
        return node instanceof Map<?, ?> entries && entries.get(DATABASES) instanceof List<?> list
                ? list : List.of();
    }
}
