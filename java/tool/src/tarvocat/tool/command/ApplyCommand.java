// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool.command;

import java.util.List;
import java.util.Optional;
import picocli.CommandLine.Model.OptionSpec;
import picocli.CommandLine.Model.PositionalParamSpec;
import tarvocat.catalog.Catalog;
import tarvocat.catalog.Database;
import tarvocat.catalog.Extras;
import tarvocat.catalog.Field;
import tarvocat.catalog.LocalSystem;
import tarvocat.catalog.Node;
import tarvocat.catalog.Plan;
import tarvocat.catalog.Step;
import tarvocat.catalog.TextTooLongException;
import tarvocat.catalog.internal.CatalogKeys;
import tarvocat.tool.change.Changes;
import tarvocat.tool.core.Failures;
import tarvocat.tool.core.Session;
import tarvocat.tool.core.ToolFailure;
import tarvocat.tool.core.Words;
import tarvocat.tool.format.ExportFile;
import tarvocat.tool.format.NodeMap;

final class ApplyCommand extends ChangingCommand {
    private static final String DESCRIPTION = """
            Makes the catalog match FILE, an export ('-' reads standard input).
            Nodes are matched by name and databases by alias. It first prints the
            plan, one line a step (add, change, and with --prune remove), then
            carries it out. If a step fails, it undoes the steps already done,
            the last first, tells what it undid on standard error, and fails.
            Run again after it was cut short, it ends with the catalog matching
            FILE.

            The first entry of FILE stands for the local system, which is not a
            node: only its databases are applied. Trailing blanks of comments and
            paths are not kept by the catalog. Databases cataloged on a node that
            the node directory does not hold do not show, so apply neither sees
            nor removes them; one that holds an alias of FILE makes its step fail.
            An entry that is changed is uncataloged and cataloged again, so it
            moves to the end of its directory, and what the listing does not show
            of it (a node's protocol, a database's authentication and principal)
            has the client's defaults, with a warning for each; undoing does the
            same. The database steps are planned again once the node steps are
            done, against the catalog as it then shows: a node cataloged again
            brings back the databases the directory holds on it.

            Before the first change it refuses what the library or the tool
            would refuse of an entry that a step catalogs: a text over its
            limit, a blank in a name, host, service or alias, a character
            outside the Basic Multilingual Plane. --dry-run makes the same
            checks; --format json prints the result of the run, dry or real,
            as the other changing commands do, its "steps" the plan.
            """;

    private final PositionalParamSpec file = argument("FILE", "the export to apply; - for standard input",
            ValueKind.FILE.words());
    private final OptionSpec prune;

    ApplyCommand(Session session) {
        super(session, "apply", "make the catalog match an exported file", DESCRIPTION);
        dryRunOption();
        prune = flag("--prune", "also remove what FILE does not hold");
        resultOptions();
    }

    @Override
    void change() throws Exception {
        List<NodeMap> maps = ExportFile.read(value(file), session.in());
        Catalog current = readCatalog();
        warnIfLocalSystemDiffers(current.localSystem(), maps.get(0));
        String shown = ExportFile.shownName(value(file));
        Plan plan = Plan.toMatch(current, wanted(current, maps, shown), given(prune) ? Extras.REMOVE : Extras.KEEP);
        reportPlan(plan, shown);
        if (dryRun()) {
            Changes.planned(run, plan.steps());
            if (!plan.steps().isEmpty()) {
                say("Dry run: nothing was changed.");
            }
            warnOfResets(plan);
            return;
        }
        if (plan.steps().isEmpty()) {
            return;
        }
        if (!json()) {
            // The plan is out before the first change, so that it is there to read whatever happens next.
            session.writeReport();
        }
        Changes.carryOut(plan, session, run, true, this::reportReplanned);
        say("Done: the catalog matches " + shown + ".");
    }

    /**
     * The catalog that the file asks for. An entry that the catalog holds
     * with the very same texts is taken as the catalog holds it, since no step
     * catalogs it. Every other one is one that a step would catalog: before
     * the first call it is refused when the library or the tool refuses it,
     * named by its place in the file, the nodes first, then the databases in
     * the order of the steps. The steps planned again after the node steps
     * catalog entries of the file that these steps hold already.
     */
    private static Catalog wanted(Catalog current, List<NodeMap> maps, String file) throws ToolFailure {
        Catalog.Builder wanted = Catalog.builder();
        for (NodeMap node : maps.subList(1, maps.size())) {
            wanted.node(node(current, node, file));
        }
        for (NodeMap node : maps) {
            for (NodeMap.DatabaseMap database : node.databases()) {
                wanted.database(database(current, node.name(), database, file));
            }
        }
        return wanted.build();
    }

