// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool.command;

import picocli.CommandLine.Model.OptionSpec;
import picocli.CommandLine.Model.PositionalParamSpec;
import tarvocat.catalog.Catalog;
import tarvocat.catalog.Database;
import tarvocat.catalog.Field;
import tarvocat.tool.core.Session;

final class AddDatabaseCommand extends ChangingCommand {
    private static final String DESCRIPTION = """
            Catalogs the database NAME under ALIAS: on the node NODE, or on the
            local system without --node (or with an empty or blank one). The client
            library judges the names, the path and the comment; a blank in NAME,
            ALIAS or NODE, and a character outside the Basic Multilingual Plane
            in any text, are refused. So is a NODE that the catalog does not hold:
            the database would show in no listing until such a node is cataloged.
            """;

    private final PositionalParamSpec name = argument("NAME", "the database's name", ValueKind.TEXT.words());
    private final PositionalParamSpec alias = argument("ALIAS", "the alias to catalog it under",
            ValueKind.TEXT.words());
    private final OptionSpec node = option("--node", "NODE", "the node the database is on (default: local)",
            ValueKind.NODE.words());
    private final OptionSpec path = option("--path", "PATH", "the database's path");
    private final OptionSpec comment = option("--comment", "TEXT", "the database's comment");
    private final OptionSpec ifMissing = flag("--if-missing",
            "succeed without a change when a database is already cataloged as ALIAS");

    AddDatabaseCommand(Session session) {
        super(session, "add-database", "catalog a database, local or on a node", DESCRIPTION);
        resultOptions();
    }

    @Override
    void change() throws Exception {
        Database.Builder built = Database.builder()
                .name(TextRules.checked("NAME", Field.DATABASE_NAME, value(name)))
                .alias(TextRules.checked("ALIAS", Field.ALIAS, value(alias)))
                .path(or(TextRules.checked("--path", Field.PATH, value(path)), ""))
                .comment(or(TextRules.checked("--comment", Field.COMMENT, value(comment)), ""));
        place(built, value(node));
        Database entry = built.build();
        Catalog before = readCatalog();
        boolean there = before.database(entry.alias()).isPresent();
        if (given(ifMissing) && there) {
            say("Database alias " + entry.alias() + " is already cataloged; nothing changed.");
            return;
        }
        requireItsNode(before, entry);
        warnIfAlreadyThere(there, "database alias " + entry.alias());
        if (makeOrPlan(before, adding(before, entry),
                client -> client.add(entry))) {
            say("Cataloged database " + entry.name() + " as " + entry.alias() + " " + placeOf(entry) + ".");
        }
    }
}
