package tarvocat.tool.command;

import com.orlix.tavrik.hostconnection.HostConnectionException;
import java.util.List;
import picocli.CommandLine.Command;
import picocli.CommandLine.Mixin;
import picocli.CommandLine.Option;
import picocli.CommandLine.Parameters;
import tarvocat.catalog.Catalog;
import tarvocat.catalog.Database;
import tarvocat.catalog.DatabaseEntry;
import tarvocat.catalog.plan.Plan;
import tarvocat.tool.change.PlanRuns;
import tarvocat.tool.core.CatalogCalls;
import tarvocat.tool.core.Session;
import tarvocat.tool.core.ToolFailure;

@Command(name = ChangeDatabaseCommand.NAME,
        header = "change a database's name, node, path or comment",
        customSynopsis = "change-database ALIAS [--name NAME] [--node NODE | --local]"
                + " [--path PATH] [--comment TEXT] [--dry-run]",
        description = """
                Changes the database cataloged as ALIAS: uncatalogs it and catalogs it
                again under the same alias with the new values and the old ones of
                what is not given. If cataloging it again fails, the old entry is
                cataloged again and the tool says so.

                What the listing does not show of the database, its authentication and
                principal, is not kept: the database is cataloged again with the
                client's defaults, and the tool warns so. With --dry-run it prints the
                plan and that warning, and changes nothing.
                """)
public final class ChangeDatabaseCommand extends ToolSubcommand {
    public static final String NAME = "change-database";

    @Parameters(index = "0", paramLabel = "ALIAS", completionCandidates = ValueKind.Aliases.class)
    public String alias;

    @Option(names = OptionNames.NAME, paramLabel = "NAME", parameterConsumer = NextWord.class,
            description = "the new database name")
    public String name;

    @Option(names = OptionNames.NODE, paramLabel = "NODE", parameterConsumer = NextWord.class,
            completionCandidates = ValueKind.Nodes.class,
            description = "the node it is on from now")
    public String node;

    @Option(names = OptionNames.LOCAL, description = "it is on the local system from now")
    public boolean local;

    @Mixin
    public DatabaseTexts texts;

    @Option(names = OptionNames.DRY_RUN,
            description = "print the plan and its warnings and change nothing")
    public boolean dryRun;

    public ChangeDatabaseCommand(Session session) {
        super(session);
    }

    @Override
    public void run() throws ToolFailure, HostConnectionException {
        if (node != null && local) {
            throw misuse(OptionNames.NODE + " and " + OptionNames.LOCAL + " ask for two places");
        }
        if (name == null && node == null && !local && texts.path == null
                && texts.comment == null) {
            List<String> some = List.of(OptionNames.NAME, OptionNames.NODE, OptionNames.LOCAL,
                    OptionNames.PATH);
            throw misuse("change-database needs at least one of " + String.join(", ", some)
                    + " and " + OptionNames.COMMENT);
        }
        Catalog tree = session.catalog().read();
        Database old = tree.database(alias).orElseThrow(() -> ToolFailure.notFound(
                "the catalog shows no database alias " + alias));
        String place = newPlace(old.node());
        DatabaseEntry.Builder changed = old.toEntry().toBuilder().name(name == null ? old.name() : name)
                .path(texts.path == null ? old.path() : CatalogCalls.padless(texts.path))
                .comment(texts.comment == null ? old.comment() : CatalogCalls.padless(texts.comment));
        if (place.isEmpty()) {
            changed.onLocalSystem();
        } else {
            changed.onNode(place);
        }
        Plan plan = Plan.toChange(tree, changed.build());
        if (plan.steps().isEmpty()) {
            session.reportLine("Database alias " + alias + " already has that name, node, path and"
                    + " comment; nothing changed.");
            return;
        }
        if (dryRun) {
            PlanRuns.reportDryRun(session, plan);
            DatabaseChecks.warnIfNodeMissing(session, tree, place, alias);
            return;
        }
        PlanRuns.carryOut(plan, session);
        session.reportLine("Changed database alias " + alias + ": " + PlanRuns.changes(plan) + ".");
        DatabaseChecks.warnIfNodeMissing(session, tree, place, alias);
    }

    /** Where the changed database will be: empty for the local system. */
    private String newPlace(String oldNode) {
        if (local || (node != null && CatalogCalls.namesLocalSystem(node))) {
            return "";
        }
        return node == null ? oldNode : node;
    }
}
