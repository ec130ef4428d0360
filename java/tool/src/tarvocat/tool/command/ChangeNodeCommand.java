// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool.command;

import java.util.Map;
import picocli.CommandLine.Model.OptionSpec;
import picocli.CommandLine.Model.PositionalParamSpec;
import tarvocat.catalog.Catalog;
import tarvocat.catalog.Field;
import tarvocat.catalog.Node;
import tarvocat.catalog.Plan;
import tarvocat.tool.core.Printable;
import tarvocat.tool.core.Session;

final class ChangeNodeCommand extends ChangingCommand {
    private static final String DESCRIPTION = """
            Changes the node NAME: uncatalogs it and catalogs it again under the
            same name with the new values and the old ones of what is not given,
            so that its databases stay with it. If cataloging it again fails, the
            old node is cataloged again and the tool says so, or, should that fail
            too, that the node is missing.

            What the listing does not show of the node, its protocol, is not
            kept: the node is cataloged again with the client's default, TCP/IP,
            and the tool warns so. A blank in HOST or SERVICE, and a character
            outside the Basic Multilingual Plane in any text, are refused.
            """;

    private final PositionalParamSpec name = argument("NAME", "the node's name", ValueKind.NODE.words());
    private final OptionSpec host = option("--host", "HOST", "the new host");
    private final OptionSpec service = option("--service", "SERVICE", "the new service");
    private final OptionSpec comment = option("--comment", "TEXT", "the new comment ('' for none)");

    ChangeNodeCommand(Session session) {
        super(session, "change-node", "change a node's host, service or comment", DESCRIPTION);
        resultOptions();
    }

    @Override
    void change() throws Exception {
        if (value(host) == null && value(service) == null && value(comment) == null) {
            throw misuse("change-node needs at least one of --host, --service and --comment");
        }
        String named = TextRules.inThePlane("NAME", value(name));
        Catalog before = readCatalog();
        Node old = ShowCommand.node(before, named);
        String newComment = TextRules.checked("--comment", Field.COMMENT, value(comment));
        Node changed = node(Node.builder().name(named)
                .host(or(TextRules.checked("--host", Field.HOST, value(host)), old.host()))
                .service(or(TextRules.checked("--service", Field.SERVICE, value(service)), old.service()))
                .comment(newComment == null ? old.comment() : Printable.padless(newComment)),
                Map.of(Field.HOST, "--host", Field.SERVICE, "--service", Field.COMMENT, "--comment",
                        Field.NAME, "NAME"));
        Plan plan = Plan.toChange(before, changed);
        if (plan.steps().isEmpty()) {
            say("Node " + named + " already has that host, service and comment; nothing changed.");
            return;
        }
        TextRules.keptInThePlane("the host of node " + named, "--host", value(host) == null ? old.host() : null);
        TextRules.keptInThePlane("the service of node " + named, "--service",
                value(service) == null ? old.service() : null);
        TextRules.keptInThePlane("the comment of node " + named, "--comment",
                newComment == null ? old.comment() : null);
        if (carryOutOrPlan(plan)) {
            say("Changed node " + named + ": " + changes(plan) + ".");
        }
        warnIfCommentCut(named, value(comment));
    }
}
