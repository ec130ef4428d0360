// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog;

import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.Objects;
import java.util.stream.Collectors;
import java.util.stream.IntStream;

/**
 * The steps that make the catalog what an application wants, and their run
 * on a {@link CatalogClient}, all or nothing.
 *
 * <p>{@link #toMatch} plans against a wanted catalog (made with
 * {@link Catalog#builder()} or {@link Catalog#toBuilder()}): nodes are matched
 * by name and databases by alias; an entry that the wanted catalog lacks is
 * removed only with {@link Extras#REMOVE}. The order keeps every step possible
 * and every database in view: nodes are added and changed first, so that the
 * databases that name them show; databases are removed before the nodes they
 * stand on. The local system is not a node: it is never added, changed or
 * removed, and only its databases count. {@link #toChange} plans the change of
 * one entry.
 *
 * <p>Adding a node brings back into view the databases that the directory
 * already holds on it (left there by an uncatalog of the node, or by a run cut
 * short between a node's uncatalog and its catalog). So a run of
 * {@link #toMatch} carries out the node steps first, then plans the database
 * steps again against the catalog as it then shows, and a run cut short and
 * planned again converges.
 *
 * <p>What a plan reports is data, each part with a {@code toString} for a
 * person: its {@link Step}s, and when a run fails, a {@link PlanFailure}. An
 * empty plan means that nothing would change, so an application can tell
 * "changed" from "already so". A step that changes an entry uncatalogs it and
 * catalogs it anew: what a read does not show of it (a node's protocol, a
 * database's authentication and principal) then has the client's defaults,
 * which {@link #resetWarnings()} tells beforehand.
 *
 * <pre>{@code
 * Plan plan = Plan.toMatch(client.read(), wanted, Extras.REMOVE);
 * plan.steps().forEach(System.out::println);
 * try {
 *     plan.carryOut(client, new PlanListener() {
 *         @Override
 *         public void stepDone(int done, int total) {
 *             System.err.print("\r" + done + " of " + total);
 *         }
 *     });
 * } catch (PlanFailure e) {
 *     e.report().forEach(System.err::println);   // ends with whether the catalog is as before
 * }
 * }</pre>
 *
 * <p>A plan is immutable; {@link #carryOut} may be called on any thread, and
 * prints nothing. Every method refuses null with a
 * {@link NullPointerException} that names the parameter.
 */
public final class Plan {
    private final Catalog before;
    /** The catalog wanted, for a plan of toMatch; null for one of given steps. */
    private final Catalog wanted;
    private final Extras extras;
    private final List<Step> nodeSteps;
    private final List<Step> databaseSteps;
    private final List<Step> nodeRemovals;
    private final int nodesLeft;
    private final int databasesLeft;

    private Plan(Catalog before, Catalog wanted, Extras extras, List<Step> nodeSteps,
            List<Step> databaseSteps, List<Step> nodeRemovals, int nodesLeft, int databasesLeft) {
        this.before = before;
        this.wanted = wanted;
        this.extras = extras;
        this.nodeSteps = List.copyOf(nodeSteps);
        this.databaseSteps = List.copyOf(databaseSteps);
        this.nodeRemovals = List.copyOf(nodeRemovals);
        this.nodesLeft = nodesLeft;
        this.databasesLeft = databasesLeft;
    }

    /**
     * The plan that makes a catalog match the one wanted, the entries it lacks kept.
     *
     * @param current the catalog as it is, from {@link CatalogClient#read()}
     * @param wanted the catalog wanted; its local system's texts do not count
     * @return the plan
     */
    public static Plan toMatch(Catalog current, Catalog wanted) {
        return toMatch(current, wanted, Extras.KEEP);
    }

