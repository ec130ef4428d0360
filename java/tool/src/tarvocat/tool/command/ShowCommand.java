// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool.command;

import picocli.CommandLine.Model.OptionSpec;
import picocli.CommandLine.Model.PositionalParamSpec;
import tarvocat.catalog.Catalog;
import tarvocat.catalog.Database;
import tarvocat.catalog.Node;
import tarvocat.tool.core.Program;
import tarvocat.tool.core.Session;
import tarvocat.tool.core.ToolFailure;
import tarvocat.tool.format.NodeMap;
import tarvocat.tool.format.OutputFormat;

final class ShowCommand extends ToolSubcommand {
    private static final String DESCRIPTION = """
            Shows the node NODE, one field a line, and the databases cataloged on
            it; or, with --database, the database cataloged as ALIAS and the node
            it is on. The empty NODE ('') is the local system. As JSON it is the
            node's map of the getCatalog list (with --database, holding that
            database alone in "DATABASES"); as TSV the lines of list.
            """;

    private final PositionalParamSpec node = optionalArgument("NODE", "the node's name; '' for the local system",
            ValueKind.NODE.words());
    private final OptionSpec alias = option("--database", "ALIAS", "show the database cataloged as ALIAS instead",
            ValueKind.ALIAS.words());
    private final FormatOptions format = FormatOptions.ofListing(this);

    ShowCommand(Session session) {
        super(session, "show", "show one node, or one database, field by field", DESCRIPTION);
        spec.usageMessage().customSynopsis(Program.NAME + " show NODE [--format FORMAT]",
                "       " + Program.NAME + " show --database ALIAS [--format FORMAT]");
    }

    @Override
    void run() throws Exception {
        if ((value(node) == null) == (value(alias) == null)) {
            throw misuse("show needs either NODE or --database ALIAS");
        }
        OutputFormat chosen = format.chosen();
        session.warnIfCatalogFolderMissing();
        Catalog catalog = session.read();
        if (value(node) != null) {
            session.report(chosen.node(nodeOrLocalSystem(catalog, value(node))));
            return;
        }
        Database database = database(catalog, value(alias));
        session.report(chosen.database(nodeOrLocalSystem(catalog, database.node()), database));
    }

    /** The map of the node of a name, with its databases; the empty name the local system's. */
    static NodeMap nodeOrLocalSystem(Catalog catalog, String name) throws ToolFailure {
        return name.isEmpty() ? NodeMap.localSystem(catalog) : NodeMap.of(catalog, node(catalog, name));
    }

    /** The node of a name, which the catalog must show. */
    static Node node(Catalog catalog, String name) throws ToolFailure {
        if (name.isEmpty()) {
            throw ToolFailure.notFound("the local system is not a node");
        }
        return catalog.node(name).orElseThrow(() -> ToolFailure.notFound("the catalog shows no node " + name));
    }

    /** The database of an alias, which the catalog must show. */
    static Database database(Catalog catalog, String alias) throws ToolFailure {
        return catalog.database(alias).orElseThrow(() -> ToolFailure.notFound(
                "the catalog shows no database alias " + alias));
    }
}
