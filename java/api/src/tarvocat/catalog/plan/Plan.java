package tarvocat.catalog.plan;

import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.Objects;
import java.util.Optional;
import tarvocat.catalog.Catalog;
import tarvocat.catalog.Database;
import tarvocat.catalog.Node;

/**
 * The steps that make the catalog what an application wants, and their run
 * with the undo.
 *
 * <p>Nodes are matched by name and databases by alias; an entry that the
 * wanted catalog lacks is removed only when pruning. The order keeps every
 * step possible and every database in view: nodes are added and changed
 * first, so that the databases that name them show; databases are removed
 * before the nodes they stand on. The local system is not a node: it is never
 * added, changed or removed, and only its databases count.
 *
 * <p>Adding a node brings back into view the databases that the directory
 * already holds on it (left there by an uncatalog of the node, or by a run cut
 * short between a node's uncatalog and its catalog). So a run carries out the
 * node steps first, then plans the database steps again against the catalog
 * as it then shows, and an apply cut short and run again converges.
 *
 * <p>A plan is immutable; {@link #carryOut} may be called on any thread, and
 * prints nothing.
 */
public final class Plan {
    private final Catalog before;
    private final Optional<Catalog> wanted;
    private final boolean prune;
    private final List<Step> nodeSteps;
    private final List<Step> databaseSteps;
    private final List<Step> nodeRemovals;
    private final int nodesLeft;
    private final int databasesLeft;

    private Plan(Catalog before, Optional<Catalog> wanted, boolean prune, List<Step> nodeSteps,
            List<Step> databaseSteps, List<Step> nodeRemovals, int nodesLeft, int databasesLeft) {
        this.before = before;
        this.wanted = wanted;
        this.prune = prune;
        this.nodeSteps = List.copyOf(nodeSteps);
        this.databaseSteps = List.copyOf(databaseSteps);
        this.nodeRemovals = List.copyOf(nodeRemovals);
        this.nodesLeft = nodesLeft;
        this.databasesLeft = databasesLeft;
    }

    /**
     * The plan that makes a catalog match the one wanted.
     *
     * @param current the catalog as it is, from {@link tarvocat.catalog.VemoCatalog#read()}
     * @param wanted the catalog wanted; its local system's host, service and comment do not count
     * @param prune whether the nodes and databases that the wanted catalog lacks are removed
     * @return the plan
     */
    public static Plan toMatch(Catalog current, Catalog wanted, boolean prune) {
        Objects.requireNonNull(current, "current");
        Objects.requireNonNull(wanted, "wanted");
        Map<String, Node> nodesNow = Differences.byKey(current.nodes(), Node::name);
        Map<String, Node> nodesWanted = Differences.byKey(wanted.nodes(), Node::name);
        List<Step> nodeSteps = new ArrayList<>();
        for (Node node : wanted.nodes()) {
            Node now = nodesNow.get(node.name());
            if (now == null) {
                nodeSteps.add(NodeStep.add(node));
            } else if (!Steps.sameNode(now, node)) {
                nodeSteps.add(NodeStep.change(now, node));
            }
        }
        List<Node> extraNodes = nodesNow.values().stream()
                .filter(node -> !nodesWanted.containsKey(node.name())).toList();
        List<Step> databaseSteps = databaseSteps(current, wanted, prune);
        if (!prune) {
            return new Plan(current, Optional.of(wanted), false, nodeSteps, databaseSteps, List.of(),
                    extraNodes.size(), extraDatabases(current, wanted).size());
        }
        return new Plan(current, Optional.of(wanted), true, nodeSteps, databaseSteps,
                extraNodes.stream().<Step>map(NodeStep::remove).toList(), 0, 0);
    }

    /**
     * A plan of given steps, carried out in their order as they are, for a
     * change of one entry (its step made by {@link NodeStep#change} or
     * {@link DatabaseStep#change}) or the removal of a node with its databases.
     *
     * @param current the catalog as it is, which the steps were made from
     * @param steps the steps
     * @return the plan
     */
    public static Plan of(Catalog current, List<Step> steps) {
        Objects.requireNonNull(current, "current");
        return new Plan(current, Optional.empty(), false, List.of(), steps, List.of(), 0, 0);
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
     * The nodes of the catalog that the wanted catalog lacks and that stay, since the plan does not prune.
     *
     * @return how many
     */
    public int nodesLeft() {
        return nodesLeft;
    }

    /**
     * The databases of the catalog that the wanted catalog lacks and that stay, since the plan does not prune.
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
     * @return the warnings, in the order of the steps
     */
    public List<String> resetWarnings() {
        List<String> warnings = new ArrayList<>();
        steps().forEach(step -> Change.of(step).forEach(
                change -> change.resetWarning(false).ifPresent(warnings::add)));
        return List.copyOf(warnings);
    }

    /**
     * The calls that a step makes, for a person: "uncatalog node DEMO",
     * "catalog node DEMO on host h, service 1".
     *
     * @param step a step
     * @return one line per call, in order
     */
    public static List<String> calls(Step step) {
        return Change.of(step).stream().map(Change::description).toList();
    }

    /**
     * Carries out the plan, all or nothing. After the node steps, the steps
     * left are planned again against the catalog as it then shows (for a plan
     * of {@link #toMatch}); the listener hears of it when they differ.
     *
     * @param listener what hears of the progress, the warnings and the steps planned again
     * @throws PlanFailure when a call or a read fails; what was done is then undone, and
     *     the failure tells how the catalog is
     */
    public void carryOut(PlanListener listener) throws PlanFailure {
        PlanRun run = new PlanRun(before, listener);
        int total = steps().size();
        run.carryOut(nodeSteps, 1, total);
        List<Step> rest = new ArrayList<>(databaseSteps);
        rest.addAll(nodeRemovals);
        if (!nodeSteps.isEmpty() && wanted.isPresent()) {
            rest = planAgain(run, rest, listener);
        }
        run.carryOut(rest, nodeSteps.size() + 1, nodeSteps.size() + rest.size());
    }

    private List<Step> planAgain(PlanRun run, List<Step> planned, PlanListener listener) throws PlanFailure {
        List<Step> steps = new ArrayList<>(databaseSteps(run.reread("after the node steps"), wanted.get(), prune));
        steps.addAll(nodeRemovals);
        if (descriptions(steps).equals(descriptions(planned))) {
            return planned;
        }
        listener.replanned(List.copyOf(steps), nodeSteps.size() + 1);
        return steps;
    }

    private static List<String> descriptions(List<Step> steps) {
        return steps.stream().map(Step::description).toList();
    }

    /** The database steps that make the catalog's databases match the wanted ones. */
    private static List<Step> databaseSteps(Catalog current, Catalog wanted, boolean prune) {
        Map<String, Database> databasesNow = Differences.byKey(current.databases(), Database::alias);
        List<Step> steps = new ArrayList<>();
        for (Database database : wanted.databases()) {
            Database now = databasesNow.get(database.alias());
            if (now == null) {
                steps.add(DatabaseStep.add(database));
            } else if (!Steps.sameDatabase(now, database)) {
                steps.add(DatabaseStep.change(now, database));
            }
        }
        if (prune) {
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
