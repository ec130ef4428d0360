package tarvocat.catalog.plan;

import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.function.BiFunction;
import java.util.function.BiPredicate;
import java.util.function.Function;
import tarvocat.catalog.Catalog;
import tarvocat.catalog.Database;
import tarvocat.catalog.Node;

/**
 * What differs between two reads of the catalog, entry by entry: nodes by
 * name, databases by alias. The order of the entries does not count: an entry
 * cataloged again stands at the end of its directory.
 */
public final class Differences {
    private Differences() {
    }

    /**
     * One text per entry that differs, nodes first: "node B is missing",
     * "node A: host "a" -&gt; "b"", "database alias X is there, which was not".
     *
     * @param before the catalog as it was
     * @param now the catalog as it is
     * @return the texts; empty when the two show the same entries
     */
    public static List<String> between(Catalog before, Catalog now) {
        List<String> differences = new ArrayList<>();
        compare(differences, byKey(before.nodes(), Node::name), byKey(now.nodes(), Node::name), "node ",
                Steps::sameNode, Steps::nodeDifferences);
        compare(differences, byKey(before.databases(), Database::alias), byKey(now.databases(), Database::alias),
                "database alias ", Steps::sameDatabase, Steps::databaseDifferences);
        return differences;
    }

    /**
     * Entries by name or alias, in their order; the first of a name counts, as
     * a read attaches databases to the first node of their node's name.
     */
    static <T> Map<String, T> byKey(List<T> entries, Function<T, String> key) {
        Map<String, T> map = new LinkedHashMap<>();
        entries.forEach(entry -> map.putIfAbsent(key.apply(entry), entry));
        return map;
    }

    private static <T> void compare(List<String> out, Map<String, T> before, Map<String, T> now, String kind,
            BiPredicate<T, T> same, BiFunction<T, T, String> difference) {
        before.forEach((key, old) -> {
            T changed = now.get(key);
            if (changed == null) {
                out.add(kind + key + " is missing");
            } else if (!same.test(old, changed)) {
                out.add(kind + key + ": " + difference.apply(old, changed));
            }
        });
        now.keySet().stream().filter(key -> !before.containsKey(key))
                .forEach(key -> out.add(kind + key + " is there, which was not"));
    }
}
