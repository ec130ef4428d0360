package tarvocat.catalog.plan;

import java.util.ArrayList;
import java.util.List;
import java.util.Optional;
import tarvocat.catalog.Database;
import tarvocat.catalog.Node;

/** The texts of steps for a person, and the sameness of entries. */
final class Steps {
    /** What the plans call the local system. */
    static final String LOCAL_SYSTEM = "(local)";

    private Steps() {
    }

    /** Refuses an entry before for an add, none for the others; an entry after for a removal, none for the others. */
    static void requireShape(String kind, boolean add, boolean removal, Optional<?> before, Optional<?> after) {
        if (before.isPresent() == add || after.isPresent() == removal) {
            throw new IllegalArgumentException("A step of kind " + kind + " needs "
                    + (add ? "no entry before" : "the entry before") + " and "
                    + (removal ? "no entry after" : "the entry after"));
        }
    }

    /** Whether two states of a node are the same entry: the same host, service and comment. */
    static boolean sameNode(Node one, Node other) {
        return one.host().equals(other.host()) && one.service().equals(other.service())
                && one.comment().equals(other.comment());
    }

    /** Whether two states of a database are the same entry: the same node, name, path and comment. */
    static boolean sameDatabase(Database one, Database other) {
        return one.node().equals(other.node()) && one.name().equals(other.name())
                && one.path().equals(other.path()) && one.comment().equals(other.comment());
    }

    /** What differs between two states of a node: 'host "a" -> "b", comment "" -> "c"'. */
    static String nodeDifferences(Node old, Node changed) {
        List<String> differences = new ArrayList<>();
        difference(differences, "host", old.host(), changed.host());
        difference(differences, "service", old.service(), changed.service());
        difference(differences, "comment", old.comment(), changed.comment());
        return String.join(", ", differences);
    }

    /** What differs between two states of a database, as for a node. */
    static String databaseDifferences(Database old, Database changed) {
        List<String> differences = new ArrayList<>();
        difference(differences, "database", old.name(), changed.name());
        difference(differences, "node", nodeName(old), nodeName(changed));
        difference(differences, "path", old.path(), changed.path());
        difference(differences, "comment", old.comment(), changed.comment());
        return String.join(", ", differences);
    }

    /** A node's texts for a person: 'host h, service 1, comment "c"'. */
    static String nodeFields(Node node) {
        return "host " + node.host() + ", service " + node.service() + optional("comment", node.comment());
    }

    static String databaseFields(Database database) {
        return "database " + database.name() + " " + place(database) + optional("path", database.path())
                + optional("comment", database.comment());
    }

    /** "on node N", or "on the local system". */
    static String place(Database database) {
        return database.node().map(node -> "on node " + node).orElse("on the local system");
    }

    /** ', label "text"', or nothing for an empty text. */
    static String optional(String label, String text) {
        return text.isEmpty() ? "" : ", " + label + " \"" + text + "\"";
    }

    private static String nodeName(Database database) {
        return database.node().orElse(LOCAL_SYSTEM);
    }

    private static void difference(List<String> out, String label, String old, String changed) {
        if (!old.equals(changed)) {
            out.add(label + " \"" + old + "\" -> \"" + changed + "\"");
        }
    }
}
