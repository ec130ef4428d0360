// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool;

import static org.junit.jupiter.api.Assertions.assertAll;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static tarvocat.tool.ToolRun.succeeds;

import com.orlix.tavrik.hostconnection.UtilityCollection;
import java.io.RandomAccessFile;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.Map;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.extension.RegisterExtension;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;
import tarvocat.catalog.Catalog;
import tarvocat.catalog.Database;
import tarvocat.catalog.LocalSystem;
import tarvocat.catalog.Node;
import tarvocat.testing.FreshCatalog;
import tarvocat.tool.core.ExitCode;
import tarvocat.tool.format.ExportFile;
import tarvocat.tool.format.NodeMap;
import vemo.standin.StandinControl;

/**
 * export and apply in this virtual machine: the file, the plan and its steps,
 * --dry-run and --prune, a failure at each step of a plan undone so that the
 * catalog holds every entry as before, and files that are no export.
 */
class ApplyTest {
    private static final String PROGRAM = "tarvocat-catalog: ";
    private static final String WARNING = PROGRAM + "warning: ";
    private static final String FAILED_AS_ASKED = " failed with the error code -1051, as the test"
            + " controls asked.";

    @RegisterExtension
    final FreshCatalog freshCatalog = new FreshCatalog();

    @Test
    void exportsTheListOfGetCatalogInsideItsFormatAndVersion() throws Exception {
        UtilityCollection.catalogTCPIPNode("N", "c", "h", "1");
        String list = succeeds("list", "--json");

        String export = succeeds("export");
        assertEquals("{\n  \"format\": \"tarvocat-catalog\",\n  \"version\": 1,\n  \"catalog\": "
                + list.indent(2).strip() + "\n}\n", export);
        assertEquals(export, succeeds("export", "-"));

        Path file = freshCatalog.folder().resolve("out.json");
        assertEquals("Exported 1 node and 0 databases to " + file + ".\n",
                succeeds("export", file.toString()));
        assertEquals(export, Files.readString(file));
        assertTrue(files(freshCatalog.folder()).stream().noneMatch(name -> name.contains(".tmp")),
                "the export's temporary file is gone");
    }

    @Test
    void appliesAFileStepByStepAndThenMatchesIt() throws Exception {
        UtilityCollection.catalogTCPIPNode("KEEP", null, "k.example", "1");
        UtilityCollection.catalogTCPIPNode("MOVE", "old", "m.example", "2");
        UtilityCollection.catalogTCPIPNode("EXTRA", null, "x.example", "3");
        UtilityCollection.catalogDatabase("D1", "D1", "KEEP", null, null);
        UtilityCollection.catalogDatabase("D2", "D2", "MOVE", "/p", null);
        UtilityCollection.catalogDatabase("D3", "D3", "EXTRA", null, null);
        String file = exportFile(
                local(database("L", "L1", "/l", "local  one ")),
                node("KEEP", "k.example", "1", "", database("D1", "D1", "", "")),
                node("MOVE", "m2.example", "2", "new", database("D2X", "D2", "", "")),
                node("NEW", "n.example", "4", "fresh"));

        String plan = String.join("\n",
                "  1. change node MOVE: host \"m.example\" -> \"m2.example\", comment \"old\" -> \"new\"",
                "  2. add node NEW: host n.example, service 4, comment \"fresh\"",
                "  3. add database L1: database L on the local system, path \"/l\", comment \"local  one\"",
                "  4. change database D2: database \"D2\" -> \"D2X\", path \"/p\" -> \"\"",
                "");
        assertEquals("Plan: 4 steps to make the catalog match " + file + ":\n" + plan
                + "1 node and 1 database of the catalog are not in " + file
                + "; they stay (--prune removes them).\nDry run: nothing was changed.\n",
                ToolRun.succeedsWarning(List.of(
                        WARNING + "node MOVE is to be cataloged again: its protocol, which the"
                                + " listing does not show, will be the client's default, TCP/IP",
                        WARNING + "database alias D2 is to be cataloged again: its authentication"
                                + " and principal, which the listing does not show, will be the"
                                + " client's defaults"), "apply", file, "--dry-run"));
        assertEquals(4, UtilityCollection.getCatalog().size(), "a dry run changes nothing");

        assertEquals("Plan: 6 steps to make the catalog match " + file + ":\n" + plan
                + "  5. remove database D3: database D3 on node EXTRA\n"
                + "  6. remove node EXTRA: host x.example, service 3\n"
                + "Done: the catalog matches " + file + ".\n", ToolRun.succeedsWarning(List.of(
                        PROGRAM + B_RESET.replace("node B", "node MOVE"),
                        PROGRAM + DA_RESET.replace("alias DA", "alias D2")),
                        "apply", file, "--prune"));
        assertEquals("The catalog already matches " + file + ": nothing to do.\n",
                succeeds("apply", file, "--prune"));
        assertEquals(List.of("node\tKEEP\tk.example\t1\t",
                        "node\tMOVE\tm2.example\t2\tnew",
                        "node\tNEW\tn.example\t4\tfresh",
                        "database\tD1\tD1\tKEEP\tremote\t\t",
                        "database\tL1\tL\t\tlocal\t/l\tlocal  one",
                        "database\tD2\tD2X\tMOVE\tremote\t\t"),
                vemocat().lines().toList());
    }

