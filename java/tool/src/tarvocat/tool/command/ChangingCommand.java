// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool.command;

import java.util.List;
import java.util.Map;
import picocli.CommandLine.Model.OptionSpec;
import tarvocat.catalog.Catalog;
import tarvocat.catalog.CatalogException;
import tarvocat.catalog.Database;
import tarvocat.catalog.Extras;
import tarvocat.catalog.Field;
import tarvocat.catalog.Node;
import tarvocat.catalog.Plan;
import tarvocat.catalog.Step;
import tarvocat.catalog.TextLimit;
import tarvocat.catalog.TextTooLongException;
import tarvocat.tool.change.ChangeFailure;
import tarvocat.tool.change.ChangeRun;
import tarvocat.tool.change.Changes;
import tarvocat.tool.core.ExitCode;
import tarvocat.tool.core.Failures;
import tarvocat.tool.core.Printable;
import tarvocat.tool.core.Session;
import tarvocat.tool.core.ToolFailure;
import tarvocat.tool.core.Words;
import tarvocat.tool.format.OutputFormat;
import tarvocat.tool.format.ResultJson;

/**
 * A command that changes the catalog. It tells what it did in a line for a
 * person, or with --format json in one object for a program
 * ({@link ResultJson}), on success and on failure alike.
 *
 * <p>With --dry-run it is the real run without the calls that change the
 * catalog: the same code makes the same checks and reads, and fails the same
 * way, up to the point where the real run makes its first change; there a dry
 * run prints the plan instead and the warnings that can be told beforehand.
 */
abstract class ChangingCommand extends ToolSubcommand {
    private FormatOptions format;
    private OptionSpec dryRun;
    private boolean json;
    ChangeRun run;

    ChangingCommand(Session session, String name, String header, String description) {
        super(session, name, header, description);
    }

    /** --dry-run, where the command wants it among its own options. */
    final void dryRunOption() {
        dryRun = flag("--dry-run", "make every check, print the plan and its warnings, and change nothing");
    }

    /** --dry-run (unless the command placed it already), --format and --json, after the command's own options. */
    final void resultOptions() {
        if (dryRun == null) {
            dryRunOption();
        }
        format = FormatOptions.ofResult(this);
    }

    final boolean dryRun() {
        return given(dryRun);
    }

    final boolean json() {
        return json;
    }

    @Override
    final void run() throws Exception {
        json = format.chosen() == OutputFormat.JSON;
        run = new ChangeRun(spec.name(), dryRun());
        change();
        if (json) {
            session.report(ResultJson.result(run, session.warnings(), null));
        }
    }

    /** The change. */
    abstract void change() throws Exception;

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

    /**
     * The catalog as the command begins: a dry run, which creates no folder,
     * warns as the reading commands do when the catalog folder is missing.
     */
    final Catalog readCatalog() throws CatalogException {
        if (dryRun()) {
            session.warnIfCatalogFolderMissing();
        }
        return session.read();
    }

    /**
     * A node entry, a text over its limit refused as an argument error that
     * names the argument. The texts given are checked by the tool's rules as
     * they are set ({@link TextRules#checked}).
     */
    static Node node(Node.Builder entry, Map<Field, String> arguments) throws ToolFailure {
        try {
            return entry.build();
        } catch (TextTooLongException e) {
            throw ToolFailure.argument(arguments.get(e.limit().field()) + ": " + Failures.overLimit(e));
        }
    }

    /** The value given, or the one kept when none was. */
    static String or(String given, String kept) {
        return given == null ? kept : given;
    }

    /**
     * Sets where a database is: an absent, empty or all-blank --node is the local
     * system, as the library takes it; a name that begins with a blank names no
     * node, and the library would catalog it on the local system all the same.
     */
    static void place(Database.Builder entry, String node) throws ToolFailure {
        if (node == null || node.chars().allMatch(c -> c == ' ')) {
            entry.onLocalSystem();
        } else if (node.charAt(0) == ' ') {
            throw ToolFailure.argument("--node \"" + node + "\" begins with a blank, so it names no node: leave"
                    + " --node out, or give it empty, for the local system");
        } else {
            entry.onNode(TextRules.checked("--node", Field.NODE, node));
        }
    }

    /**
     * A read shows a database only under a node that the catalog holds: one
     * cataloged on any other node would vanish from every listing, and from
     * every command that names it, so the tool refuses it.
     */
    static void requireItsNode(Catalog catalog, Database database) throws ToolFailure {
        if (!database.isLocal() && catalog.node(database.node()).isEmpty()) {
            throw ToolFailure.notFound("the catalog holds no node " + database.node() + ", so database alias "
                    + database.alias() + " would show in no listing until one is cataloged: catalog node "
                    + database.node() + " first (add-node), or name a node that the catalog holds");
        }
    }

    /** "on node N", or "on the local system". */
    static String placeOf(Database entry) {
        return entry.isLocal() ? "on the local system" : "on node " + entry.node();
    }

