// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static tarvocat.tool.ToolRun.succeeds;

import com.orlix.tavrik.hostconnection.UtilityCollection;
import java.nio.file.Files;
import java.util.ArrayList;
import java.util.List;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.extension.RegisterExtension;
import tarvocat.testing.FreshCatalog;
import tarvocat.tool.core.ExitCode;
import vemo.standin.StandinControl;

/**
 * The commands that change entries in place or that could lose one from view:
 * change-node, change-database and remove-node. Each change that fails
 * half-way puts back what was there.
 */
class ChangeTest {
    private static final String PROGRAM = "tarvocat-catalog: ";
    private static final String CLIENT_FAILED = " failed with the error code -1051, as the test"
            + " controls asked.";
    private static final String NODE_RESET = PROGRAM + "warning: node %s was cataloged again: its"
            + " protocol, which the listing does not show, is now the client's default, TCP/IP";
    private static final String DATABASE_RESET = PROGRAM + "warning: database alias %s was"
            + " cataloged again: its authentication and principal, which the listing does not"
            + " show, are now the client's defaults";

    private static final String NODE_NOT_CATALOGED = "the client refused to catalog the node, or failed (reason code 129)";
    private static final String NODE_NOT_UNCATALOGED = "the client refused to uncatalog the node, or failed"
            + " (reason code 130)";

    /** The last line after an undo that cataloged entries again. */
    private static final String SAME_ENTRIES = "the catalog holds the same entries as before, but not exactly as they"
            + " were: ";
    /** DA1, cataloged again by an undo, stands behind DA2 among the databases of node A. */
    private static final String DA1_AGAIN_AND_LAST = "database alias DA1 was cataloged again, with the client's"
            + " default authentication and principal; database alias DA1 is in another place in the database"
            + " directory";

    /** The header before the entries of a directory file of the stand-in. */
    private static final int DIRECTORY_HEADER = 32;

    @RegisterExtension
    final FreshCatalog freshCatalog = new FreshCatalog();

    /** Node A with two databases, node B with none, one local database. */
    @BeforeEach
    void catalog() throws Exception {
        UtilityCollection.catalogTCPIPNode("A", "node  a", "a.example", "1");
        UtilityCollection.catalogTCPIPNode("B", null, "b.example", "2");
        UtilityCollection.catalogDatabase("DA1", "DA1", "A", "/a1", "first on a");
        UtilityCollection.catalogDatabase("DA2", "DA2", "A", null, null);
        UtilityCollection.catalogDatabase("LOC", "LOC", null, "/l", "local one");
    }

    // ---- change-node ---------------------------------------------------------------

    @Test
    void changeNodeKeepsItsNameAndItsDatabases() throws Exception {
        assertEquals("Changed node A: host \"a.example\" -> \"new.example\", comment \"node  a\""
                        + " -> \"\".\n",
                ToolRun.succeedsWarning(List.of(NODE_RESET.formatted("A")), "change-node", "A",
                        "--host", "new.example", "--comment", ""));
        assertEquals("node\tA\tnew.example\t1\t\n"
                        + "database\tA\tDA1\tDA1\t/a1\tfirst on a\n"
                        + "database\tA\tDA2\tDA2\t\t\n",
                succeeds("show", "A", "--format", "tsv"));
        assertEquals("Node A already has that host, service and comment; nothing changed.\n",
                succeeds("change-node", "A", "--service", "1"));
    }

    @Test
    void changeNodeOfANodeThatIsNotThereIsNotFound() {
        ToolRun.of("change-node", "NOPE", "--host", "h")
                .assertFailure(ExitCode.NOT_FOUND, PROGRAM + "the catalog shows no node NOPE");
        ToolRun.of("change-node", "", "--host", "h")
                .assertFailure(ExitCode.NOT_FOUND, PROGRAM + "the local system is not a node");
    }

    @Test
    void changeNodeThatCannotCatalogTheNewNodePutsTheOldOneBack() throws Exception {
        String before = vemocat();
        StandinControl.failNext("clientCatalogNode", -1051);

        ToolRun.of("change-node", "A", "--host", "new.example").assertFailure(ExitCode.CLIENT,
                PROGRAM + "Could not catalog node A: " + NODE_NOT_CATALOGED + ": [E-9001] clientCatalogNode"
                        + CLIENT_FAILED,
                PROGRAM + "undone: uncatalog node A",
                NODE_RESET.formatted("A"),
                PROGRAM + SAME_ENTRIES + "node A was cataloged again, with the client's default protocol; node A"
                        + " is in another place in the node directory");
        assertEquals(sortedLines(before), sortedLines(vemocat()));
    }

