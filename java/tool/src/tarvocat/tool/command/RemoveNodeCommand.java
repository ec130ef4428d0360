// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool.command;

import java.util.List;
import picocli.CommandLine.Model.OptionSpec;
import picocli.CommandLine.Model.PositionalParamSpec;
import tarvocat.catalog.Catalog;
import tarvocat.catalog.Database;
import tarvocat.catalog.Extras;
import tarvocat.catalog.Node;
import tarvocat.catalog.Plan;
import tarvocat.catalog.TextLimit;
import tarvocat.catalog.TextTooLongException;
import tarvocat.tool.core.Failures;
import tarvocat.tool.core.Session;
import tarvocat.tool.core.ToolFailure;
import tarvocat.tool.core.Words;

final class RemoveNodeCommand extends ChangingCommand {
    private static final String DESCRIPTION = """
            Removes the node NAME from the node directory. The databases
            cataloged on it stay in the database directory, where no listing shows
            them until a node of that name is cataloged again; the tool warns how
            many it leaves so. With --with-databases it uncatalogs them first (the
            ones the catalog shows), then the node; if a step fails, what was done
            is undone, and each entry put back has the client's defaults for what
            the listing does not show of it (a node's protocol, a database's
            authentication and principal), with a warning.
            """;

    private final PositionalParamSpec name = argument("NAME", "the node's name", ValueKind.NODE.words());
    private final OptionSpec withDatabases = flag("--with-databases",
            "uncatalog the databases cataloged on NAME first");

    RemoveNodeCommand(Session session) {
        super(session, "remove-node", "uncatalog a node", DESCRIPTION);
        resultOptions();
    }

    @Override
    void change() throws Exception {
        String named = TextRules.inThePlane("NAME", value(name));
        try {
            TextLimit.NODE_NAME_TO_UNCATALOG.check(named);
        } catch (TextTooLongException e) {
            throw ToolFailure.argument("NAME: " + Failures.overLimit(e));
        }
        Catalog before = readCatalog();
        Node node = ShowCommand.node(before, named);
        List<Database> databases = before.databasesOn(named);
        if (given(withDatabases)) {
            if (carryOutOrPlan(Plan.toMatch(before, before.toBuilder().removeNode(named).build(), Extras.REMOVE))) {
                databases.forEach(database -> say("Uncataloged database alias " + database.alias() + "."));
                say("Uncataloged node " + named + ".");
            }
            return;
        }
        if (makeOrPlan(before, removing(before, node),
                client -> client.removeNode(named))) {
            say("Uncataloged node " + named + ".");
        }
        if (!databases.isEmpty()) {
            int left = databases.size();
            session.warn(Words.count(left, "database") + " cataloged on node " + named + " "
                    + Words.agreeing(left, "stays", "stay") + " in the database directory, but "
                    + Words.agreeing(left, "is", "are") + " not listed until a node " + named
                    + " is cataloged again (--with-databases removes " + Words.agreeing(left, "it", "them")
                    + " with the node)");
        }
    }
}