    /**
     * The plan that makes a catalog match the one wanted.
     *
     * @param current the catalog as it is, from {@link CatalogClient#read()}
     * @param wanted the catalog wanted; its local system's texts do not count
     * @param extras what becomes of the nodes and databases that the wanted catalog lacks
     * @return the plan
     */
    public static Plan toMatch(Catalog current, Catalog wanted, Extras extras) {
        Objects.requireNonNull(current, "current");
        Objects.requireNonNull(wanted, "wanted");
        Objects.requireNonNull(extras, "extras");
        Map<String, Node> nodesNow = Differences.byKey(current.nodes(), Node::name);
        Map<String, Node> nodesWanted = Differences.byKey(wanted.nodes(), Node::name);
        List<Step> nodeSteps = new ArrayList<>();
        for (Node node : wanted.nodes()) {
            Node now = nodesNow.get(node.name());
            if (now == null) {
                nodeSteps.add(NodeStep.add(node));
            } else if (!Differences.sameNode(now, node)) {
                nodeSteps.add(NodeStep.change(now, node));
            }
        }
        List<Node> extraNodes = nodesNow.values().stream()
                .filter(node -> !nodesWanted.containsKey(node.name())).toList();
        List<Step> databaseSteps = databaseSteps(current, wanted, extras);
        if (extras == Extras.KEEP) {
            return new Plan(current, wanted, extras, nodeSteps, databaseSteps, List.of(),
                    extraNodes.size(), extraDatabases(current, wanted).size());
        }
        return new Plan(current, wanted, extras, nodeSteps, databaseSteps,
                extraNodes.stream().<Step>map(NodeStep::remove).toList(), 0, 0);
    }

    /**
     * The plan that changes one node in place: its uncatalog and its catalog
     * anew under the same name with the node's host, service and comment.
     * The databases on it stay.
     *
     * @param current the catalog as it is, from {@link CatalogClient#read()}
     * @param changed the node as it is to be
     * @return the plan: one step, or none when the node is already so
     * @throws IllegalArgumentException when the catalog holds no node of that name
     */
    public static Plan toChange(Catalog current, Node changed) {
        Objects.requireNonNull(current, "current");
        Objects.requireNonNull(changed, "changed");
        Node old = current.node(changed.name()).orElseThrow(
                () -> new IllegalArgumentException("The catalog holds no node " + changed.name()));
        return given(current, Differences.sameNode(old, changed) ? List.of() : List.of(NodeStep.change(old, changed)));
    }

    /**
     * The plan that changes one database in place: its uncatalog and its
     * catalog anew under the same alias with the entry's name, node, path and
     * comment. The node must be in the catalog: a read shows a database only
     * under a node that the catalog holds, so one moved onto another would
     * vanish from every read, and a failure after that move could not be
     * told, nor undone.
     *
     * @param current the catalog as it is, from {@link CatalogClient#read()}
     * @param changed the database as it is to be
     * @return the plan: one step, or none when the database is already so
     * @throws IllegalArgumentException when the catalog holds no database of that alias, or
     *     no node that the entry names
     */
    public static Plan toChange(Catalog current, Database changed) {
        Objects.requireNonNull(current, "current");
        Objects.requireNonNull(changed, "changed");
        Database old = current.database(changed.alias()).orElseThrow(
                () -> new IllegalArgumentException("The catalog holds no database " + changed.alias()));
        requireItsNode(current, changed.alias(), changed.node());
        return given(current, Differences.sameDatabase(old, changed) ? List.of()
                : List.of(DatabaseStep.change(old, changed)));
    }

    /** Refuses a database on a node that the catalog it is to be in does not hold: no read would show it. */
    private static void requireItsNode(Catalog catalog, String alias, String node) {
        if (!node.isEmpty() && catalog.node(node).isEmpty()) {
            throw new IllegalArgumentException("The catalog holds no node " + node + " for the database " + alias
                    + ": a read shows a database only under a node that the catalog holds");
        }
    }

    /** A plan of given steps, carried out in their order as they are. */
    private static Plan given(Catalog current, List<Step> steps) {
        return new Plan(current, null, Extras.KEEP, List.of(), steps, List.of(), 0, 0);
    }

    /**
     * Every step in the order they are carried out.
     *
     * @return an unmodifiable list; empty when nothing would change
     */
    public List<Step> steps() {
        List<Step> all = new ArrayList<>(nodeSteps);
        all.addAll(databaseSteps);
        all.addAll(nodeRemovals);
        return List.copyOf(all);
    }

    /**
     * The nodes of the catalog that the wanted catalog lacks and that stay,
     * with {@link Extras#KEEP}.
     *
     * @return how many
     */
    public int nodesLeft() {
        return nodesLeft;
    }

    /**
     * The databases of the catalog that the wanted catalog lacks and that stay,
     * with {@link Extras#KEEP}.
     *
     * @return how many
     */
    public int databasesLeft() {
        return databasesLeft;
    }

    /**
     * For each call of the plan that would catalog again an entry that is
     * there, the warning that what a read does not show of it (a node's
     * protocol, a database's authentication and principal) will have the
     * client's defaults.
     *
     * @return the warnings, of the tense {@link ResetWarning.Tense#PLANNED}, in the order of the steps
     */
    public List<ResetWarning> resetWarnings() {
        List<ResetWarning> warnings = new ArrayList<>();
        steps().forEach(step -> Change.of(step).forEach(
                change -> change.resetWarning(ResetWarning.Tense.PLANNED).ifPresent(warnings::add)));
        return List.copyOf(warnings);
    }