    @Test
    void changeNodeToATextTarvocatRefusesIsAnArgumentErrorBeforeAnyChange() throws Exception {
        String before = vemocat();
        ToolRun.of("change-node", "A", "--service", "fifteen-bytes-x").assertFailure(
                ExitCode.ARGUMENT,
                PROGRAM + "argument error: --service: a node's service may have at most 14 bytes, and this one"
                        + " has 15");
        assertEquals(before, vemocat(), "the node was not uncataloged, so it keeps its place");
    }

    @Test
    void changeNodeThatCannotPutTheOldOneBackSaysWhatIsMissing() {
        StandinControl.failAlways("clientCatalogNode", -1051);

        ToolRun.of("change-node", "B", "--host", "new.example").assertFailure(ExitCode.CLIENT,
                PROGRAM + "Could not catalog node B: " + NODE_NOT_CATALOGED + ": [E-9001] clientCatalogNode"
                        + CLIENT_FAILED,
                PROGRAM + "could not undo \"uncatalog node B\" (catalog node B on host b.example,"
                        + " service 2): Could not catalog node B: " + NODE_NOT_CATALOGED + ": [E-9001]"
                        + " clientCatalogNode" + CLIENT_FAILED,
                PROGRAM + "the catalog is not as it was before: node B is missing");
    }

    @Test
    void changeNodeWhoseFirstStepFailsChangedNothingAndSaysNoMore() {
        StandinControl.failNext("clientUncatalogNode", -1051);
        ToolRun.of("change-node", "A", "--host", "h").assertFailure(ExitCode.CLIENT,
                PROGRAM + "Could not uncatalog node A: " + NODE_NOT_UNCATALOGED + ": [E-9001]"
                        + " clientUncatalogNode" + CLIENT_FAILED);
    }

    // ---- change-database -----------------------------------------------------------

    @Test
    void changeDatabaseMovesItAndChangesItsTexts() throws Exception {
        assertEquals("Changed database alias DA1: node \"A\" -> \"(local)\", path \"/a1\" -> \"/x\".\n",
                ToolRun.succeedsWarning(List.of(DATABASE_RESET.formatted("DA1")),
                        "change-database", "DA1", "--local", "--path", "/x"));
        assertEquals("Changed database alias LOC: database \"LOC\" -> \"OTHER\", node \"(local)\""
                        + " -> \"B\", comment \"local one\" -> \"now on b\".\n",
                ToolRun.succeedsWarning(List.of(DATABASE_RESET.formatted("LOC")),
                        "change-database", "LOC", "--name", "OTHER", "--node", "B", "--comment",
                        "now on b   "));
        assertEquals("node\t\tlocalhost\t\tLocal system\n"
                        + "database\t\tDA1\tDA1\t/x\tfirst on a\n",
                succeeds("show", "", "--format", "tsv"));
        assertEquals("database\tB\tOTHER\tLOC\t/l\tnow on b\n",
                succeeds("show", "--database", "LOC", "--format", "tsv").lines().skip(1)
                        .map(line -> line + "\n").findFirst().orElse(""));
        assertEquals("Database alias LOC already has that name, node, path and comment;"
                + " nothing changed.\n", succeeds("change-database", "LOC", "--node", "B"));
    }

    @Test
    void changeDatabaseThatCannotCatalogTheNewEntryPutsTheOldOneBack() throws Exception {
        String before = vemocat();
        ToolRun.of("change-database", "DA1", "--path", "/much/too/long/a/path").assertFailure(
                ExitCode.CLIENT,
                PROGRAM + "Could not catalog database DA1 on node A: the client refused to catalog the database,"
                        + " or failed (reason code 131): [E-1023] The path \"/much/too/long/a/path\" is not valid: a path has at"
                        + " most 12 bytes, no blanks and no control characters.",
                PROGRAM + "undone: uncatalog database alias DA1",
                DATABASE_RESET.formatted("DA1"),
                PROGRAM + SAME_ENTRIES + DA1_AGAIN_AND_LAST);
        assertEquals(sortedLines(before), sortedLines(vemocat()));
    }

    @Test
    void changeDatabaseOfAnAliasThatIsNotShownIsNotFound() {
        ToolRun.of("change-database", "NOPE", "--path", "/p")
                .assertFailure(ExitCode.NOT_FOUND, PROGRAM + "the catalog shows no database alias NOPE");
    }

