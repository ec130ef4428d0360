package tarvocat.tool;

import com.orlix.tavrik.hostconnection.HostConnectionException;
import java.util.ArrayList;
import java.util.List;
import java.util.Optional;
import tarvocat.tool.CatalogTree.DatabaseEntry;
import tarvocat.tool.CatalogTree.NodeEntry;
import tarvocat.tool.ChangeRun.Step;

/** The commands that change the node directory: add-node, remove-node, change-node. */
final class NodeCommands {
    private NodeCommands() {
    }

    static void add(CommandArguments arguments, Session session)
            throws ToolFailure, HostConnectionException {
        String name = arguments.positional(0);
        String host = arguments.positional(1);
        String service = arguments.positional(2);
        CatalogTree before = session.catalog().tree();
        if (arguments.flag(OptionNames.IF_MISSING) && cataloged(before, name).isPresent()) {
            session.reportLine("Node " + name + " is already cataloged; nothing changed.");
            return;
        }
        ChangeRun.single(session, before, () -> session.catalog().catalogNode(name, host, service,
                arguments.value(OptionNames.COMMENT)));
        session.reportLine("Cataloged node " + name + " on host " + host + ", service " + service + ".");
        warnIfCommentCut(session, name, arguments.value(OptionNames.COMMENT));
    }

    static void remove(CommandArguments arguments, Session session)
            throws ToolFailure, HostConnectionException {
        String name = arguments.positional(0);
        CatalogTree before = session.catalog().tree();
        Optional<NodeEntry> node = cataloged(before, name);
        List<DatabaseEntry> databases = node.map(NodeEntry::databases).orElse(List.of());
        if (arguments.flag(OptionNames.WITH_DATABASES) && node.isPresent()) {
            List<Step> steps = new ArrayList<>();
            databases.forEach(database -> steps.add(Steps.removeDatabase(database)));
            steps.add(Steps.removeNode(node.get()));
            ChangeRun.carryOut(steps, session, before, false);
            databases.forEach(database -> session.reportLine(
                    "Uncataloged database alias " + database.alias() + "."));
            session.reportLine("Uncataloged node " + name + ".");
            return;
        }
        ChangeRun.single(session, before, () -> session.catalog().uncatalogNode(name));
        session.reportLine("Uncataloged node " + name + ".");
        if (!databases.isEmpty()) {
            session.warn(Help.count(databases.size(), "database") + " cataloged on node " + name
                    + " stay in the database directory, but are not listed until a node " + name
                    + " is cataloged again (" + OptionNames.WITH_DATABASES
                    + " removes them with the node)");
        }
    }

    static void change(CommandArguments arguments, Session session)
            throws UsageException, ToolFailure, HostConnectionException {
        String name = arguments.positional(0);
        String host = arguments.value(OptionNames.HOST);
        String service = arguments.value(OptionNames.SERVICE);
        String comment = arguments.value(OptionNames.COMMENT);
        if (host == null && service == null && comment == null) {
            throw arguments.misuse("change-node needs at least one of " + OptionNames.HOST + ", "
                    + OptionNames.SERVICE + " and " + OptionNames.COMMENT);
        }
        CatalogTree before = session.catalog().tree();
        NodeEntry old = cataloged(before, name)
                .orElseThrow(() -> ToolFailure.notFound(name.isEmpty()
                        ? "the local system is not a node" : "the catalog shows no node " + name));
        NodeEntry changed = new NodeEntry(name, host == null ? old.host() : host,
                service == null ? old.service() : service,
                comment == null ? old.comment() : CatalogTree.padless(comment), old.databases());
        if (old.sameNodeAs(changed)) {
            session.reportLine("Node " + name + " already has that host, service and comment;"
                    + " nothing changed.");
            return;
        }
        Step step = Steps.changeNode(old, changed);
        if (arguments.flag(OptionNames.DRY_RUN)) {
            ChangeRun.reportDryRun(session, step);
            return;
        }
        ChangeRun.carryOut(List.of(step), session, before, false);
        session.reportLine("Changed node " + name + ": " + Steps.nodeDifferences(old, changed) + ".");
        warnIfCommentCut(session, name, comment);
    }

    /**
     * Warns when the node directory kept less of a comment than was given: tarvocat stores a
     * comment whose first word fits cut to its area, without a word of its own.
     */
    private static void warnIfCommentCut(Session session, String name, String comment)
            throws HostConnectionException {
        if (comment == null) {
            return;
        }
        String given = CatalogTree.padless(comment);
        cataloged(session.catalog().tree(), name).map(NodeEntry::comment)
                .filter(stored -> !stored.equals(given))
                .ifPresent(stored -> session.warn("the node directory keeps at most 30 bytes of a"
                        + " comment: node " + name + " has the comment \"" + stored + "\""));
    }

    /** A cataloged node of that name; never the local system, which is not one. */
    static Optional<NodeEntry> cataloged(CatalogTree tree, String name) {
        return name.isEmpty() ? Optional.empty() : tree.node(name);
    }
}