    @Test
    void readsTheFileFromStandardInputAndSaysWhenTheLocalSystemCannotBeApplied() {
        String export = succeeds("export").replace("\"Local system\"", "\"Not applied\"");
        ToolRun run = ToolRun.withInput(export, "apply", "-");
        assertEquals(ExitCode.SUCCESS.code(), run.status(), run.toString());
        assertEquals("The catalog already matches standard input: nothing to do.\n", run.out());
        assertEquals(PROGRAM + "warning: the first entry of the file stands for the local system,"
                + " which is not a node: its host name, service and comment are not applied\n",
                run.err());
    }

    // ---- The plan for a program ---------------------------------------------------------

    @Test
    void aDryRunGivesThePlanInTheResultObjectThatJqReadsAndNoStepWhenNothingWouldChange()
            throws Exception {
        UtilityCollection.catalogTCPIPNode("MOVE", "old", "m.example", "2");
        UtilityCollection.catalogTCPIPNode("EXTRA", null, "x.example", "3");
        UtilityCollection.catalogDatabase("D2", "D2", "MOVE", null, null);
        String file = exportFile(local(database("L", "L1", "/l", "")),
                node("MOVE", "m.example", "2", "new", database("D2", "D2", "", "")));

        String result = ToolRun.succeedsWarning(List.of(WARNING + "node MOVE is to be cataloged"
                + " again: its protocol, which the listing does not show, will be the client's"
                + " default, TCP/IP"), "apply", file, "--dry-run", "--prune", "--format", "json");
        assertEquals(result, ToolRun.succeedsWarning(List.of(WARNING + "node MOVE is to be"
                + " cataloged again: its protocol, which the listing does not show, will be the"
                + " client's default, TCP/IP"), "apply", file, "--dry-run", "--prune", "--json"));
        Processes.Finished read = Processes.systemProgram("jq", "-r", "select(.command == \"apply\""
                + " and .dry_run and .changed == false and .failure == null) | .steps[] | [.step, .kind,"
                + " .entry, .name // .alias, .before.COMMENT // \"-\", .after.COMMENT // \"-\","
                + " .after[\"NODE NAME\"] // \"-\"] | @tsv").input(result).finish();
        assertEquals(0, read.status(), read.toString());
        assertEquals(List.of("1\tchange\tnode\tMOVE\told\tnew\tMOVE",
                        "2\tadd\tdatabase\tL1\t-\t\t",
                        "3\tremove\tnode\tEXTRA\t\t-\t-"),
                read.out().lines().toList());
        assertEquals(3, UtilityCollection.getCatalog().size(), "a dry run changes nothing");

        assertEquals(ExitCode.SUCCESS.code(), ToolRun.of("apply", file, "--prune").status());
        Processes.Finished nothing = Processes.systemProgram("jq", "-e", ".steps == [] and .warnings == []")
                .input(succeeds("apply", file, "--dry-run", "--prune", "--format", "json")).finish();
        assertEquals("true\n", nothing.out(), nothing.toString());
    }

    @Test
    void thePlanIsTextOrJsonAndNeverTsv() {
        ToolRun.of("apply", "f.json", "--dry-run", "--format", "tsv").assertFailure(
                ExitCode.USAGE, PROGRAM + "usage error: unknown format 'tsv': it is one of table, json"
                        + " (see tarvocat-catalog apply --help)");
    }

