// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool.command;

import java.util.Map;
import picocli.CommandLine.Model.OptionSpec;
import tarvocat.catalog.Catalog;
import tarvocat.catalog.CatalogException;
import tarvocat.catalog.DatabaseEntry;
import tarvocat.catalog.Field;
import tarvocat.catalog.Node;
import tarvocat.catalog.NodeEntry;
import tarvocat.catalog.TextTooLongException;
import tarvocat.catalog.plan.Plan;
import tarvocat.catalog.plan.Step;
import tarvocat.tool.change.ChangeFailure;
import tarvocat.tool.change.ChangeRun;
import tarvocat.tool.change.Changes;
import tarvocat.tool.core.ExitCode;
import tarvocat.tool.core.Failures;
import tarvocat.tool.core.Printable;
import tarvocat.tool.core.Session;
import tarvocat.tool.core.ToolFailure;
import tarvocat.tool.format.OutputFormat;
import tarvocat.tool.format.ResultJson;

/**
 * A command that changes the catalog. It tells what it did in a line for a
 * person, or with --format json in one object for a program
 * ({@link ResultJson}), on success and on failure alike.
 */
abstract class ChangingCommand extends ToolSubcommand {
    private FormatOptions format;
    private OptionSpec dryRun;
    private boolean json;
    ChangeRun run;

    ChangingCommand(Session session, String name, String header, String description) {
        super(session, name, header, description);
    }

    /** --dry-run, for a command that can plan without changing anything. */
    final void dryRunOption(String description) {
        dryRun = flag("--dry-run", description);
    }

    /** --format and --json, after the command's own options. */
    final void resultOptions() {
        format = FormatOptions.ofResult(this);
    }

    final boolean dryRun() {
        return dryRun != null && given(dryRun);
    }

    final boolean json() {
        return json;
    }

    @Override
    final void run() throws Exception {
        json = format.chosen() == OutputFormat.JSON;
        run = new ChangeRun(spec.name(), dryRun());
        change();
        if (json && printsResult()) {
            session.report(ResultJson.result(run, session.warnings(), null));
        }
    }

    /** The change. */
    abstract void change() throws Exception;

    /** Whether --format json prints the result object; apply's dry run prints the plan instead. */
    boolean printsResult() {
        return true;
    }

    /**
     * The result of a run that failed, for a program: what it did before, and what came of it.
     *
     * @param failure what failed
     * @param exitCode the exit code
     * @param error the first error line, without the program's name
     */
    final void reportFailure(Throwable failure, ExitCode exitCode, String error) {
        if (!json || run == null) {
            return;
        }
        ChangeFailure.Outcome outcome = failure instanceof ChangeFailure change ? change.outcome()
                : ChangeFailure.Outcome.beforeAnyStep(session.changed());
        session.report(ResultJson.result(run, session.warnings(), new ResultJson.Failed(exitCode.code(),
                Printable.of(error), Failures.reasonCode(failure), outcome)));
    }

    /** A line of the text result; with --format json the result object tells it. */
    final void say(String line) {
        if (!json) {
            session.reportLine(line);
        }
    }

    /** A node entry, a text over its limit refused as an argument error that names the argument. */
    static NodeEntry node(NodeEntry.Builder entry, Map<Field, String> arguments) throws ToolFailure {
        try {
            return entry.build();
        } catch (TextTooLongException e) {
            throw ToolFailure.argument(arguments.get(e.limit().field()) + ": " + Failures.overLimit(e));
        }
    }

    /**
     * Sets where a database is: an absent, empty or all-blank --node is the local
     * system, as the library takes it; a name that begins with a blank names no
     * node, and the library would catalog it on the local system all the same.
     */
    static void place(DatabaseEntry.Builder entry, String node) throws ToolFailure {
        if (node == null || node.chars().allMatch(c -> c == ' ')) {
            entry.onLocalSystem();
        } else if (node.charAt(0) == ' ') {
            throw ToolFailure.argument("--node \"" + node + "\" begins with a blank, so it names no node: leave"
                    + " --node out, or give it empty, for the local system");
        } else {
            entry.onNode(node);
        }
    }

    /** "on node N", or "on the local system". */
    static String placeOf(DatabaseEntry entry) {
        return entry.isLocal() ? "on the local system" : "on node " + entry.node();
    }

    /** What a change in place would do, call by call, and the warning of each entry it would catalog again. */
    final void reportDryRun(Plan plan) {
        Step step = plan.steps().get(0);
        say("Plan: " + step + ":");
        for (int i = 0; i < step.calls().size(); i++) {
            say("  " + (i + 1) + ". " + step.calls().get(i));
        }
        say("Dry run: nothing was changed.");
        warnOfResets(plan);
        Changes.planned(run, plan);
    }

    /** A dry run warns of each entry that would be cataloged again. */
    final void warnOfResets(Plan plan) {
        plan.resetWarnings().forEach(warning -> session.warn(warning.toString()));
    }

    /** Carries out a plan of one step or of steps not named in a failure. */
    final void carryOut(Plan plan) throws ChangeFailure {
        Changes.carryOut(plan, session, run, false, (steps, first) -> {
        });
    }

    /** What the one step of a change in place changes: 'host "a" -&gt; "b", comment "" -&gt; "c"'. */
    static String changes(Plan plan) {
        return String.join(", ", plan.steps().get(0).changes().stream().map(Object::toString).toList());
    }

    /**
     * Warns when the node directory kept less of a comment than was given:
     * tarvocat stores a comment whose first word fits cut to its area, without a
     * word of its own.
     */
    final void warnIfCommentCut(String name, String comment) throws CatalogException {
        if (comment == null) {
            return;
        }
        String given = Printable.padless(comment);
        session.read().node(name).map(Node::comment).filter(stored -> !stored.equals(given))
                .ifPresent(stored -> session.warn("the node directory keeps at most 30 bytes of a comment: node "
                        + name + " has the comment \"" + stored + "\""));
    }

    /**
     * getCatalog shows a database only under a node it holds: one cataloged on
     * any other name vanishes from every listing, so say so when it happens.
     */
    final void warnIfNodeMissing(Catalog catalog, DatabaseEntry database) {
        if (!database.isLocal() && catalog.node(database.node()).isEmpty()) {
            session.warn("the catalog holds no node " + database.node() + ": database alias " + database.alias()
                    + " is not listed until node " + database.node() + " is cataloged");
        }
    }
}
