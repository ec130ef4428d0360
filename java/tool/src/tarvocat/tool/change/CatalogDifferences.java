package tarvocat.tool.change;

import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import tarvocat.catalog.Catalog;
import tarvocat.catalog.Database;
import tarvocat.catalog.Node;

/**
 * What differs between two readings of the catalog, entry by entry: nodes by
 * name, databases by alias, as getCatalog shows them. The order of the
 * entries does not count: an entry cataloged again stands at the end of its
 * directory.
 */
public final class CatalogDifferences {
    private CatalogDifferences() {
    }

    /** One text per entry that differs, nodes first: "node B is missing". */
    public static List<String> between(Catalog before, Catalog now) {
        List<String> differences = new ArrayList<>();
        compare(differences, Plan.byKey(before.nodes(), Node::name),
                Plan.byKey(now.nodes(), Node::name), "node ",
                (old, changed) -> Steps.sameNode(old, changed) ? "" : Steps.nodeDifferences(old, changed));
        compare(differences, Plan.byKey(before.databases(), Database::alias),
                Plan.byKey(now.databases(), Database::alias), "database alias ",
                (old, changed) -> Steps.sameDatabase(old, changed) ? ""
                        : Steps.databaseDifferences(old, changed));
        return differences;
    }

    private interface Difference<T> {
        /** What differs between two states of an entry, or "" when nothing does. */
        String of(T old, T changed);
    }

    private static <T> void compare(List<String> out, Map<String, T> before, Map<String, T> now,
            String kind, Difference<T> difference) {
        before.forEach((key, old) -> {
            T changed = now.get(key);
            if (changed == null) {
                out.add(kind + key + " is missing");
            } else if (!difference.of(old, changed).isEmpty()) {
                out.add(kind + key + ": " + difference.of(old, changed));
            }
        });
        now.keySet().stream().filter(key -> !before.containsKey(key))
                .forEach(key -> out.add(kind + key + " is there, which was not"));
    }
}