    /** A text of an entry of the file, under its key there. */
    private record Text(String key, Field field, String text) {
    }

    private static Node node(Catalog current, NodeMap node, String file) throws ToolFailure {
        Optional<Node> held = current.node(node.name()).filter(now -> now.host().equals(node.host())
                && now.service().equals(node.service()) && now.comment().equals(node.comment()));
        if (held.isPresent()) {
            return held.get();
        }
        String entry = "node " + node.name();
        checkTexts(file, entry, List.of(new Text(CatalogKeys.NODE_NAME, Field.NAME, node.name()),
                new Text(CatalogKeys.HOST_NAME, Field.HOST, node.host()),
                new Text(CatalogKeys.SERVICE, Field.SERVICE, node.service()),
                new Text(CatalogKeys.COMMENT, Field.COMMENT, node.comment())));
        try {
            return Node.builder().name(node.name()).host(node.host()).service(node.service()).comment(node.comment())
                    .build();
        } catch (TextTooLongException e) {
            String key = switch (e.limit().field()) {
                case HOST -> CatalogKeys.HOST_NAME;
                case SERVICE -> CatalogKeys.SERVICE;
                case COMMENT -> CatalogKeys.COMMENT;
                default -> CatalogKeys.NODE_NAME;
            };
            throw ToolFailure.argument(place(file, key, entry) + ": " + Failures.overLimit(e));
        }
    }

    private static Database database(Catalog current, String node, NodeMap.DatabaseMap database, String file)
            throws ToolFailure {
        Optional<Database> held = current.database(database.alias()).filter(now -> now.name().equals(database.name())
                && now.node().equals(node) && now.path().equals(database.path())
                && now.comment().equals(database.comment()));
        if (held.isPresent()) {
            return held.get();
        }
        checkTexts(file, "database alias " + database.alias(), List.of(
                new Text(CatalogKeys.DATABASE_NAME, Field.DATABASE_NAME, database.name()),
                new Text(CatalogKeys.DATABASE_ALIAS, Field.ALIAS, database.alias()),
                new Text(CatalogKeys.PATH, Field.PATH, database.path()),
                new Text(CatalogKeys.COMMENT, Field.COMMENT, database.comment())));
        Database.Builder built = Database.builder().name(database.name()).alias(database.alias())
                .path(database.path()).comment(database.comment());
        return (node.isEmpty() ? built : built.onNode(node)).build();
    }

    private static void checkTexts(String file, String entry, List<Text> texts) throws ToolFailure {
        for (Text text : texts) {
            TextRules.checked(place(file, text.key(), entry), text.field(), text.text());
        }
    }

    /** Where a text is in the file: 'catalog.json: "HOST NAME" of node N'. */
    private static String place(String file, String key, String entry) {
        return file + ": \"" + key + "\" of " + entry;
    }

    /**
     * The steps after the node steps were planned again against the catalog
     * as it showed then (added nodes brought back databases that the directory
     * held on them): the new steps are out before they are made.
     */
    private void reportReplanned(List<Step> steps, int first) {
        if (json()) {
            return;
        }
        say("After the node steps the catalog shows other databases than planned; " + (steps.isEmpty()
                ? "no step is left." : Words.count(steps.size(), "step") + " "
                        + Words.agreeing(steps.size(), "is", "are") + " left:"));
        for (int i = 0; i < steps.size(); i++) {
            say("  " + (first + i) + ". " + steps.get(i));
        }
        try {
            session.writeReport();
        } catch (ToolFailure e) {
            // Standard output stays in error, so the end of the command tells of it;
            // the run goes on, rather than stop half done.
        }
    }

    private void reportPlan(Plan plan, String file) {
        List<Step> steps = plan.steps();
        if (steps.isEmpty()) {
            say("The catalog already matches " + file + ": nothing to do.");
        } else {
            say("Plan: " + Words.count(steps.size(), "step") + " to make the catalog match " + file + ":");
            for (int i = 0; i < steps.size(); i++) {
                say("  " + (i + 1) + ". " + steps.get(i));
            }
        }
        if (plan.nodesLeft() + plan.databasesLeft() > 0) {
            say(Words.count(plan.nodesLeft(), "node") + " and " + Words.count(plan.databasesLeft(), "database")
                    + " of the catalog are not in " + file + "; they stay (--prune removes them).");
        }
    }

    /** The local system's entry is not a node: apply cannot change it, and says so. */
    private void warnIfLocalSystemDiffers(LocalSystem current, NodeMap target) {
        if (!current.host().equals(target.host()) || !current.service().equals(target.service())
                || !current.comment().equals(target.comment())) {
            session.warn("the first entry of the file stands for the local system, which is not a"
                    + " node: its host name, service and comment are not applied");
        }
    }
}
