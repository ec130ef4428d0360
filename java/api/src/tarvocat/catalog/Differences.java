// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog;

import java.util.ArrayList;
import java.util.Arrays;
import java.util.HashMap;
import java.util.HashSet;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.Objects;
import java.util.Set;
import java.util.function.BiFunction;
import java.util.function.BiPredicate;
import java.util.function.Function;

/**
 * What differs between two reads of the catalog, entry by entry: nodes by
 * name, databases by alias. {@link #between} compares the entries and their
 * fields, whatever their order; {@link #moved} names the entries that stand
 * elsewhere in their directory (a client adds an entry at the end, so one
 * cataloged again after an uncatalog stands behind those that followed it).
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
     * @return the differences; empty when the two show the same entries, in any order
     */
    public static List<Difference> between(Catalog before, Catalog now) {
        Objects.requireNonNull(before, "before");
        Objects.requireNonNull(now, "now");
        List<Difference> differences = new ArrayList<>();
        compare(differences, EntryKind.NODE, byKey(before.nodes(), Node::name), byKey(now.nodes(), Node::name),
                Differences::nodeChanges);
        compare(differences, EntryKind.DATABASE, byKey(before.databases(), Database::alias),
                byKey(now.databases(), Database::alias), Differences::databaseChanges);
        return List.copyOf(differences);
    }

    /**
     * Each entry that both reads show with the same fields but in another
     * place: a node among the nodes, a database among the databases of its
     * node or of the local system (a read shows each of their lists in the
     * order of the directory). Of entries whose order differs, those that
     * keep the most of the others in their order are not named.
     *
     * @param before the catalog as it was
     * @param now the catalog as it is
     * @return the differences, of the kind {@link Difference.Kind#MOVED}, nodes first; empty when
     *     every list shows its entries in the same order
     */
    public static List<Difference> moved(Catalog before, Catalog now) {
        Objects.requireNonNull(before, "before");
        Objects.requireNonNull(now, "now");
        return moved(before, now, (entry, key) -> false);
    }

    /**
     * What differs after an undo: the entries that differ, then each entry
     * that the undo cataloged again (its unlisted settings reset), then the
     * entries in another place, where of entries whose order differs those
     * cataloged again are named first, as they are the ones that moved.
     */
    static List<Difference> afterUndo(Catalog before, Catalog now, List<ResetWarning> resets) {
        List<Difference> differences = new ArrayList<>(between(before, now));
        resets.forEach(reset -> differences.add(new Difference(reset.entry(), reset.key(), Difference.Kind.RESET,
                List.of())));
        Set<ResetWarning> again = new HashSet<>(resets);
        differences.addAll(moved(before, now,
                (entry, key) -> again.contains(new ResetWarning(entry, key, ResetWarning.Tense.MADE))));
        return List.copyOf(differences);
    }

    private static List<Difference> moved(Catalog before, Catalog now, BiPredicate<EntryKind, String> again) {
        List<Difference> differences = new ArrayList<>();
        movedIn(differences, EntryKind.NODE, before.nodes().stream().map(Node::name).toList(),
                now.nodes().stream().map(Node::name).toList(), again);
        movedIn(differences, EntryKind.DATABASE, aliases(before.databasesOn("")), aliases(now.databasesOn("")),
                again);
        Map<String, Node> nodesBefore = byKey(before.nodes(), Node::name);
        byKey(now.nodes(), Node::name).keySet().forEach(name -> movedIn(differences, EntryKind.DATABASE,
                nodesBefore.containsKey(name) ? aliases(before.databasesOn(name)) : List.of(),
                aliases(now.databasesOn(name)), again));
        return List.copyOf(differences);
    }

    private static List<String> aliases(List<Database> databases) {
        return databases.stream().map(Database::alias).toList();
    }

    /**
     * The entries of a list, shown in both reads, that are out of their order:
     * all but the largest set that keeps its order, where an entry not
     * cataloged again weighs more than all that were together. That set is a
     * heaviest increasing subsequence of the entries' places before, found in
     * n log n with a tree of prefix bests (places before, from 1).
     */
    private static void movedIn(List<Difference> out, EntryKind entry, List<String> before, List<String> now,
            BiPredicate<EntryKind, String> again) {
        Map<String, Integer> place = new HashMap<>();
        for (int i = 0; i < before.size(); i++) {
            place.putIfAbsent(before.get(i), i + 1);
        }
        List<String> shown = now.stream().filter(place::containsKey).distinct().toList();
        int count = shown.size();
        long[] weight = new long[count];
        int[] previous = new int[count];
        int[] best = new int[before.size() + 1];
        Arrays.fill(best, -1);
        int heaviest = -1;
        for (int i = 0; i < count; i++) {
            int at = place.get(shown.get(i));
            int below = -1;
            for (int j = at - 1; j > 0; j -= j & -j) {
                below = heavier(weight, best[j], below);
            }
            previous[i] = below;
            weight[i] = (again.test(entry, shown.get(i)) ? 1 : count + 1L) + (below < 0 ? 0 : weight[below]);
            for (int j = at; j <= before.size(); j += j & -j) {
                best[j] = heavier(weight, i, best[j]);
            }
            heaviest = heavier(weight, i, heaviest);
        }
        boolean[] kept = new boolean[count];
        for (int i = heaviest; i >= 0; i = previous[i]) {
            kept[i] = true;
        }
        for (int i = 0; i < count; i++) {
            if (!kept[i]) {
                out.add(new Difference(entry, shown.get(i), Difference.Kind.MOVED, List.of()));
            }
        }
    }

    /** Of two entries of the sequence (-1 for none), the one that ends the heavier chain. */
    private static int heavier(long[] weight, int one, int other) {
        return other < 0 || one >= 0 && weight[one] > weight[other] ? one : other;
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
