package tarvocat.tool.command;

import tarvocat.catalog.Catalog;
import tarvocat.tool.core.CatalogCalls;
import tarvocat.tool.core.Session;

/** What the commands that catalog a database warn of alike. */
public final class DatabaseChecks {
    private DatabaseChecks() {
    }

    /** "on node N", or "on the local system" for a node name that stands for it. */
    public static String place(String node) {
        return CatalogCalls.namesLocalSystem(node) ? "on the local system" : "on node " + node;
    }

    /**
     * getCatalog shows a database only under a node it holds: one cataloged on
     * any other name vanishes from every listing, so say so when it happens.
     */
    public static void warnIfNodeMissing(Session session, Catalog catalog, String node, String alias) {
        if (!CatalogCalls.namesLocalSystem(node) && catalog.node(node).isEmpty()) {
            session.warn("the catalog holds no node " + node + ": database alias " + alias
                    + " is not listed until node " + node + " is cataloged");
        }
    }
}