    @Test
    void changeDatabaseWhoseUncatalogLandsButReportsAFailurePutsItBack() throws Exception {
        String before = vemocat();
        StandinControl.landThenFail("clientUncatalogDatabase", -1051, 1);

        ToolRun.of("change-database", "DA1", "--comment", "x").assertFailure(ExitCode.CLIENT,
                PROGRAM + "Could not uncatalog database DA1: the client refused to uncatalog the database, or"
                        + " failed (reason code 132): [E-9001] clientUncatalogDatabase" + CLIENT_FAILED,
                PROGRAM + "the client reported a failure, but the catalog shows the change made:"
                        + " uncatalog database alias DA1",
                PROGRAM + "undone: uncatalog database alias DA1",
                DATABASE_RESET.formatted("DA1"),
                PROGRAM + SAME_ENTRIES + DA1_AGAIN_AND_LAST);
        assertEquals(sortedLines(before), sortedLines(vemocat()));
    }

    // ---- What the listing does not show ------------------------------------------------

    @Test
    void changeDatabaseWarnsThatTheAuthenticationIsNowTheClientsDefault() throws Exception {
        byte[] entry = StandinControl.databaseEntry("AUTH", "AUTHDB", null, "A", "before");
        entry[StandinControl.DATABASE_AUTHENTICATION_OFFSET] = 4;
        StandinControl.layDownDatabaseEntries(entry);

        ToolRun dryRun = ToolRun.of("change-database", "AUTH", "--comment", "x", "--dry-run");
        assertEquals(ExitCode.SUCCESS.code(), dryRun.status(), dryRun.toString());
        assertEquals("Plan: change database AUTH: comment \"before\" -> \"x\":\n"
                + "  1. uncatalog database alias AUTH\n"
                + "  2. catalog database AUTHDB as AUTH on node A, comment \"x\"\n"
                + "Dry run: nothing was changed.\n", dryRun.out());
        assertEquals(PROGRAM + "warning: database alias AUTH is to be cataloged again: its"
                + " authentication and principal, which the listing does not show, will be the"
                + " client's defaults\n", dryRun.err());
        assertEquals(List.of(4), authentications());

        assertEquals("Changed database alias AUTH: comment \"before\" -> \"x\".\n",
                ToolRun.succeedsWarning(List.of(DATABASE_RESET.formatted("AUTH")),
                        "change-database", "AUTH", "--comment", "x"));
        assertEquals(List.of(255), authentications());
    }

    @Test
    void changeNodeWarnsThatTheProtocolIsNowTheClientsDefault() throws Exception {
        byte[] entry = StandinControl.nodeEntry("OTHER", "before", "o.example", "41000");
        entry[StandinControl.NODE_PROTOCOL_OFFSET] = 1;
        StandinControl.layDownNodeEntries(entry);

        assertEquals("Changed node OTHER: comment \"before\" -> \"x\".\n",
                ToolRun.succeedsWarning(List.of(NODE_RESET.formatted("OTHER")), "change-node",
                        "OTHER", "--comment", "x"));
        assertEquals(List.of(3), protocols());
    }

    @Test
    void changeNodeDryRunShowsThePlanAndTheWarningAndChangesNothing() throws Exception {
        String before = vemocat();
        ToolRun run = ToolRun.of("change-node", "B", "--dry-run", "--service", "7");
        assertEquals(ExitCode.SUCCESS.code(), run.status(), run.toString());
        assertEquals("Plan: change node B: service \"2\" -> \"7\":\n"
                + "  1. uncatalog node B\n"
                + "  2. catalog node B on host b.example, service 7\n"
                + "Dry run: nothing was changed.\n", run.out());
        assertEquals(PROGRAM + "warning: node B is to be cataloged again: its protocol, which the"
                + " listing does not show, will be the client's default, TCP/IP\n", run.err());
        assertEquals(before, vemocat());
    }

    // ---- Nothing vanishes silently ---------------------------------------------------

    @Test
    void aNodeCommentStoredCutIsWarnedOf() throws Exception {
        String comment = "x  " + "\u00fc".repeat(15);
        String stored = "x  " + "\u00fc".repeat(13);
        String warning = PROGRAM + "warning: the node directory keeps at most 30 bytes of a comment:"
                + " node %s has the comment \"" + stored + "\"\n";
        ToolRun added = ToolRun.of("add-node", "N", "h", "s", "--comment", comment);
        assertEquals(ExitCode.SUCCESS.code(), added.status(), added.toString());
        assertEquals(warning.formatted("N"), added.err());
        ToolRun changed = ToolRun.of("change-node", "B", "--comment", comment);
        assertEquals(ExitCode.SUCCESS.code(), changed.status(), changed.toString());
        assertEquals(NODE_RESET.formatted("B") + "\n" + warning.formatted("B"), changed.err());
        assertEquals("", ToolRun.of("add-node", "M", "h", "s", "--comment", stored + "  ").err());
    }