    /**
     * On a terminal (a pseudo-terminal of script(1)) apply shows how far it has come on one
     * line of standard error that it writes over, and takes it away before its last line;
     * elsewhere (every other test) standard error holds nothing of it.
     */
    @Test
    void onATerminalApplyShowsItsProgressOnOneLineWrittenOver() throws Exception {
        List<NodeMap> nodes = new ArrayList<>(List.of(local()));
        for (int i = 0; i < 12; i++) {
            nodes.add(node("N" + i, "h.example", "1", ""));
        }
        Path path = freshCatalog.folder().resolve("twelve.json");
        Files.writeString(path, export(nodes));
        String file = path.toString();
        // script starts the launcher, so it keeps a sanitizer build's runtime for it.
        Processes.Finished run = Processes.program("script", "-qec",
                "'" + Processes.LAUNCHER + "' apply '" + file + "'", "/dev/null")
                .environment("JAVA_HOME", Processes.JAVA_HOME)
                .environment("VEMO_CATALOG_DIR", freshCatalog.folder().toString()).finish();

        assertEquals(0, run.status(), run.toString());
        String shown = run.out();
        assertTrue(shown.contains("\rtarvocat-catalog: step 1 of 12"), shown);
        int line = shown.lastIndexOf("\rtarvocat-catalog: step ");
        assertTrue(shown.indexOf("\rDone: the catalog matches " + file + ".", line) > line, shown);
        assertEquals(13, UtilityCollection.getCatalog().size());
    }

    // ---- Undo ---------------------------------------------------------------------------

    private static final String ADD_C = "add node C: host c.example, service 3";
    private static final String CHANGE_B = "change node B: host \"b.example\" -> \"b2.example\"";
    private static final String REMOVE_DA = "remove database DA: database DA on node A, comment"
            + " \"on a\"";
    private static final String UNDONE_ADD_C = "undone: catalog node C on host c.example, service 3";
    private static final String UNDONE_REMOVE_B = "undone: uncatalog node B";
    private static final String UNDONE_ADD_NEW_B = "undone: catalog node B on host b2.example,"
            + " service 2";
    private static final String UNDONE_REMOVE_DA = "undone: uncatalog database alias DA";
    private static final String B_RESET = "warning: node B was cataloged again: its protocol,"
            + " which the listing does not show, is now the client's default, TCP/IP";
    private static final String DA_RESET = "warning: database alias DA was cataloged again: its"
            + " authentication and principal, which the listing does not show, are now the"
            + " client's defaults";
    private static final String AS_BEFORE = "the catalog is as it was before";
    private static final String B_AGAIN = "node B was cataloged again, with the client's default protocol";
    private static final String DA_AGAIN = "database alias DA was cataloged again, with the client's default"
            + " authentication and principal";
    /** B cataloged again by the undo keeps its place, last in the node directory, but its protocol is reset. */
    private static final String SAME_ENTRIES = "the catalog holds the same entries as before, but not exactly as they"
            + " were: ";

    /** The line of a step of the three-step plan that failed in one of its client calls. */
    private static String failed(int step, String description, int reasonCode, String operation) {
        String attempt = switch (reasonCode) {
            case 129 -> (step == 1 ? "catalog node C" : "catalog node B") + ": the client refused to catalog the node";
            case 130 -> "uncatalog node B: the client refused to uncatalog the node";
            default -> "uncatalog database DA: the client refused to uncatalog the database";
        };
        return "step " + step + " of 3 failed (" + description + "): Could not " + attempt + ", or failed"
                + " (reason code " + reasonCode + "): [E-9001] " + operation + FAILED_AS_ASKED;
    }

    private static String landed(String change) {
        return "the client reported a failure, but the catalog shows the change made: " + change;
    }

    /**
     * The failure of a three-step plan at each step, and at each of the two
     * client calls of the change step: the operation to fail, at its k-th
     * call, and the lines on standard error, what is undone among them.
     */
    static Stream<Arguments> failures() {
        return Stream.of(
                Arguments.of("clientCatalogNode", 1,
                        List.of(failed(1, ADD_C, 129, "clientCatalogNode"))),
                Arguments.of("clientUncatalogNode", 1, List.of(
                        failed(2, CHANGE_B, 130, "clientUncatalogNode"), UNDONE_ADD_C, AS_BEFORE)),
                Arguments.of("clientCatalogNode", 2, List.of(
                        failed(2, CHANGE_B, 129, "clientCatalogNode"), UNDONE_REMOVE_B, B_RESET,
                        UNDONE_ADD_C, SAME_ENTRIES + B_AGAIN)),
                Arguments.of("clientUncatalogDatabase", 1, List.of(B_RESET,
                        failed(3, REMOVE_DA, 132, "clientUncatalogDatabase"), UNDONE_ADD_NEW_B,
                        UNDONE_REMOVE_B, UNDONE_ADD_C, SAME_ENTRIES + B_AGAIN)));
    }

