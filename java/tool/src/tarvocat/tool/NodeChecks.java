package tarvocat.tool;

import com.orlix.tavrik.hostconnection.HostConnectionException;
import java.util.Optional;
import tarvocat.tool.CatalogTree.NodeEntry;

/** What the commands that change the node directory look up and warn of alike. */
final class NodeChecks {
    private NodeChecks() {
    }

    /**
     * Warns when the node directory kept less of a comment than was given: tarvocat stores a
     * comment whose first word fits cut to its area, without a word of its own.
     */
    static void warnIfCommentCut(Session session, String name, String comment)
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
