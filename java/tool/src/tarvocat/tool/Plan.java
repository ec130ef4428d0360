package tarvocat.tool;

import java.util.ArrayList;
import java.util.List;
import java.util.Optional;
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
        List<Step> steps = new ArrayList<>();
        for (NodeEntry node : target.nodes()) {
            Optional<NodeEntry> now = current.node(node.name());
            if (now.isEmpty()) {
                steps.add(Steps.addNode(node));
            } else if (!now.get().sameNodeAs(node)) {
                steps.add(Steps.changeNode(now.get(), node));
            }
        }
        for (DatabaseEntry database : target.databases()) {
            Optional<DatabaseEntry> now = current.database(database.alias());
            if (now.isEmpty()) {
                steps.add(Steps.addDatabase(database));
            } else if (!now.get().sameDatabaseAs(database)) {
                steps.add(Steps.changeDatabase(now.get(), database));
            }
        }
        List<DatabaseEntry> extraDatabases = current.databases().stream()
                .filter(database -> target.database(database.alias()).isEmpty()).toList();
        List<NodeEntry> extraNodes = current.nodes().stream()
                .filter(node -> target.node(node.name()).isEmpty()).toList();
        if (!prune) {
            return new Plan(List.copyOf(steps), extraNodes.size(), extraDatabases.size());
        }
        extraDatabases.forEach(database -> steps.add(Steps.removeDatabase(database)));
        extraNodes.forEach(node -> steps.add(Steps.removeNode(node)));
        return new Plan(List.copyOf(steps), 0, 0);
    }
}