    @ParameterizedTest(name = "{0} failing at its call {1}")
    @MethodSource("failures")
    void aFailedStepUndoesTheStepsBeforeItAndPutsBackEveryEntryInItsPlace(String operation,
            int call, List<String> errors) throws Exception {
        String file = threeStepPlan();
        String before = vemocat();
        StandinControl.failOperation(operation, -1051, call, false, false);
        assertFailedPlan(ToolRun.of("apply", file, "--prune"), errors);
        assertEquals(before, vemocat());
    }

    /**
     * The same plan where the client makes the change of each call in turn and
     * reports a failure all the same: that change is undone with the others.
     */
    static Stream<Arguments> changesMadeButReportedFailed() {
        return Stream.of(
                Arguments.of("clientCatalogNode", 1, List.of(
                        failed(1, ADD_C, 129, "clientCatalogNode"),
                        landed("catalog node C on host c.example, service 3"), UNDONE_ADD_C,
                        AS_BEFORE)),
                Arguments.of("clientUncatalogNode", 1, List.of(
                        failed(2, CHANGE_B, 130, "clientUncatalogNode"),
                        landed("uncatalog node B"), UNDONE_REMOVE_B, B_RESET, UNDONE_ADD_C,
                        SAME_ENTRIES + B_AGAIN)),
                Arguments.of("clientCatalogNode", 2, List.of(
                        failed(2, CHANGE_B, 129, "clientCatalogNode"),
                        landed("catalog node B on host b2.example, service 2"), UNDONE_ADD_NEW_B,
                        UNDONE_REMOVE_B, B_RESET, UNDONE_ADD_C, SAME_ENTRIES + B_AGAIN)),
                Arguments.of("clientUncatalogDatabase", 1, List.of(B_RESET,
                        failed(3, REMOVE_DA, 132, "clientUncatalogDatabase"),
                        landed("uncatalog database alias DA"), UNDONE_REMOVE_DA, DA_RESET,
                        UNDONE_ADD_NEW_B, UNDONE_REMOVE_B, UNDONE_ADD_C,
                        SAME_ENTRIES + DA_AGAIN + "; " + B_AGAIN)));
    }

    @ParameterizedTest(name = "{0} landing at its call {1} and failing")
    @MethodSource("changesMadeButReportedFailed")
    void aStepThatLandedButFailedIsUndoneWithTheOthers(String operation, int call,
            List<String> errors) throws Exception {
        String file = threeStepPlan();
        String before = vemocat();
        StandinControl.landThenFail(operation, -1051, call);
        assertFailedPlan(ToolRun.of("apply", file, "--prune"), errors);
        assertEquals(sortedLines(before), sortedLines(vemocat()));
    }

    @Test
    void aCatalogThatIsNotAsBeforeAfterTheUndoIsToldEntryByEntry() throws Exception {
        String file = threeStepPlan();
        String before = vemocat();
        StandinControl.landThenFail("clientUncatalogDatabase", -1051, 1);
        StandinControl.failAlways("clientCatalogDatabase", -1051);

        assertFailedPlan(ToolRun.of("apply", file, "--prune"), List.of(B_RESET,
                failed(3, REMOVE_DA, 132, "clientUncatalogDatabase"),
                landed("uncatalog database alias DA"),
                "could not undo \"uncatalog database alias DA\" (catalog database DA as DA on node"
                        + " A, comment \"on a\"): Could not catalog database DA on node A: the client refused to"
                        + " catalog the database, or failed (reason code 131): [E-9001] clientCatalogDatabase"
                        + FAILED_AS_ASKED,
                UNDONE_ADD_NEW_B, UNDONE_REMOVE_B, UNDONE_ADD_C,
                "the catalog is not as it was before: database alias DA is missing; " + B_AGAIN));
        assertEquals(sortedLines(before).stream().filter(line -> !line.contains("\tDA\t")).toList(),
                sortedLines(vemocat()), "vemocat lacks DA alone");
    }

    /**
     * Nodes A and B, database DA on A, and a file whose plan (with --prune) has
     * three steps: add node C, change node B's host, remove database DA.
     */
    private String threeStepPlan() throws Exception {
        UtilityCollection.catalogTCPIPNode("A", null, "a.example", "1");
        UtilityCollection.catalogTCPIPNode("B", null, "b.example", "2");
        UtilityCollection.catalogDatabase("DA", "DA", "A", null, "on a");
        return exportFile(local(), node("A", "a.example", "1", ""),
                node("C", "c.example", "3", ""), node("B", "b2.example", "2", ""));
    }

