// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool.command;

import java.util.Map;
import picocli.CommandLine.Model.OptionSpec;
import picocli.CommandLine.Model.PositionalParamSpec;
import tarvocat.catalog.Catalog;
import tarvocat.catalog.Field;
import tarvocat.catalog.Node;
import tarvocat.tool.core.Session;

final class AddNodeCommand extends ChangingCommand {
    private static final String DESCRIPTION = """
            Catalogs the TCP/IP node NAME (at most 8 bytes), a database server
            that the client reaches on HOST (at most 255 bytes) at SERVICE, a port
            number or service name (at most 14 bytes). Each counts whole but for
            trailing blanks, and a longer one is refused. A comment counts up to
            its first blank; a longer one is stored cut to its first 30 bytes.
            A blank in NAME, HOST or SERVICE, and a character outside the Basic
            Multilingual Plane in any text, are refused.
            """;

    private final PositionalParamSpec name = argument("NAME", "the node's name", ValueKind.TEXT.words());
    private final PositionalParamSpec host = argument("HOST", "the host name or address of the server",
            ValueKind.TEXT.words());
    private final PositionalParamSpec service = argument("SERVICE", "the port number or service name",
            ValueKind.TEXT.words());
    private final OptionSpec comment = option("--comment", "TEXT", "the node's comment, at most 30 bytes");
    private final OptionSpec ifMissing = flag("--if-missing",
            "succeed without a change when a node NAME is already cataloged");

    AddNodeCommand(Session session) {
        super(session, "add-node", "catalog a TCP/IP node", DESCRIPTION);
        resultOptions();
    }

    @Override
    void change() throws Exception {
        Node entry = node(Node.builder().name(TextRules.checked("NAME", Field.NAME, value(name)))
                .host(TextRules.checked("HOST", Field.HOST, value(host)))
                .service(TextRules.checked("SERVICE", Field.SERVICE, value(service)))
                .comment(or(TextRules.checked("--comment", Field.COMMENT, value(comment)), "")),
                Map.of(Field.NAME, "NAME", Field.HOST, "HOST", Field.SERVICE, "SERVICE", Field.COMMENT, "--comment"));
        Catalog before = readCatalog();
        boolean there = before.node(entry.name()).isPresent();
        if (given(ifMissing) && there) {
            say("Node " + entry.name() + " is already cataloged; nothing changed.");
            return;
        }
        warnIfAlreadyThere(there, "node " + entry.name());
        if (makeOrPlan(before, adding(before, entry),
                client -> client.add(entry))) {
            say("Cataloged node " + entry.name() + " on host " + entry.host() + ", service " + entry.service() + ".");
        }
        warnIfCommentCut(entry.name(), value(comment));
    }
}
