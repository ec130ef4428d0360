package tarvocat.tool.command;

import com.orlix.tavrik.hostconnection.HostConnectionException;
import tarvocat.catalog.Node;
import tarvocat.tool.core.CatalogCalls;
import tarvocat.tool.core.Session;

/** What the commands that change the node directory look up and warn of alike. */
public final class NodeChecks {
    private NodeChecks() {
    }

    /**
     * Warns when the node directory kept less of a comment than was given: tarvocat stores a
     * comment whose first word fits cut to its area, without a word of its own.
     */
    public static void warnIfCommentCut(Session session, String name, String comment)
            throws HostConnectionException {
        if (comment == null) {
            return;
        }
        String given = CatalogCalls.padless(comment);
        session.catalog().read().node(name).map(Node::comment)
                .filter(stored -> !stored.equals(given))
                .ifPresent(stored -> session.warn("the node directory keeps at most 30 bytes of a"
                        + " comment: node " + name + " has the comment \"" + stored + "\""));
    }
}
