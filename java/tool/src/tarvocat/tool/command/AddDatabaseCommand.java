// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool.command;

import java.util.Optional;
import picocli.CommandLine.Model.OptionSpec;
import picocli.CommandLine.Model.PositionalParamSpec;
import tarvocat.catalog.Catalog;
import tarvocat.catalog.DatabaseEntry;
import tarvocat.catalog.plan.DatabaseStep;
import tarvocat.catalog.plan.Step;
import tarvocat.tool.change.Changes;
import tarvocat.tool.core.Session;

final class AddDatabaseCommand extends ChangingCommand {
    private static final String DESCRIPTION = """
            Catalogs the database NAME under ALIAS: on the node NODE, or on the
            local system without --node (or with an empty or blank one). The client
            library judges the names, the path and the comment. When the catalog
            holds no node NODE, the database is cataloged all the same, with a
            warning: it is not listed until node NODE is cataloged.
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
        DatabaseEntry.Builder built = DatabaseEntry.builder().name(value(name)).alias(value(alias))
                .path(value(path)).comment(value(comment));
        place(built, value(node));
        DatabaseEntry entry = built.build();
        Catalog before = session.read();
        if (given(ifMissing) && before.database(entry.alias()).isPresent()) {
            say("Database alias " + entry.alias() + " is already cataloged; nothing changed.");
            return;
        }
        Changes.single(session, run, before, new DatabaseStep(Step.Kind.ADD, Optional.empty(),
                Optional.of(entry.toDatabase())), client -> client.add(entry));
        say("Cataloged database " + entry.name() + " as " + entry.alias() + " " + placeOf(entry) + ".");
        warnIfNodeMissing(before, entry);
    }
}
