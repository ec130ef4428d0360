package tarvocat.tool;

import com.orlix.tavrik.hostconnection.HostConnectionException;
import java.util.ArrayList;
import java.util.List;
import tarvocat.tool.CatalogTree.NodeEntry;
import tarvocat.tool.ChangeRun.Step;

/** The commands that move a catalog: export writes it to a file, apply makes it match one. */
final class Transfer {
    private Transfer() {
    }

    static void export(CommandArguments arguments, Session session)
            throws ToolFailure, HostConnectionException {
        String file = arguments.positional(0);
        session.warnIfCatalogFolderMissing();
        List<?> catalog = session.catalog().read();
        String text = ExportFile.text(catalog);
        if (file == null || file.equals(ExportFile.STANDARD_STREAM)) {
            session.report(text);
            return;
        }
        ExportFile.write(file, text);
        int databases = catalog.stream().mapToInt(node -> Catalog.databases(node).size()).sum();
        session.reportLine("Exported " + Help.count(catalog.size() - 1, "node") + " and "
                + Help.count(databases, "database") + " to " + file + ".");
    }

    static void apply(CommandArguments arguments, Session session)
            throws ToolFailure, HostConnectionException {
        String file = arguments.positional(0);
        boolean dryRun = arguments.flag(OptionNames.DRY_RUN);
        boolean prune = arguments.flag(OptionNames.PRUNE);
        CatalogTree target = ExportFile.read(file, session.in());
        if (dryRun) {
            session.warnIfCatalogFolderMissing();
        }
        CatalogTree current = session.catalog().tree();
        warnIfLocalSystemDiffers(session, current.local(), target.local());
        Plan plan = Plan.between(current, target, prune);
        String shown = ExportFile.shownName(file);
        reportPlan(session, plan, shown);
        if (plan.steps().isEmpty()) {
            return;
        }
        if (dryRun) {
            ChangeRun.warnOfResets(session, plan.steps());
            session.reportLine("Dry run: nothing was changed.");
            return;
        }
        // The plan is out before the first change, so that it is there to read
        // whatever happens next.
        session.writeReport();
        ChangeRun run = new ChangeRun(session, current, true);
        List<Step> nodeSteps = plan.nodeSteps();
        run.carryOut(nodeSteps, 1, plan.steps().size());
        List<Step> rest = new ArrayList<>(plan.databaseSteps());
        rest.addAll(plan.nodeRemovals());
        if (!nodeSteps.isEmpty()) {
            rest = planAgain(session, run, plan, target, prune);
        }
        run.carryOut(rest, nodeSteps.size() + 1, nodeSteps.size() + rest.size());
        session.reportLine("Done: the catalog matches " + shown + ".");
    }

    /**
     * The steps after the node steps, planned against the catalog as it shows
     * now: added nodes bring back the databases that the directory holds on
     * them, and a database that is back as the file has it is no step any more.
     * When that changes the plan, the new steps are out before they are made.
     */
    private static List<Step> planAgain(Session session, ChangeRun run, Plan plan,
            CatalogTree target, boolean prune) throws ToolFailure {
        List<Step> steps = new ArrayList<>(Plan.databaseStepsFrom(
                run.reread("after the node steps"), target, prune));
        steps.addAll(plan.nodeRemovals());
        List<Step> planned = new ArrayList<>(plan.databaseSteps());
        planned.addAll(plan.nodeRemovals());
        if (descriptions(steps).equals(descriptions(planned))) {
            return planned;
        }
        int first = plan.nodeSteps().size() + 1;
        session.reportLine("After the node steps the catalog shows other databases than"
                + " planned; " + (steps.isEmpty() ? "no step is left."
                        : Help.count(steps.size(), "step") + (steps.size() == 1 ? " is" : " are")
                                + " left:"));
        for (int i = 0; i < steps.size(); i++) {
            session.reportLine("  " + (first + i) + ". " + steps.get(i).description());
        }
        session.writeReport();
        return steps;
    }

    private static List<String> descriptions(List<Step> steps) {
        return steps.stream().map(Step::description).toList();
    }

    private static void reportPlan(Session session, Plan plan, String file) {
        List<Step> steps = plan.steps();
        if (steps.isEmpty()) {
            session.reportLine("The catalog already matches " + file + ": nothing to do.");
        } else {
            session.reportLine("Plan: " + Help.count(steps.size(), "step")
                    + " to make the catalog match " + file + ":");
            for (int i = 0; i < steps.size(); i++) {
                session.reportLine("  " + (i + 1) + ". " + steps.get(i).description());
            }
        }
        if (plan.nodesLeft() + plan.databasesLeft() > 0) {
            session.reportLine(Help.count(plan.nodesLeft(), "node") + " and "
                    + Help.count(plan.databasesLeft(), "database") + " of the catalog are not in "
                    + file + "; they stay (" + OptionNames.PRUNE + " removes them).");
        }
    }

    /** The local system's entry is not a node: apply cannot change it, and says so. */
    private static void warnIfLocalSystemDiffers(Session session, NodeEntry current,
            NodeEntry target) {
        if (!current.sameNodeAs(target)) {
            session.warn("the first entry of the file stands for the local system, which is not a"
                    + " node: its host name, service and comment are not applied");
        }
    }
}