    private static void assertFailedPlan(ToolRun run, List<String> errors) {
        assertAll(run.toString(),
                () -> assertEquals(ExitCode.CLIENT.code(), run.status()),
                () -> assertTrue(run.out().startsWith("Plan: 3 steps"), run.out()),
                () -> assertEquals(errors.stream().map(line -> PROGRAM + line).toList(),
                        run.err().lines().toList()));
    }

    private static List<String> sortedLines(String text) {
        return text.lines().sorted().toList();
    }

    // ---- Files that are no export --------------------------------------------------

    static Stream<Arguments> badFiles() {
        String head = "{\"format\": \"tarvocat-catalog\", \"version\": 1, \"catalog\": ";
        String local = "{\"NODE NAME\": \"\", \"HOST NAME\": \"h\", \"SERVICE\": \"\", \"COMMENT\": \"\"";
        String node = "{\"NODE NAME\": \"N\", \"HOST NAME\": \"h\", \"SERVICE\": \"1\", \"COMMENT\": \"\"";
        String database = "{\"DATABASE NAME\": \"D\", \"DATABASE ALIAS\": \"A\", \"PATH\": \"\", \"COMMENT\": \"\"}";
        return Stream.of(
                Arguments.of("", "standard input is not JSON: line 1, column 1: the text ends where a"
                        + " value should be"),
                Arguments.of("{\"format\": \"tarvocat-catalog\",\n \"version\": 1,}",
                        "standard input is not JSON: line 2, column 15: unexpected '}'"),
                Arguments.of("[]", "standard input holds a bare list, as list --json prints it;"
                        + " apply reads what export writes"),
                Arguments.of("{\"format\": \"other\"}", "standard input is not an export of"
                        + " tarvocat-catalog: it has no \"format\": \"tarvocat-catalog\""),
                Arguments.of("{\"format\": \"tarvocat-catalog\", \"version\": 2, \"catalog\": []}",
                        "standard input is an export of version 2; this tool reads version 1"),
                Arguments.of("{\"format\": \"tarvocat-catalog\", \"version\": " + "9".repeat(400)
                        + ", \"catalog\": []}", "standard input is an export of version "
                        + "9".repeat(20) + "... (400 characters); this tool reads version 1"),
                Arguments.of("{\"format\": \"tarvocat-catalog\", \"version\": \"1\", \"catalog\": []}",
                        "standard input: \"version\" must be a number, not the text \"1\""),
                Arguments.of("{\"format\": \"tarvocat-catalog\", \"catalog\": []}",
                        "standard input has no \"version\""),
                Arguments.of("{\"format\": \"tarvocat-catalog\", \"version\": 1e9999999999,"
                        + " \"catalog\": []}", "standard input holds a number that the tool cannot"
                        + " read: line 1, column 43: the number 1e9999999999 is too large or too"
                        + " small for this tool to hold"),
                Arguments.of(head + "[], \"more\": 1}", "standard input has the key \"more\","
                        + " which an export does not have"),
                Arguments.of(head + "{}}", "standard input: \"catalog\" must be a list"),
                Arguments.of(head + "[]}", "standard input: catalog is empty: its first entry must"
                        + " be the local system"),
                Arguments.of(head + "[" + node + "}]}", "standard input: catalog[0] must be the local"
                        + " system, with an empty \"NODE NAME\""),
                Arguments.of(head + "[" + local + "}, " + local + "}]}", "standard input: catalog[1]"
                        + " has an empty \"NODE NAME\": only the first entry, the local system, has none"),
                Arguments.of(head + "[" + local + "}, " + node + "}, " + node + "}]}",
                        "standard input: catalog[2] names the node N a second time"),
                Arguments.of(head + "[" + local + ", \"DATABASES\": [" + database + "]}, " + node
                        + ", \"DATABASES\": [" + database + "]}]}",
                        "standard input: catalog[1] names the database alias A a second time"),
                Arguments.of(head + "[" + local + ", \"DATABASES\": [{\"DATABASE NAME\": \"D\"}]}]}",
                        "standard input: catalog[0].DATABASES[0]: \"DATABASE ALIAS\" is missing"),
                Arguments.of(head + "[" + local + ", \"DATABASES\": {}}]}",
                        "standard input: catalog[0]: \"DATABASES\" must be a list"),
                Arguments.of(head + "[" + node.replace("\"1\"", "1") + "}]}",
                        "standard input: catalog[0]: \"SERVICE\" must be a text"),
                Arguments.of(head + "[" + local + ", \"PORT\": \"1\"}]}", "standard input:"
                        + " catalog[0] has the key \"PORT\", which is not one of \"NODE NAME\","
                        + " \"HOST NAME\", \"SERVICE\", \"COMMENT\", \"DATABASES\""));
    }

