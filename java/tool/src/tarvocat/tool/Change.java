package tarvocat.tool;

import com.orlix.tavrik.hostconnection.HostConnectionException;
import tarvocat.tool.CatalogTree.DatabaseEntry;
import tarvocat.tool.CatalogTree.NodeEntry;

/**
 * One call of tarvocat that changes the catalog, and the call that takes it
 * back. Each carries the whole entry it adds or removes, as getCatalog showed
 * it, so that its inverse puts back exactly that entry.
 */
sealed interface Change {
    void makeIn(Catalog catalog) throws HostConnectionException;

    Change inverse();

    /** What it does, for a person: "catalog node DEMO on host h, service 1". */
    String description();

    record CatalogNode(NodeEntry node) implements Change {
        @Override
        public void makeIn(Catalog catalog) throws HostConnectionException {
            catalog.catalogNode(node.name(), node.host(), node.service(), node.comment());
        }

        @Override
        public Change inverse() {
            return new UncatalogNode(node);
        }

        @Override
        public String description() {
            return "catalog node " + node.name() + " on " + Steps.nodeFields(node);
        }
    }

    record UncatalogNode(NodeEntry node) implements Change {
        @Override
        public void makeIn(Catalog catalog) throws HostConnectionException {
            catalog.uncatalogNode(node.name());
        }

        @Override
        public Change inverse() {
            return new CatalogNode(node);
        }

        @Override
        public String description() {
            return "uncatalog node " + node.name();
        }
    }

    record CatalogDatabase(DatabaseEntry database) implements Change {
        @Override
        public void makeIn(Catalog catalog) throws HostConnectionException {
            catalog.catalogDatabase(database.name(), database.alias(),
                    database.isLocal() ? null : database.node(), database.path(),
                    database.comment());
        }

        @Override
        public Change inverse() {
            return new UncatalogDatabase(database);
        }

        @Override
        public String description() {
            return "catalog database " + database.name() + " as " + database.alias() + " "
                    + place(database.node()) + Steps.optional("path", database.path())
                    + Steps.optional("comment", database.comment());
        }
    }

    record UncatalogDatabase(DatabaseEntry database) implements Change {
        @Override
        public void makeIn(Catalog catalog) throws HostConnectionException {
            catalog.uncatalogDatabase(database.alias());
        }

        @Override
        public Change inverse() {
            return new CatalogDatabase(database);
        }

        @Override
        public String description() {
            return "uncatalog database alias " + database.alias();
        }
    }

    /** "on node N", or "on the local system" for a node name that stands for it. */
    static String place(String node) {
        return Catalog.namesLocalSystem(node) ? "on the local system" : "on node " + node;
    }
}