    /**
     * The step of a command that adds a node, as a plan states it: the plan
     * from the catalog without the node to the catalog with it (the catalog
     * may hold the node already, and the client then refuses the add).
     */
    static Step adding(Catalog before, Node node) {
        Catalog without = before.toBuilder().removeNode(node.name()).build();
        return Plan.toMatch(without, without.toBuilder().node(node).build()).steps().get(0);
    }

    /** The step of a command that adds a database, as {@link #adding(Catalog, Node)}; its node is in the catalog. */
    static Step adding(Catalog before, Database database) {
        Catalog without = before.toBuilder().removeDatabase(database.alias()).build();
        return Plan.toMatch(without, without.toBuilder().database(database).build()).steps().get(0);
    }

    /**
     * The step of a command that uncatalogs a node alone: the last of the plan
     * that removes it, after the databases on it, which the command leaves.
     */
    static Step removing(Catalog before, Node node) {
        List<Step> steps = Plan.toMatch(before, before.toBuilder().removeNode(node.name()).build(), Extras.REMOVE)
                .steps();
        return steps.get(steps.size() - 1);
    }

    /** The step of a command that uncatalogs a database. */
    static Step removing(Catalog before, Database database) {
        return Plan.toMatch(before, before.toBuilder().removeDatabase(database.alias()).build(), Extras.REMOVE)
                .steps().get(0);
    }

    /**
     * Makes the one call that is the whole command; a dry run plans it instead.
     *
     * @return whether the call was made
     */
    final boolean makeOrPlan(Catalog before, Step step, Changes.Call call) throws ChangeFailure {
        if (dryRun()) {
            Changes.planned(run, List.of(step));
            sayPlan(List.of(step));
            return false;
        }
        Changes.single(session, run, before, step, call);
        return true;
    }

    /**
     * Carries out a plan, all or nothing; a dry run prints it and warns of each
     * entry that it would catalog again instead.
     *
     * @return whether it was carried out
     */
    final boolean carryOutOrPlan(Plan plan) throws ChangeFailure, CatalogException {
        if (dryRun()) {
            Changes.planned(run, plan.steps());
            sayPlan(plan.steps());
            warnOfResets(plan);
            return false;
        }
        Changes.carryOut(plan, session, run, false, (steps, first) -> {
        });
        return true;
    }

    /** A dry run's plan: one step call by call, or each of several steps. */
    private void sayPlan(List<Step> steps) {
        if (steps.size() == 1) {
            Step step = steps.get(0);
            say("Plan: " + step + ":");
            for (int i = 0; i < step.calls().size(); i++) {
                say("  " + (i + 1) + ". " + step.calls().get(i));
            }
        } else {
            say("Plan: " + Words.count(steps.size(), "step") + ":");
            for (int i = 0; i < steps.size(); i++) {
                say("  " + (i + 1) + ". " + steps.get(i));
            }
        }
        say("Dry run: nothing was changed.");
    }

    /** A dry run warns of each entry that would be cataloged again. */
    final void warnOfResets(Plan plan) {
        plan.resetWarnings().forEach(warning -> session.warn(warning.toString()));
    }

    /** What the one step of a change in place changes: 'host "a" -&gt; "b", comment "" -&gt; "c"'. */
    static String changes(Plan plan) {
        return String.join(", ", plan.steps().get(0).changes().stream().map(Object::toString).toList());
    }

    /**
     * Warns when the node directory keeps, or would keep, less of a comment
     * than was given: tarvocat stores a comment whose first word fits cut to
     * its area, without a word of its own. A real run reads back what was
     * stored; a dry run tells what the library will store.
     */
    final void warnIfCommentCut(String name, String comment) throws CatalogException {
        if (comment == null) {
            return;
        }
        String given = Printable.padless(comment);
        if (dryRun()) {
            String stored = Printable.padless(storedComment(comment));
            if (!stored.equals(given)) {
                session.warn("the node directory keeps at most 30 bytes of a comment: node " + name
                        + " will have the comment \"" + stored + "\"");
            }
            return;
        }
        session.read().node(name).map(Node::comment).filter(stored -> !stored.equals(given))
                .ifPresent(stored -> session.warn("the node directory keeps at most 30 bytes of a comment: node "
                        + name + " has the comment \"" + stored + "\""));
    }

    /**
     * A comment as the library stores it: cut to its first 30 bytes of
     * modified UTF-8 at the last character boundary within them. The tool
     * refuses characters outside the Basic Multilingual Plane, so each
     * character here is one whole sequence.
     */
    private static String storedComment(String comment) {
        int bytes = 0;
        for (int i = 0; i < comment.length(); i++) {
            char c = comment.charAt(i);
            bytes += c != 0 && c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
            if (bytes > TextLimit.COMMENT.limit()) {
                return comment.substring(0, i);
            }
        }
        return comment;
    }

    /**
     * A dry run can tell what the client will refuse because the catalog holds
     * the entry already: the real run then fails with the client's own message.
     */
    final void warnIfAlreadyThere(boolean there, String what) {
        if (dryRun() && there) {
            session.warn("the catalog already holds " + what + ", so the client will refuse to catalog it"
                    + " again (--if-missing leaves it as it is)");
        }
    }
}
