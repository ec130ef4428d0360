// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool.command;

import java.util.List;
import picocli.CommandLine.Model.OptionSpec;
import tarvocat.catalog.Catalog;
import tarvocat.tool.core.Session;
import tarvocat.tool.format.OutputFormat;

final class ListCommand extends ToolSubcommand {
    private static final String DESCRIPTION = """
            Shows the catalog: the local system first, then every cataloged node
            with its host, service and comment, and under each the databases
            cataloged on it. As JSON it is the very list of maps that getCatalog
            returned, with its keys as they are ("NODE NAME", "DATABASES",
            "DATABASE ALIAS", ...); as TSV one line per node ("node", name, host,
            service, comment) followed by one per database of it ("database",
            node, name, alias, path, comment), tabs, line breaks and backslashes
            written as \\t, \\n and \\\\.

            A database cataloged on a node that the node directory does not hold
            is shown nowhere: getCatalog leaves it out.
            """;

    private final FormatOptions format = FormatOptions.ofListing(this);
    private final OptionSpec node = option("--node", "NODE", "show only the node NODE and its databases",
            ValueKind.NODE.words());

    ListCommand(Session session) {
        super(session, "list", "show the catalog, or one node of it", DESCRIPTION);
    }

    @Override
    void run() throws Exception {
        OutputFormat chosen = format.chosen();
        session.warnIfCatalogFolderMissing();
        Catalog catalog = session.read();
        String named = value(node);
        session.report(named == null ? chosen.catalog(catalog)
                : chosen.nodes(List.of(ShowCommand.nodeOrLocalSystem(catalog, named))));
    }
}
