package tarvocat.tool.change;

import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.function.Function;
import tarvocat.catalog.Catalog;
import tarvocat.catalog.Database;
import tarvocat.catalog.Node;
import tarvocat.tool.change.ChangeRun.Step;

/**
 * The steps that make a catalog match another: nodes are matched by name and
 * databases by alias; an entry that the target lacks is removed only when
 * pruning. The order keeps every step possible and every database in view:
 * nodes are added and changed first, so that the databases that name them
 * show; databases are removed before the nodes they stand on.
 *
 * <p>Adding a node brings back into view the databases that the directory
 * already holds on it (left there by a remove-node, or by a run cut short
 * between a node's uncatalog and its catalog). So an apply carries out the
 * node steps first, then plans the database steps again against the catalog
 * as it then shows ({@link #databaseStepsFrom}).
 *
 * <p>The local system's entry is not a node: it is never added, changed or
 * removed, and only its databases count.
 *
 * @param nodeSteps the nodes added and changed
 * @param databaseSteps the databases added, changed and (pruning) removed
 * @param nodeRemovals the nodes removed, when pruning
 */
public record Plan(List<Step> nodeSteps, List<Step> databaseSteps, List<Step> nodeRemovals,
        int nodesLeft, int databasesLeft) {

    public static Plan between(Catalog current, Catalog target, boolean prune) {
        Map<String, Node> nodesNow = byKey(current.nodes(), Node::name);
        Map<String, Node> nodesWanted = byKey(target.nodes(), Node::name);

        List<Step> nodeSteps = new ArrayList<>();
        for (Node node : target.nodes()) {
            Node now = nodesNow.get(node.name());
            if (now == null) {
                nodeSteps.add(Steps.addNode(node));
            } else if (!Steps.sameNode(now, node)) {
                nodeSteps.add(Steps.changeNode(now, node));
            }
        }
        List<Node> extraNodes = nodesNow.values().stream()
                .filter(node -> !nodesWanted.containsKey(node.name())).toList();
        List<Step> databaseSteps = databaseStepsFrom(current, target, prune);
        if (!prune) {
            return new Plan(List.copyOf(nodeSteps), databaseSteps, List.of(), extraNodes.size(),
                    extraDatabases(current, target).size());
        }
        return new Plan(List.copyOf(nodeSteps), databaseSteps,
                extraNodes.stream().map(Steps::removeNode).toList(), 0, 0);
    }

    /** The database steps that make the catalog's databases match the target's. */
    public static List<Step> databaseStepsFrom(Catalog current, Catalog target, boolean prune) {
        Map<String, Database> databasesNow = byKey(current.databases(), Database::alias);
        List<Step> steps = new ArrayList<>();
        for (Database database : target.databases()) {
            Database now = databasesNow.get(database.alias());
            if (now == null) {
                steps.add(Steps.addDatabase(database));
            } else if (!Steps.sameDatabase(now, database)) {
                steps.add(Steps.changeDatabase(now, database));
            }
        }
        if (prune) {
            extraDatabases(current, target).forEach(database -> steps.add(
                    Steps.removeDatabase(database)));
        }
        return List.copyOf(steps);
    }

    /** Every step in the order they are carried out. */
    public List<Step> steps() {
        List<Step> all = new ArrayList<>(nodeSteps);
        all.addAll(databaseSteps);
        all.addAll(nodeRemovals);
        return all;
    }

    private static List<Database> extraDatabases(Catalog current, Catalog target) {
        Map<String, Database> databasesWanted = byKey(target.databases(),
                Database::alias);
        return byKey(current.databases(), Database::alias).values().stream()
                .filter(database -> !databasesWanted.containsKey(database.alias())).toList();
    }

    /**
     * Entries by name or alias, in their order; the first of a name counts, as
     * getCatalog attaches databases to the first node of their node's name.
     */
    public static <T> Map<String, T> byKey(List<T> entries, Function<T, String> key) {
        Map<String, T> map = new LinkedHashMap<>();
        entries.forEach(entry -> map.putIfAbsent(key.apply(entry), entry));
        return map;
    }
}
