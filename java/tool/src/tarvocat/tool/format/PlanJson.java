package tarvocat.tool.format;

import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Locale;
import java.util.Map;
import tarvocat.catalog.Database;
import tarvocat.catalog.Node;
import tarvocat.catalog.plan.DatabaseStep;
import tarvocat.catalog.plan.NodeStep;
import tarvocat.catalog.plan.Step;

/**
 * A plan as JSON, for a program to read (apply --dry-run --format json): a
 * list with one object per step, in the order of the plan, each with its
 * number, its kind ("add", "change" or "remove"), the kind of entry ("node"
 * or "database"), its name or alias, and the entry's fields before and after
 * the step (null for an entry that is not there), under the keys of
 * getCatalog ("NODE NAME" holding a database's node, empty for the local
 * system). An empty list means that nothing would change.
 */
public final class PlanJson {
    private PlanJson() {
    }

    public static String text(List<Step> steps) {
        List<Object> list = new ArrayList<>();
        for (int i = 0; i < steps.size(); i++) {
            list.add(step(i + 1, steps.get(i)));
        }
        return JsonTreeWriter.write(list, List.of());
    }

    private static Map<String, Object> step(int number, Step step) {
        Map<String, Object> map = new LinkedHashMap<>();
        map.put("step", number);
        map.put("kind", step.kind().name().toLowerCase(Locale.ROOT));
        if (step instanceof NodeStep node) {
            map.put("entry", "node");
            map.put("name", node.key());
            map.put("before", node.before().map(PlanJson::fields).orElse(null));
            map.put("after", node.after().map(PlanJson::fields).orElse(null));
        } else if (step instanceof DatabaseStep database) {
            map.put("entry", "database");
            map.put("alias", database.key());
            map.put("before", database.before().map(PlanJson::fields).orElse(null));
            map.put("after", database.after().map(PlanJson::fields).orElse(null));
        }
        return map;
    }

    private static Map<String, Object> fields(Node node) {
        Map<String, Object> map = new LinkedHashMap<>();
        map.put(CatalogMaps.NODE_NAME, node.name());
        map.put(CatalogMaps.HOST_NAME, node.host());
        map.put(CatalogMaps.SERVICE, node.service());
        map.put(CatalogMaps.COMMENT, node.comment());
        return map;
    }

    private static Map<String, Object> fields(Database database) {
        Map<String, Object> map = new LinkedHashMap<>();
        map.put(CatalogMaps.DATABASE_NAME, database.name());
        map.put(CatalogMaps.DATABASE_ALIAS, database.alias());
        map.put(CatalogMaps.NODE_NAME, database.node());
        map.put(CatalogMaps.PATH, database.path());
        map.put(CatalogMaps.COMMENT, database.comment());
        return map;
    }
}