    @ParameterizedTest(name = "{1}")
    @MethodSource("badFiles")
    void aFileThatIsNoExportChangesNothing(String text, String message) {
        ToolRun.withInput(text, "apply", "-").assertFailure(ExitCode.BAD_FILE, PROGRAM + message);
        assertEquals(0, StandinControl.callCount("clientGetCurrentContext"),
                "a file that is no export must not reach the client");
    }

    @Test
    void aFileThatIsNotUtf8OrCannotBeReadIsRefused() throws Exception {
        Path latin1 = freshCatalog.folder().resolve("latin1.json");
        Files.write(latin1, "{\"format\": \"Z\u00fcrich\"}".getBytes(StandardCharsets.ISO_8859_1));
        ToolRun.of("apply", latin1.toString()).assertFailure(ExitCode.BAD_FILE, PROGRAM + latin1
                + " is not UTF-8 text: the byte at offset 13 is not part of a UTF-8 character");
        Path missing = freshCatalog.folder().resolve("missing.json");
        ToolRun.of("apply", missing.toString()).assertFailure(ExitCode.CANNOT_RUN,
                PROGRAM + "cannot read " + missing + ": no such file or folder");
        ToolRun.of("export", freshCatalog.folder().resolve("no/such/folder.json").toString())
                .assertFailure(ExitCode.CANNOT_RUN, PROGRAM + "cannot write "
                        + freshCatalog.folder().resolve("no/such/folder.json")
                        + ": no such file or folder");
    }

    @Test
    void aFileLargerThanAnyExportIsRefusedUnread() throws Exception {
        Path huge = freshCatalog.folder().resolve("huge.json");
        try (RandomAccessFile file = new RandomAccessFile(huge.toFile(), "rw")) {
            file.setLength(ExportFile.LARGEST_FILE + 1L);
        }
        ToolRun.of("apply", huge.toString()).assertFailure(ExitCode.BAD_FILE, PROGRAM + huge
                + " is larger than 64 MiB, which no export of a catalog is: the tool does not read"
                + " it");
    }

    @Test
    void anExportThatFailsLeavesNothingBehind() throws Exception {
        Path taken = freshCatalog.folder().resolve("taken");
        Files.createDirectories(taken.resolve("inside"));
        List<String> before = files(freshCatalog.folder());

        ToolRun run = ToolRun.of("export", taken.toString());
        assertEquals(ExitCode.CANNOT_RUN.code(), run.status(), run.toString());
        assertTrue(run.err().startsWith(PROGRAM + "cannot write " + taken + ": "), run.toString());
        assertEquals(before, files(freshCatalog.folder()));
    }

    // ---- Helpers ------------------------------------------------------------------------

    /** Writes an export of these nodes, the local system's first, to a file of the test's folder; gives its name. */
    private String exportFile(NodeMap... nodes) throws Exception {
        Path file = freshCatalog.folder().resolve("apply.json");
        Files.writeString(file, export(List.of(nodes)));
        return file.toString();
    }

    /** The export of these nodes, the local system's first. */
    static String export(List<NodeMap> nodes) {
        return ExportFile.text(nodes);
    }

    private static NodeMap local(NodeMap.DatabaseMap... databases) {
        return node("", "localhost", "", "Local system", databases);
    }

    static NodeMap node(String name, String host, String service, String comment,
            NodeMap.DatabaseMap... databases) {
        return new NodeMap(name, host, service, comment, List.of(databases));
    }

    static NodeMap.DatabaseMap database(String name, String alias, String path, String comment) {
        return new NodeMap.DatabaseMap(name, alias, path, comment);
    }

    /** The catalog folder as the stand-in's own tool lists it, entries in directory order. */
    private String vemocat() {
        Processes.Finished run = Processes.vemocat(freshCatalog.folder(), "list", "--tsv").finish();
        assertEquals(0, run.status(), run.toString());
        return run.out();
    }

    private static List<String> files(Path folder) throws Exception {
        try (Stream<Path> files = Files.list(folder)) {
            return files.map(file -> file.getFileName().toString()).sorted().toList();
        }
    }
}
