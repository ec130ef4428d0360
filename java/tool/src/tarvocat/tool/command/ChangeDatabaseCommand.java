// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool.command;

import picocli.CommandLine.Model.OptionSpec;
import picocli.CommandLine.Model.PositionalParamSpec;
import tarvocat.catalog.Catalog;
import tarvocat.catalog.Database;
import tarvocat.catalog.Field;
import tarvocat.catalog.Plan;
import tarvocat.tool.core.Printable;
import tarvocat.tool.core.Program;
import tarvocat.tool.core.Session;

final class ChangeDatabaseCommand extends ChangingCommand {
    private static final String DESCRIPTION = """
            Changes the database cataloged as ALIAS: uncatalogs it and catalogs it
            again under the same alias with the new values and the old ones of
            what is not given. If cataloging it again fails, the old entry is
            cataloged again and the tool says so.

            What the listing does not show of the database, its authentication and
            principal, is not kept: the database is cataloged again with the
            client's defaults, and the tool warns so. A blank in NAME or NODE, a
            character outside the Basic Multilingual Plane in any text, and a
            NODE that the catalog does not hold are refused.
            """;

    private final PositionalParamSpec alias = argument("ALIAS", "the alias it is cataloged under",
            ValueKind.ALIAS.words());
    private final OptionSpec name = option("--name", "NAME", "the new database name");
    private final OptionSpec node = option("--node", "NODE", "the node it is on from now", ValueKind.NODE.words());
    private final OptionSpec local = flag("--local", "it is on the local system from now");
    private final OptionSpec path = option("--path", "PATH", "the database's path");
    private final OptionSpec comment = option("--comment", "TEXT", "the database's comment");

    ChangeDatabaseCommand(Session session) {
        super(session, "change-database", "change a database's name, node, path or comment", DESCRIPTION);
        spec.usageMessage().customSynopsis(Program.NAME + " change-database ALIAS [--name NAME] [--node NODE |"
                + " --local] [--path PATH] [--comment TEXT] [--dry-run] [--format FORMAT]");
        resultOptions();
    }

    @Override
    void change() throws Exception {
        if (value(node) != null && given(local)) {
            throw misuse("--node and --local ask for two places");
        }
        if (value(name) == null && value(node) == null && !given(local) && value(path) == null
                && value(comment) == null) {
            throw misuse("change-database needs at least one of --name, --node, --local, --path and --comment");
        }
        Catalog before = readCatalog();
        Database old = ShowCommand.database(before, TextRules.inThePlane("ALIAS", value(alias)));
        String newPath = TextRules.checked("--path", Field.PATH, value(path));
        String newComment = TextRules.checked("--comment", Field.COMMENT, value(comment));
        Database.Builder built = Database.builder()
                .name(or(TextRules.checked("--name", Field.DATABASE_NAME, value(name)), old.name()))
                .alias(old.alias()).path(newPath == null ? old.path() : Printable.padless(newPath))
                .comment(newComment == null ? old.comment() : Printable.padless(newComment));
        place(built, given(local) ? "" : or(value(node), old.node()));
        Database changed = built.build();
        requireItsNode(before, changed);
        Plan plan = Plan.toChange(before, changed);
        if (plan.steps().isEmpty()) {
            say("Database alias " + old.alias() + " already has that name, node, path and comment; nothing changed.");
            return;
        }
        String of = " of database alias " + old.alias();
        TextRules.keptInThePlane("the name" + of, "--name", value(name) == null ? old.name() : null);
        TextRules.keptInThePlane("the path" + of, "--path", newPath == null ? old.path() : null);
        TextRules.keptInThePlane("the comment" + of, "--comment", newComment == null ? old.comment() : null);
        TextRules.keptInThePlane("the node" + of, "--node", value(node) == null && !given(local) ? old.node() : null);
        if (carryOutOrPlan(plan)) {
            say("Changed database alias " + old.alias() + ": " + changes(plan) + ".");
        }
    }
}
