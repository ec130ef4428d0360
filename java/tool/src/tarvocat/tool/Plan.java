package tarvocat.tool;

import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.function.Function;
import tarvocat.tool.CatalogTree.DatabaseEntry;
import tarvocat.tool.CatalogTree.NodeEntry;
import tarvocat.tool.ChangeRun.Step;

/**
 * The steps that make a catalog match another: nodes are matched by name and
 * databases by alias; an entry that the target lacks is removed only when
 * pruning. The order keeps every step possible and every database in view:
 * nodes are added and changed first, so that the databases that name them
 * show; databases are removed before the nodes they stand on.
 *
 * <p>The local system's entry is not a node: it is never added, changed or
 * removed, and only its databases count.
 */
record Plan(List<Step> steps, int nodesLeft, int databasesLeft) {

    static Plan between(CatalogTree current, CatalogTree target, boolean prune) {
        Map<String, NodeEntry> nodesNow = byKey(current.nodes(), NodeEntry::name);
        Map<String, DatabaseEntry> databasesNow = byKey(current.databases(), DatabaseEntry::alias);
        Map<String, NodeEntry> nodesWanted = byKey(target.nodes(), NodeEntry::name);
        Map<String, DatabaseEntry> databasesWanted = byKey(target.databases(), DatabaseEntry::alias);

        List<Step> steps = new ArrayList<>();
        for (NodeEntry node : target.nodes()) {
            NodeEntry now = nodesNow.get(node.name());
            if (now == null) {
                steps.add(Steps.addNode(node));
            } else if (!now.sameNodeAs(node)) {
                steps.add(Steps.changeNode(now, node));
            }
        }
        for (DatabaseEntry database : target.databases()) {
            DatabaseEntry now = databasesNow.get(database.alias());
            if (now == null) {
                steps.add(Steps.addDatabase(database));
            } else if (!now.sameDatabaseAs(database)) {
                steps.add(Steps.changeDatabase(now, database));
            }
        }
        List<DatabaseEntry> extraDatabases = databasesNow.values().stream()
                .filter(database -> !databasesWanted.containsKey(database.alias())).toList();
        List<NodeEntry> extraNodes = nodesNow.values().stream()
                .filter(node -> !nodesWanted.containsKey(node.name())).toList();
        if (!prune) {
            return new Plan(List.copyOf(steps), extraNodes.size(), extraDatabases.size());
        }
        extraDatabases.forEach(database -> steps.add(Steps.removeDatabase(database)));
        extraNodes.forEach(node -> steps.add(Steps.removeNode(node)));
        return new Plan(List.copyOf(steps), 0, 0);
    }

    /**
     * Entries by name or alias, in their order; the first of a name counts, as
     * getCatalog attaches databases to the first node of their node's name.
     */
    private static <T> Map<String, T> byKey(List<T> entries, Function<T, String> key) {
        Map<String, T> map = new LinkedHashMap<>();
        entries.forEach(entry -> map.putIfAbsent(key.apply(entry), entry));
        return map;
    }
}