    @Test
    void removeNodeWarnsOfTheDatabasesItLeavesUnlisted() throws Exception {
        ToolRun run = ToolRun.of("remove-node", "A");
        assertEquals(ExitCode.SUCCESS.code(), run.status(), run.toString());
        assertEquals("Uncataloged node A.\n", run.out());
        assertEquals(PROGRAM + "warning: 2 databases cataloged on node A stay in the database"
                + " directory, but are not listed until a node A is cataloged again"
                + " (--with-databases removes them with the node)\n", run.err());
        UtilityCollection.catalogDatabase("DB1", "DB1", "B", null, null);
        ToolRun one = ToolRun.of("remove-node", "B");
        assertEquals(PROGRAM + "warning: 1 database cataloged on node B stays in the database directory, but is"
                + " not listed until a node B is cataloged again (--with-databases removes it with the node)\n",
                one.err(), "counts agree with their nouns");
    }

    @Test
    void removeNodeWithDatabasesUncatalogsThemFirst() throws Exception {
        assertEquals("Uncataloged database alias DA1.\nUncataloged database alias DA2.\n"
                + "Uncataloged node A.\n", succeeds("remove-node", "A", "--with-databases"));
        assertEquals(List.of("node\tB\tb.example\t2\t", "database\tLOC\tLOC\t\tlocal\t/l\tlocal one"),
                vemocat().lines().toList());
    }

    @Test
    void removeNodeWithDatabasesThatFailsPutsBackTheDatabasesItRemoved() throws Exception {
        String before = vemocat();
        StandinControl.failNext("clientUncatalogNode", -1051);

        ToolRun.of("remove-node", "A", "--with-databases").assertFailure(ExitCode.CLIENT,
                PROGRAM + "Could not uncatalog node A: " + NODE_NOT_UNCATALOGED + ": [E-9001]"
                        + " clientUncatalogNode" + CLIENT_FAILED,
                PROGRAM + "undone: uncatalog database alias DA2",
                DATABASE_RESET.formatted("DA2"),
                PROGRAM + "undone: uncatalog database alias DA1",
                DATABASE_RESET.formatted("DA1"),
                PROGRAM + SAME_ENTRIES + "database alias DA2 was cataloged again, with the client's default"
                        + " authentication and principal; " + DA1_AGAIN_AND_LAST);
        assertEquals(sortedLines(before), sortedLines(vemocat()));
    }

    // ---- Helpers ----------------------------------------------------------------------

    /** The authentication of each entry of the database directory file, in its order. */
    private List<Integer> authentications() throws Exception {
        return clientField("databases.vcd", StandinControl.DATABASE_ENTRY_SIZE,
                StandinControl.DATABASE_AUTHENTICATION_OFFSET, 2);
    }

    /** The protocol of each entry of the node directory file, in its order. */
    private List<Integer> protocols() throws Exception {
        return clientField("nodes.vcd", StandinControl.NODE_ENTRY_SIZE,
                StandinControl.NODE_PROTOCOL_OFFSET, 1);
    }

    /** A number of one or two bytes (little-endian) at an offset of each entry of a directory file. */
    private List<Integer> clientField(String file, int entrySize, int offset, int width)
            throws Exception {
        byte[] bytes = Files.readAllBytes(freshCatalog.folder().resolve(file));
        List<Integer> found = new ArrayList<>();
        for (int at = DIRECTORY_HEADER + offset; at < bytes.length; at += entrySize) {
            found.add((bytes[at] & 0xFF) | (width == 2 ? (bytes[at + 1] & 0xFF) << 8 : 0));
        }
        return found;
    }

    /** The catalog folder as the stand-in's own tool lists it. */
    private String vemocat() {
        Processes.Finished run = Processes.vemocat(freshCatalog.folder(), "list", "--tsv").finish();
        assertEquals(0, run.status(), run.toString());
        return run.out();
    }

    /** A change puts an entry back at the end of its directory; its content is what counts here. */
    private static List<String> sortedLines(String text) {
        return text.lines().sorted().toList();
    }
}