    /**
     * Carries out the plan, all or nothing, telling nobody of its progress.
     *
     * @param client the client whose catalog the plan was made from
     * @throws PlanFailure when anything fails; what was done is then undone, and
     *     the failure tells how the catalog is
     */
    public void carryOut(CatalogClient client) throws PlanFailure {
        carryOut(client, new PlanListener() {
        });
    }

    /**
     * Carries out the plan, all or nothing. After the node steps of a plan of
     * {@link #toMatch}, the steps left are planned again against the catalog
     * as it then shows; the listener hears of it when they differ.
     *
     * @param client the client whose catalog the plan was made from
     * @param listener what hears of the progress, the warnings and the steps planned again
     * @throws PlanFailure when a call, a read or the listener fails: any exception or
     *     error; what was done is then undone, and the failure tells how the catalog is
     */
    public void carryOut(CatalogClient client, PlanListener listener) throws PlanFailure {
        Objects.requireNonNull(client, "client");
        Objects.requireNonNull(listener, "listener");
        PlanRun run = new PlanRun(client, before, listener);
        int total = steps().size();
        run.carryOut(nodeSteps, 1, total);
        List<Step> rest = new ArrayList<>(databaseSteps);
        rest.addAll(nodeRemovals);
        if (!nodeSteps.isEmpty() && wanted != null) {
            rest = planAgain(run, rest, listener, total);
        }
        run.carryOut(rest, nodeSteps.size() + 1, nodeSteps.size() + rest.size());
    }

    /** Carries out the plan, telling whether it had anything to do. */
    boolean carryOutChanged(CatalogClient client) throws PlanFailure {
        carryOut(client);
        return !steps().isEmpty();
    }

    /**
     * The plan for a person: its steps numbered, in the order they are carried
     * out, and the entries it leaves: "plan of 2 steps: 1. add node A: host h,
     * service 1; 2. remove database alias B: ...".
     *
     * @return one line
     */
    @Override
    public String toString() {
        List<Step> steps = steps();
        String listed = IntStream.range(0, steps.size()).mapToObj(i -> (i + 1) + ". " + steps.get(i))
                .collect(Collectors.joining("; "));
        String left = nodesLeft + databasesLeft == 0 ? ""
                : " (" + nodesLeft + " node(s) and " + databasesLeft + " database(s) of the catalog left as they are)";
        return steps.isEmpty() ? "plan of no step: nothing would change" + left
                : "plan of " + steps.size() + (steps.size() == 1 ? " step: " : " steps: ") + listed + left;
    }

    private List<Step> planAgain(PlanRun run, List<Step> planned, PlanListener listener, int total)
            throws PlanFailure {
        List<Step> steps = new ArrayList<>(databaseSteps(run.reread(total), wanted, extras));
        steps.addAll(nodeRemovals);
        if (steps.equals(planned)) {
            return planned;
        }
        List<Step> replanned = List.copyOf(steps);
        int first = nodeSteps.size() + 1;
        run.tell(new PlanFailure.Position(nodeSteps.get(nodeSteps.size() - 1), first - 1, total),
                () -> listener.replanned(replanned, first));
        return replanned;
    }

    /** The database steps that make the catalog's databases match the wanted ones. */
    private static List<Step> databaseSteps(Catalog current, Catalog wanted, Extras extras) {
        Map<String, Database> databasesNow = Differences.byKey(current.databases(), Database::alias);
        List<Step> steps = new ArrayList<>();
        for (Database database : wanted.databases()) {
            Database now = databasesNow.get(database.alias());
            if (now == null) {
                steps.add(DatabaseStep.add(database));
            } else if (!Differences.sameDatabase(now, database)) {
                steps.add(DatabaseStep.change(now, database));
            }
        }
        if (extras == Extras.REMOVE) {
            extraDatabases(current, wanted).forEach(database -> steps.add(DatabaseStep.remove(database)));
        }
        return steps;
    }

    private static List<Database> extraDatabases(Catalog current, Catalog wanted) {
        Map<String, Database> databasesWanted = Differences.byKey(wanted.databases(), Database::alias);
        return Differences.byKey(current.databases(), Database::alias).values().stream()
                .filter(database -> !databasesWanted.containsKey(database.alias())).toList();
    }
}
