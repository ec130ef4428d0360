package tarvocat.tool.change;

import java.util.ArrayList;
import java.util.List;
import tarvocat.catalog.Database;
import tarvocat.catalog.Node;
import tarvocat.tool.change.ChangeRun.Step;
import tarvocat.tool.core.CatalogCalls;

/**
 * The steps that change the catalog, each with its line for a person. A change
 * of an entry is its removal and its cataloging anew under the same name or
 * alias: the catalog has no call that changes an entry in place. A node's
 * databases name it, so they stay with it.
 */
public final class Steps {
    public static final String ADD = "add";
    public static final String CHANGE = "change";
    public static final String REMOVE = "remove";

    private Steps() {
    }

    public static Step addNode(Node node) {
        return new Step("add node " + node.name() + ": " + nodeFields(node), ADD, null, node,
                new Change.CatalogNode(node, false));
    }

    public static Step changeNode(Node old, Node changed) {
        return new Step("change node " + old.name() + ": " + nodeDifferences(old, changed),
                CHANGE, old, changed, new Change.UncatalogNode(old), new Change.CatalogNode(changed, true));
    }

    /** What differs between two states of a node: 'host "a" -> "b", comment "" -> "c"'. */
    public static String nodeDifferences(Node old, Node changed) {
        List<String> differences = new ArrayList<>();
        difference(differences, "host", old.host(), changed.host());
        difference(differences, "service", old.service(), changed.service());
        difference(differences, "comment", old.comment(), changed.comment());
        return String.join(", ", differences);
    }

    public static Step removeNode(Node node) {
        return new Step("remove node " + node.name() + ": " + nodeFields(node), REMOVE, node,
                null, new Change.UncatalogNode(node));
    }

    public static Step addDatabase(Database database) {
        return new Step("add database " + database.alias() + ": " + databaseFields(database),
                ADD, null, database, new Change.CatalogDatabase(database, false));
    }

    public static Step changeDatabase(Database old, Database changed) {
        return new Step("change database " + old.alias() + ": "
                + databaseDifferences(old, changed), CHANGE, old, changed,
                new Change.UncatalogDatabase(old), new Change.CatalogDatabase(changed, true));
    }

    /** What differs between two states of a database, as for a node. */
    public static String databaseDifferences(Database old, Database changed) {
        List<String> differences = new ArrayList<>();
        difference(differences, "database", old.name(), changed.name());
        difference(differences, "node", nodeName(old), nodeName(changed));
        difference(differences, "path", old.path(), changed.path());
        difference(differences, "comment", old.comment(), changed.comment());
        return String.join(", ", differences);
    }

    public static Step removeDatabase(Database database) {
        return new Step("remove database " + database.alias() + ": " + databaseFields(database),
                REMOVE, database, null, new Change.UncatalogDatabase(database));
    }

    /** Whether two states of a node are the same entry: the same host, service and comment. */
    public static boolean sameNode(Node one, Node other) {
        return one.host().equals(other.host()) && one.service().equals(other.service())
                && one.comment().equals(other.comment());
    }

    /** Whether two states of a database are the same entry: the same node, name, path and comment. */
    public static boolean sameDatabase(Database one, Database other) {
        return one.node().equals(other.node()) && one.name().equals(other.name())
                && one.path().equals(other.path()) && one.comment().equals(other.comment());
    }

    /** A node's texts for a person: 'host h, service 1, comment "c"'. */
    public static String nodeFields(Node node) {
        return "host " + node.host() + ", service " + node.service()
                + optional("comment", node.comment());
    }

    private static String databaseFields(Database database) {
        return "database " + database.name() + " " + Change.place(database.node().orElse(null))
                + optional("path", database.path()) + optional("comment", database.comment());
    }

    private static String nodeName(Database database) {
        return database.node().orElse(CatalogCalls.LOCAL_SYSTEM);
    }

    /** ', label "text"', or nothing for an empty text. */
    public static String optional(String label, String text) {
        return text.isEmpty() ? "" : ", " + label + " \"" + text + "\"";
    }

    private static void difference(List<String> out, String label, String old, String changed) {
        if (!old.equals(changed)) {
            out.add(label + " \"" + old + "\" -> \"" + changed + "\"");
        }
    }
}
