package tarvocat.tool;

import static org.junit.jupiter.api.Assertions.assertAll;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static tarvocat.tool.ToolRun.succeeds;

import com.orlix.tavrik.hostconnection.UtilityCollection;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.LinkedHashMap;
import java.util.List;
import java.util.Map;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.extension.RegisterExtension;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;
import tarvocat.testing.FreshCatalog;
import vemo.standin.StandinControl;

/**
 * export and apply in this virtual machine: the file, the plan and its steps,
 * --dry-run and --prune, a failure at each step of a plan undone so that the
 * catalog is exactly as before, and files that are no export.
 */
class ApplyTest {
    private static final String PROGRAM = "tarvocat-catalog: ";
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
                succeeds("apply", file, "--dry-run"));
        assertEquals(4, UtilityCollection.getCatalog().size(), "a dry run changes nothing");

        assertEquals("Plan: 6 steps to make the catalog match " + file + ":\n" + plan
                + "  5. remove database D3: database D3 on node EXTRA\n"
                + "  6. remove node EXTRA: host x.example, service 3\n"
                + "Done: the catalog matches " + file + ".\n", succeeds("apply", file, "--prune"));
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

    // ---- Undo ---------------------------------------------------------------------------

    /**
     * The failure of a three-step plan at each step, and at each of the two
     * client calls of the change step: the operation to fail, at its k-th
     * call, the number of the step that fails, and what is undone.
     */
    static Stream<Arguments> failures() {
        String addC = "undone: catalog node C on host c.example, service 3";
        String removeB = "undone: uncatalog node B";
        String addNewB = "undone: catalog node B on host b2.example, service 2";
        return Stream.of(
                Arguments.of("clientCatalogNode", 1, "step 1 of 3 failed (add node C: host"
                        + " c.example, service 3): HostConnectionException (reason code 129): Error"
                        + " cataloging node: [E-9001] clientCatalogNode", List.of()),
                Arguments.of("clientUncatalogNode", 1, "step 2 of 3 failed (change node B: host"
                        + " \"b.example\" -> \"b2.example\"): HostConnectionException (reason code 130):"
                        + " Error uncataloging node: [E-9001] clientUncatalogNode", List.of(addC)),
                Arguments.of("clientCatalogNode", 2, "step 2 of 3 failed (change node B: host"
                        + " \"b.example\" -> \"b2.example\"): HostConnectionException (reason code 129):"
                        + " Error cataloging node: [E-9001] clientCatalogNode",
                        List.of(removeB, addC)),
                Arguments.of("clientUncatalogDatabase", 1, "step 3 of 3 failed (remove database DA:"
                        + " database DA on node A, comment \"on a\"): HostConnectionException (reason code 132): Error"
                        + " uncataloging database: [E-9001] clientUncatalogDatabase",
                        List.of(addNewB, removeB, addC)));
    }

    @ParameterizedTest(name = "{0} failing at its call {1}")
    @MethodSource("failures")
    void aFailedStepUndoesTheStepsBeforeItAndLeavesTheCatalogExactlyAsItWas(String operation,
            int call, String failure, List<String> undone) throws Exception {
        UtilityCollection.catalogTCPIPNode("A", null, "a.example", "1");
        UtilityCollection.catalogTCPIPNode("B", null, "b.example", "2");
        UtilityCollection.catalogDatabase("DA", "DA", "A", null, "on a");
        String file = exportFile(local(), node("A", "a.example", "1", ""),
                node("C", "c.example", "3", ""), node("B", "b2.example", "2", ""));
        String before = vemocat();
        StandinControl.failOperation(operation, -1051, call, false, false);

        ToolRun run = ToolRun.of("apply", file, "--prune");

        List<String> errors = new ArrayList<>();
        errors.add(PROGRAM + failure + FAILED_AS_ASKED);
        undone.forEach(line -> errors.add(PROGRAM + line));
        if (!undone.isEmpty()) {
            errors.add(PROGRAM + "the catalog is as it was before");
        }
        assertAll(run.toString(),
                () -> assertEquals(ExitCode.CLIENT.code(), run.status()),
                () -> assertTrue(run.out().startsWith("Plan: 3 steps"), run.out()),
                () -> assertEquals(errors, run.err().lines().toList()),
                () -> assertEquals(before, vemocat()));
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
                        "standard input is not JSON: line 2, column 15: a key (a string) should be here"),
                Arguments.of("[]", "standard input holds a bare list, as list --json prints it;"
                        + " apply reads what export writes"),
                Arguments.of("{\"format\": \"other\"}", "standard input is not an export of"
                        + " tarvocat-catalog: it has no \"format\": \"tarvocat-catalog\""),
                Arguments.of("{\"format\": \"tarvocat-catalog\", \"version\": 2, \"catalog\": []}",
                        "standard input is an export of version 2; this tool reads version 1"),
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

    // ---- Helpers ------------------------------------------------------------------------

    /** Writes an export of these node maps to a file of the test's folder and gives its name. */
    @SafeVarargs
    private String exportFile(Map<String, Object>... nodes) throws Exception {
        Path file = freshCatalog.folder().resolve("apply.json");
        Files.writeString(file, ExportFile.text(List.of(nodes)));
        return file.toString();
    }

    @SafeVarargs
    private static Map<String, Object> local(Map<String, Object>... databases) {
        return node("", "localhost", "", "Local system", databases);
    }

    @SafeVarargs
    private static Map<String, Object> node(String name, String host, String service,
            String comment, Map<String, Object>... databases) {
        Map<String, Object> node = new LinkedHashMap<>();
        node.put(Catalog.NODE_NAME, name);
        node.put(Catalog.HOST_NAME, host);
        node.put(Catalog.SERVICE, service);
        node.put(Catalog.COMMENT, comment);
        if (databases.length > 0) {
            node.put(Catalog.DATABASES, List.of(databases));
        }
        return node;
    }

    private static Map<String, Object> database(String name, String alias, String path,
            String comment) {
        return Map.of(Catalog.DATABASE_NAME, name, Catalog.DATABASE_ALIAS, alias,
                Catalog.PATH, path, Catalog.COMMENT, comment);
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
