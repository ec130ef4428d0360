// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool.command;

import picocli.CommandLine.Model.PositionalParamSpec;
import tarvocat.catalog.Catalog;
import tarvocat.tool.core.Session;
import tarvocat.tool.core.Words;
import tarvocat.tool.format.ExportFile;
import tarvocat.tool.format.NodeMap;

final class ExportCommand extends ToolSubcommand {
    private static final String DESCRIPTION = """
            Writes the catalog to FILE (or to standard output without FILE, or
            for '-'): a JSON object with "format": "tarvocat-catalog", "version":
            1 and "catalog", the list that list --json prints. The file is written
            whole or not at all. The same catalog gives the same bytes.

            A database cataloged on a node that the node directory does not hold
            cannot be exported: getCatalog does not show it.
            """;

    private final PositionalParamSpec file = optionalArgument("FILE", "the file; - or none for standard output",
            ValueKind.FILE.words());

    ExportCommand(Session session) {
        super(session, "export", "write the catalog to a file, as JSON", DESCRIPTION);
    }

    @Override
    void run() throws Exception {
        String named = value(file);
        session.warnIfCatalogFolderMissing();
        Catalog catalog = session.read();
        if (named == null || named.equals(ExportFile.STANDARD_STREAM)) {
            session.report(ExportFile.output(NodeMap.listOf(catalog)));
            return;
        }
        ExportFile.write(named, ExportFile.text(NodeMap.listOf(catalog)));
        session.reportLine("Exported " + Words.count(catalog.nodes().size(), "node") + " and "
                + Words.count(catalog.databases().size(), "database") + " to " + named + ".");
    }
}
