package tarvocat.tool.core;

import com.orlix.tavrik.hostconnection.HostConnectionException;
import com.orlix.tavrik.hostconnection.UtilityCollection;
import tarvocat.catalog.Catalog;
import tarvocat.catalog.CatalogException;
import tarvocat.catalog.VemoCatalog;

/**
 * The client's catalog as the tool reaches it: a read is the catalog API's
 * typed {@link Catalog}, and every change is one call of tarvocat's
 * {@link UtilityCollection} with the values as the command line gave them
 * (a node name that begins with a blank, an empty comment), which the API's
 * entries would judge before tarvocat does. A call that tarvocat refuses
 * throws {@link IllegalArgumentException}; a failure of the client library
 * throws {@link HostConnectionException}, as the tool tells it.
 */
public class CatalogCalls {
    /** What the table and the plans call the local system. */
    public static final String LOCAL_SYSTEM = "(local)";

    /** The catalog as it is now. */
    public Catalog read() throws HostConnectionException {
        try {
            return VemoCatalog.client().read();
        } catch (CatalogException e) {
            // The tool tells a failure of the client as the host library raised it, whatever the call.
            if (e.getCause() instanceof HostConnectionException hostFailure) {
                throw hostFailure;
            }
            throw new IllegalStateException(e.getMessage(), e);
        }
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

    /**
     * A comment or path as the client keeps it: without the blanks that pad
     * it, so that two texts that differ only there are the same entry.
     */
    public static String padless(String text) {
        int end = text.length();
        while (end > 0 && text.charAt(end - 1) == ' ') {
            end--;
        }
        return text.substring(0, end);
    }
}
