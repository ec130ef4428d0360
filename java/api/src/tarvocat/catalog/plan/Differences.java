// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog.plan;

import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.function.BiFunction;
import java.util.function.Function;
import tarvocat.catalog.Catalog;
import tarvocat.catalog.Database;
import tarvocat.catalog.Field;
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
     * Each entry that differs, nodes first, each directory in the order of the
     * catalog before, then the entries that are new.
     *
     * @param before the catalog as it was
     * @param now the catalog as it is
     * @return the differences; empty when the two show the same entries
     */
    public static List<Difference> between(Catalog before, Catalog now) {
        List<Difference> differences = new ArrayList<>();
        compare(differences, EntryKind.NODE, byKey(before.nodes(), Node::name), byKey(now.nodes(), Node::name),
                Differences::nodeChanges);
        compare(differences, EntryKind.DATABASE, byKey(before.databases(), Database::alias),
                byKey(now.databases(), Database::alias), Differences::databaseChanges);
        return List.copyOf(differences);
    }

    /** The fields that differ between two states of a node: host, service, comment. */
    static List<FieldChange> nodeChanges(Node old, Node changed) {
        List<FieldChange> changes = new ArrayList<>();
        change(changes, Field.HOST, old.host(), changed.host());
        change(changes, Field.SERVICE, old.service(), changed.service());
        change(changes, Field.COMMENT, old.comment(), changed.comment());
        return List.copyOf(changes);
    }

    /** The fields that differ between two states of a database: name, node, path, comment. */
    static List<FieldChange> databaseChanges(Database old, Database changed) {
        List<FieldChange> changes = new ArrayList<>();
        change(changes, Field.DATABASE_NAME, old.name(), changed.name());
        change(changes, Field.NODE, old.node(), changed.node());
        change(changes, Field.PATH, old.path(), changed.path());
        change(changes, Field.COMMENT, old.comment(), changed.comment());
        return List.copyOf(changes);
    }

    /** Whether two states of a node are the same entry: the same host, service and comment. */
    static boolean sameNode(Node one, Node other) {
        return nodeChanges(one, other).isEmpty();
    }

    /** Whether two states of a database are the same entry: the same name, node, path and comment. */
    static boolean sameDatabase(Database one, Database other) {
        return databaseChanges(one, other).isEmpty();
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

    private static void change(List<FieldChange> out, Field field, String old, String changed) {
        if (!old.equals(changed)) {
            out.add(new FieldChange(field, old, changed));
        }
    }

    private static <T> void compare(List<Difference> out, EntryKind entry, Map<String, T> before,
            Map<String, T> now, BiFunction<T, T, List<FieldChange>> changes) {
        before.forEach((key, old) -> {
            T changed = now.get(key);
            if (changed == null) {
                out.add(new Difference(entry, key, Difference.Kind.MISSING, List.of()));
            } else {
                List<FieldChange> fields = changes.apply(old, changed);
                if (!fields.isEmpty()) {
                    out.add(new Difference(entry, key, Difference.Kind.CHANGED, fields));
                }
            }
        });
        now.keySet().stream().filter(key -> !before.containsKey(key))
                .forEach(key -> out.add(new Difference(entry, key, Difference.Kind.ADDED, List.of())));
    }
}
