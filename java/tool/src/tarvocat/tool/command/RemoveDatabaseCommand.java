// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool.command;

import picocli.CommandLine.Model.PositionalParamSpec;
import tarvocat.catalog.Catalog;
import tarvocat.catalog.Database;
import tarvocat.tool.core.Session;

final class RemoveDatabaseCommand extends ChangingCommand {
    private static final String DESCRIPTION = """
            Removes the database cataloged under ALIAS from the database
            directory. A database that no listing shows (one on a node that the
            node directory does not hold) is not found: catalog its node again
            to see it.
            """;

    private final PositionalParamSpec alias = argument("ALIAS", "the alias it is cataloged under",
            ValueKind.ALIAS.words());

    RemoveDatabaseCommand(Session session) {
        super(session, "remove-database", "uncatalog a database", DESCRIPTION);
        resultOptions();
    }

    @Override
    void change() throws Exception {
        Catalog before = readCatalog();
        Database database = ShowCommand.database(before, TextRules.inThePlane("ALIAS", value(alias)));
        if (makeOrPlan(before, removing(before, database),
                client -> client.removeDatabase(database.alias()))) {
            say("Uncataloged database alias " + database.alias() + ".");
        }
    }
}
