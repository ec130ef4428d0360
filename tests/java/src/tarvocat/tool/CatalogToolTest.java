// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool;

import static org.junit.jupiter.api.Assertions.assertAll;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.orlix.tavrik.hostconnection.HostConnectionException;
import com.orlix.tavrik.hostconnection.UtilityCollection;
import java.io.OutputStream;
import java.io.PrintStream;
import java.nio.charset.StandardCharsets;
import java.util.List;
import java.util.Map;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.extension.RegisterExtension;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;
import tarvocat.catalog.Database;
import tarvocat.catalog.VemoCatalog;
import tarvocat.testing.FreshCatalog;
import tarvocat.tool.command.ToolCommandLine;
import tarvocat.tool.core.ExitCode;
import tarvocat.tool.core.Failures;
import tarvocat.tool.core.LauncherArguments;
import tarvocat.tool.core.Version;
import vemo.standin.StandinControl;

/**
 * The catalog tool run in this virtual machine, through tarvocat and the
 * stand-in client: what it prints on success, the one error line and the exit
 * code of each kind of failure, and its help.
 */
class CatalogToolTest {
    private static final String PROGRAM = "tarvocat-catalog: ";
    private static final String UNREADABLE = "Could not read the catalog: the catalog could not be read (the node"
            + " directory did not open) (reason code 128)";

    @RegisterExtension
    final FreshCatalog freshCatalog = new FreshCatalog();

    // ---- Success -----------------------------------------------------------------

    @Test
    void listsTheCatalogAsATableWithTheDatabasesUnderTheirNodes() throws Exception {
        succeeds("add-node", "DEMO", "db.example.com", "41000", "--comment", "Sample");
        succeeds("add-node", "LONGHOST", "a-much-longer-host.example.org", "1");
        succeeds("add-database", "DEMODB", "DEMODB", "--node", "DEMO", "--comment=Sample");
        succeeds("add-database", "LOCALDB", "LOCAL", "--path", "/data/x");
        succeeds("add-database", "SALES", "SALES1", "--node", "LONGHOST");

        assertEquals(String.join("\n",
                "NODE      HOST NAME                       SERVICE  COMMENT",
                localSystemRow("(local)   %-30s           Local system"),
                "    DATABASE  ALIAS   PATH     COMMENT",
                "    LOCALDB   LOCAL   /data/x",
                "DEMO      db.example.com                  41000    Sample",
                "    DATABASE  ALIAS   PATH     COMMENT",
                "    DEMODB    DEMODB           Sample",
                "LONGHOST  a-much-longer-host.example.org  1",
                "    DATABASE  ALIAS   PATH     COMMENT",
                "    SALES     SALES1",
                ""), succeeds("list"));
    }

    @Test
    void listsTheTreeOfGetCatalogAsJson() throws Exception {
        succeeds("add-node", "DEMO", "db.example.com", "41000");
        succeeds("add-database", "DEMODB", "DEMO1", "--node", "DEMO", "--comment", "Sample");

        assertEquals(String.join("\n",
                "[",
                "  {",
                "    \"NODE NAME\": \"\",",
                "    \"HOST NAME\": \"" + localHostName() + "\",",
                "    \"SERVICE\": \"\",",
                "    \"COMMENT\": \"Local system\"",
                "  },",
                "  {",
                "    \"NODE NAME\": \"DEMO\",",
                "    \"HOST NAME\": \"db.example.com\",",
                "    \"SERVICE\": \"41000\",",
                "    \"COMMENT\": \"\",",
                "    \"DATABASES\": [",
                "      {",
                "        \"DATABASE NAME\": \"DEMODB\",",
                "        \"DATABASE ALIAS\": \"DEMO1\",",
                "        \"PATH\": \"\",",
                "        \"COMMENT\": \"Sample\"",
                "      }",
                "    ]",
                "  }",
                "]",
                ""), succeeds("list", "--json"));
    }

    @Test
    void showsEveryTextOfTheCatalogOnOneLineAndEscapesItInJson() throws Exception {
        String odd = "q\"b\\t\tn\ne\u00e9\u20ac";
        StandinControl.layDownNodeEntries(
                StandinControl.nodeEntry("ODD", odd, "h\u0001st", "41000"));

        String table = succeeds("list");
        assertTrue(table.contains("\nODD      h\\u0001st  41000    q\"b\\t\\tn\\ne\u00e9\u20ac\n"), table);
        assertEquals(3, table.lines().count(), table);

        String json = succeeds("list", "--json");
        assertTrue(json.contains("\"HOST NAME\": \"h\\u0001st\""), json);
        assertTrue(json.contains("\"COMMENT\": \"q\\\"b\\\\t\\tn\\ne\\u00e9\\u20ac\""), json);
    }

    @Test
    void removesWhatItCataloged() throws Exception {
        succeeds("add-node", "DEMO", "db.example.com", "41000");
        succeeds("add-database", "DEMODB", "DEMODB", "--node", "DEMO");

        assertEquals("Uncataloged database alias DEMODB.\n", succeeds("remove-database", "DEMODB"));
        assertEquals("Uncataloged node DEMO.\n", succeeds("remove-node", "DEMO"));
        assertEquals(1, UtilityCollection.getCatalog().size());
    }

    @Test
    void confirmsEachChangeOnOneLine() throws Exception {
        assertEquals("Cataloged node DEMO on host db.example.com, service 41000.\n",
                succeeds("add-node", "DEMO", "db.example.com", "41000"));
        assertEquals("Cataloged database DEMODB as D1 on node DEMO.\n",
                succeeds("add-database", "DEMODB", "D1", "--node", "DEMO"));
        assertEquals("Cataloged database LOCALDB as L1 on the local system.\n",
                succeeds("add-database", "LOCALDB", "L1"));
        // tarvocat catalogs a database on the local system for an empty or blank node too.
        assertEquals("Cataloged database LOCALDB as L2 on the local system.\n",
                succeeds("add-database", "LOCALDB", "L2", "--node", ""));
        assertEquals("Cataloged database LOCALDB as L3 on the local system.\n",
                succeeds("add-database", "LOCALDB", "L3", "--node", "   "));
        assertEquals(List.of("L1", "L2", "L3"), VemoCatalog.client().read().databasesOn("")
                .stream().map(Database::alias).toList());
    }

    // ---- --if-missing ---------------------------------------------------------------

    @Test
    void ifMissingLeavesAnEntryThatIsThereAsItIs() throws Exception {
        succeeds("add-node", "DEMO", "first.example.com", "41000");
        succeeds("add-database", "DEMODB", "DEMODB", "--node", "DEMO", "--comment", "First");

        assertEquals("Node DEMO is already cataloged; nothing changed.\n",
                succeeds("add-node", "DEMO", "second.example.com", "1", "--if-missing"));
        assertEquals("Database alias DEMODB is already cataloged; nothing changed.\n",
                succeeds("add-database", "OTHER", "DEMODB", "--if-missing"));

        Map<String, Object> node = UtilityCollection.getCatalog().get(1);
        assertEquals("first.example.com", node.get("HOST NAME"));
        assertEquals(List.of(Map.of("DATABASE NAME", "DEMODB", "DATABASE ALIAS", "DEMODB",
                "PATH", "", "COMMENT", "First")), node.get("DATABASES"));
    }

    @Test
    void ifMissingCatalogsAnEntryThatIsNotThere() throws Exception {
        succeeds("add-node", "DEMO", "db.example.com", "41000", "--if-missing");
        succeeds("add-database", "DEMODB", "DEMODB", "--node", "DEMO", "--if-missing");

        String table = succeeds("list");
        assertTrue(table.contains("\nDEMO ") && table.contains("\n    DEMODB "), table);
    }

    @Test
    void ifMissingHidesNoFailureOfReadingTheCatalog() {
        StandinControl.failNext("clientOpenNodeScan", -1);
        ToolRun run = ToolRun.of("add-node", "DEMO", "db.example.com", "41000", "--if-missing");
        assertFailure(run, ExitCode.CLIENT, PROGRAM + UNREADABLE);
    }

    // ---- Failures --------------------------------------------------------------------

    static Stream<Arguments> usageErrors() {
        return Stream.of(
                Arguments.of(List.of(), "no command given (see tarvocat-catalog --help)"),
                Arguments.of(List.of("catalog"), "unknown command 'catalog' (see tarvocat-catalog --help)"),
                Arguments.of(List.of("lsit"), "unknown command 'lsit'; did you mean list? (see tarvocat-catalog --help)"),
                Arguments.of(List.of("add-nod", "N"),
                        "unknown command 'add-nod'; did you mean add-node? (see tarvocat-catalog --help)"),
                Arguments.of(List.of("--catalog", "/tmp", "list"),
                        "--catalog is the launcher's option: run tarvocat-catalog from bin/,"
                                + " or set VEMO_CATALOG_DIR (see tarvocat-catalog --help)"),
                Arguments.of(List.of("add-node", "DEMO"), "Missing required parameters: 'HOST', 'SERVICE'"
                        + " (see tarvocat-catalog add-node --help)"),
                Arguments.of(List.of("list", "all"),
                        "Unmatched argument at index 1: 'all' (see tarvocat-catalog list --help)"),
                Arguments.of(List.of("list", "--xml"), "Unknown option: '--xml' (see tarvocat-catalog list --help)"),
                Arguments.of(List.of("list", "--jsn"),
                        "Unknown option: '--jsn'; did you mean --json? (see tarvocat-catalog list --help)"),
                Arguments.of(List.of("list", "--json=yes"), "Invalid value for option '--json': 'yes' is not a"
                        + " boolean (see tarvocat-catalog list --help)"),
                Arguments.of(List.of("add-node", "A", "h", "1", "--comment"),
                        "option --comment needs a value: --comment TEXT"
                                + " (see tarvocat-catalog add-node --help)"),
                Arguments.of(List.of("add-database", "D", "A", "--node", "N", "--node", "M"),
                        "option --node given twice (see tarvocat-catalog add-database --help)"),
                Arguments.of(List.of("--bogus", "list"), "Unknown option: '--bogus' (see tarvocat-catalog --help)"),
                Arguments.of(List.of("--", "--help"),
                        "unknown command '--help'; did you mean help? (see tarvocat-catalog --help)"),
                Arguments.of(List.of("list", "--format", "xml"), "unknown format 'xml': it is one of"
                        + " table, json, tsv (see tarvocat-catalog list --help)"),
                Arguments.of(List.of("add-node", "N", "h", "1", "--format", "tsv"), "unknown format 'tsv':"
                        + " it is one of table, json (see tarvocat-catalog add-node --help)"),
                Arguments.of(List.of("list", "--json", "--format=tsv"),
                        "--json and --format tsv ask for two formats (see tarvocat-catalog list --help)"),
                Arguments.of(List.of("show"),
                        "show needs either NODE or --database ALIAS (see tarvocat-catalog show --help)"),
                Arguments.of(List.of("show", "N", "--database", "A"),
                        "show needs either NODE or --database ALIAS (see tarvocat-catalog show --help)"),
                Arguments.of(List.of("change-node", "N"), "change-node needs at least one of --host,"
                        + " --service and --comment (see tarvocat-catalog change-node --help)"),
                Arguments.of(List.of("change-database", "A"), "change-database needs at least one of"
                        + " --name, --node, --local, --path and --comment"
                        + " (see tarvocat-catalog change-database --help)"),
                Arguments.of(List.of("change-database", "A", "--local", "--node", "N"), "--node and"
                        + " --local ask for two places (see tarvocat-catalog change-database --help)"),
                Arguments.of(List.of("apply"), "Missing required parameter: 'FILE' (see tarvocat-catalog apply --help)"),
                Arguments.of(List.of("export", "a", "b"),
                        "Unmatched argument at index 2: 'b' (see tarvocat-catalog export --help)"),
                Arguments.of(List.of("help", "nosuch"), "unknown command 'nosuch' (see tarvocat-catalog --help)"),
                Arguments.of(List.of("help", "lsit"), "unknown command 'lsit'; did you mean list? (see tarvocat-catalog --help)"),
                Arguments.of(List.of(LauncherArguments.HEX_MARKER, "6c697374", "5aff"),
                        "an argument is not UTF-8 text: Z\\xFF (see tarvocat-catalog --help)"));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("usageErrors")
    void aCommandLineItCannotReadIsAUsageError(List<String> args, String message) {
        assertFailure(ToolRun.of(args.toArray(String[]::new)), ExitCode.USAGE,
                PROGRAM + "usage error: " + message);
        assertEquals(0, StandinControl.callCount("clientGetCurrentContext"),
                "a usage error must not reach the client");
    }

    /** Values the library or the API refuses: which argument, its size in bytes and the limit; nothing reaches the client. */
    static Stream<Arguments> argumentErrors() {
        return Stream.of(
                Arguments.of(List.of("add-node", "NINEBYTES", "db.example.com", "41000"),
                        "NAME: a node's name may have at most 8 bytes, and this one has 9"),
                Arguments.of(List.of("add-node", "N", "h", "\u00fc".repeat(7) + "x"),
                        "SERVICE: a node's service may have at most 14 bytes, and this one has 15"),
                Arguments.of(List.of("add-node", "N", "h", "1", "--comment", "x".repeat(31) + " y"),
                        "--comment: a node's comment may have at most 30 bytes before its first blank, and this one"
                                + " has 31"),
                Arguments.of(List.of("remove-node", "NINEBYTES"),
                        "NAME: a node's name may have at most 8 bytes before its first blank, and this one has 9"),
                Arguments.of(List.of("add-database", "D", "A", "--node", " X"), "--node \" X\" begins with a blank,"
                        + " so it names no node: leave --node out, or give it empty, for the local system"));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("argumentErrors")
    void aValueThatIsRefusedIsAnArgumentErrorThatNamesIt(List<String> args, String message) {
        ToolRun run = ToolRun.of(args.toArray(String[]::new));
        assertFailure(run, ExitCode.ARGUMENT, PROGRAM + "argument error: " + message);
        assertEquals(0, StandinControl.callCount("clientCatalogNode") + StandinControl.callCount("clientCatalogDatabase")
                + StandinControl.callCount("clientUncatalogNode"), "an argument error must not reach the client");
    }

    /** Each change the client refuses, its line the catalog API's message. */
    static Stream<Arguments> clientRefusals() {
        return Stream.of(
                Arguments.of(List.of("add-node", "DEMO", "db.example.com", "41000"), null, "Could not catalog node"
                        + " DEMO: the client refused to catalog the node, or failed (reason code 129): [E-1016] The node"
                        + " directory already holds the node \"DEMO\"."),
                Arguments.of(List.of("add-database", "bad.name", "ALIAS"), null, "Could not catalog database ALIAS on"
                        + " the local system: the client refused to catalog the database, or failed (reason code 131):"
                        + " [E-1020] The database name \"bad.name\" is not valid: a database name has 1 to 8"
                        + " characters (letters, digits, @, #, $, _) and does not begin with a digit."),
                Arguments.of(List.of("remove-node", "DEMO"), "clientUncatalogNode", "Could not uncatalog node DEMO:"
                        + " the client refused to uncatalog the node, or failed (reason code 130): [E-9001]"
                        + " clientUncatalogNode failed with the error code -1051, as the test controls asked."),
                Arguments.of(List.of("remove-database", "DEMODB"), "clientUncatalogDatabase", "Could not uncatalog"
                        + " database DEMODB: the client refused to uncatalog the database, or failed (reason code 132):"
                        + " [E-9001] clientUncatalogDatabase failed with the error code -1051, as the test controls"
                        + " asked."));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("clientRefusals")
    void aRefusalOfTheClientIsAClientFailureWithItsReasonCodeAndMessage(List<String> args, String failing,
            String line) throws Exception {
        UtilityCollection.catalogTCPIPNode("DEMO", null, "db.example.com", "41000");
        UtilityCollection.catalogDatabase("DEMODB", "DEMODB", "DEMO", null, null);
        if (failing != null) {
            StandinControl.failNext(failing, -1051);
        }
        assertFailure(ToolRun.of(args.toArray(String[]::new)), ExitCode.CLIENT, PROGRAM + line);
    }

    /** Each command that names an entry the catalog does not show: not found, and no call of the client. */
    static Stream<Arguments> notFound() {
        return Stream.of(
                Arguments.of(List.of("remove-node", "NOPE"), "the catalog shows no node NOPE"),
                Arguments.of(List.of("remove-node", ""), "the local system is not a node"),
                Arguments.of(List.of("remove-database", "NOPE"), "the catalog shows no database alias NOPE"),
                Arguments.of(List.of("remove-database", "--", "--help"), "the catalog shows no database alias --help"),
                Arguments.of(List.of("change-node", "NOPE", "--host", "h"), "the catalog shows no node NOPE"),
                Arguments.of(List.of("change-database", "NOPE", "--path", "/p"),
                        "the catalog shows no database alias NOPE"),
                Arguments.of(List.of("show", "NOPE"), "the catalog shows no node NOPE"),
                Arguments.of(List.of("list", "--node", "NOPE"), "the catalog shows no node NOPE"),
                Arguments.of(List.of("show", "--database", "NOPE"), "the catalog shows no database alias NOPE"));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("notFound")
    void anEntryTheCatalogDoesNotShowIsNotFound(List<String> args, String line) {
        assertFailure(ToolRun.of(args.toArray(String[]::new)), ExitCode.NOT_FOUND, PROGRAM + line);
        assertEquals(0, StandinControl.callCount("clientUncatalogNode") + StandinControl.callCount("clientUncatalogDatabase"));
    }

    /** Each one-call change, whose call the client makes and then reports failed. */
    static Stream<Arguments> changesMadeButReportedFailed() {
        return Stream.of(
                Arguments.of(List.of("add-node", "NEW", "db.example.com", "41000"), "clientCatalogNode",
                        "catalog node NEW: the client refused to catalog the node, or failed (reason code 129)",
                        "node NEW is there, which was not"),
                Arguments.of(List.of("remove-node", "EMPTY"), "clientUncatalogNode",
                        "uncatalog node EMPTY: the client refused to uncatalog the node, or failed (reason code 130)",
                        "node EMPTY is missing"),
                Arguments.of(List.of("add-database", "SALES", "NEWDB"), "clientCatalogDatabase",
                        "catalog database NEWDB on the local system: the client refused to catalog the database,"
                                + " or failed (reason code 131)", "database alias NEWDB is there, which was not"),
                Arguments.of(List.of("remove-database", "DEMODB"), "clientUncatalogDatabase",
                        "uncatalog database DEMODB: the client refused to uncatalog the database, or failed"
                                + " (reason code 132)", "database alias DEMODB is missing"));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("changesMadeButReportedFailed")
    void aOneCallChangeMadeButReportedFailedSaysWhatDiffers(List<String> args, String operation,
            String failure, String difference) throws Exception {
        UtilityCollection.catalogTCPIPNode("DEMO", null, "db.example.com", "41000");
        UtilityCollection.catalogTCPIPNode("EMPTY", null, "db.example.com", "41000");
        UtilityCollection.catalogDatabase("DEMODB", "DEMODB", "DEMO", null, null);
        StandinControl.landThenFail(operation, -1051, 1);

        ToolRun.of(args.toArray(String[]::new)).assertFailure(ExitCode.CLIENT,
                PROGRAM + "Could not " + failure + ": [E-9001] " + operation + " failed with the error code -1051,"
                        + " as the test controls asked.",
                PROGRAM + "the client reported a failure, but the catalog is not as it was"
                        + " before: " + difference);
    }

    @Test
    void aClientMessageOverSeveralLinesStillMakesOneErrorLine() {
        StandinControl.setMessageText("first line\nsecond line".getBytes(StandardCharsets.US_ASCII));
        assertFailure(ToolRun.of("add-database", "bad.name", "A"), ExitCode.CLIENT, PROGRAM
                + "Could not catalog database A on the local system: the client refused to catalog the database,"
                + " or failed (reason code 131): first line\\nsecond line");
    }

    @Test
    void aCatalogThatCannotBeReadIsAClientFailureWithNothingOnStandardOutput() {
        StandinControl.failAlways("clientOpenNodeScan", -1);
        for (String format : List.of("", "--json")) {
            ToolRun run = format.isEmpty() ? ToolRun.of("list") : ToolRun.of("list", format);
            assertFailure(run, ExitCode.CLIENT, PROGRAM + UNREADABLE);
        }
    }

    @Test
    void aContextThatCannotBeHadIsAClientFailure() throws Exception {
        // add-node reads the catalog first: the context of its own call fails.
        UtilityCollection.getCatalog();
        long perReading = StandinControl.callCount("clientGetCurrentContext");
        StandinControl.failOperation("clientGetCurrentContext", -1, (int) perReading + 1, false,
                false);
        assertFailure(ToolRun.of("add-node", "DEMO", "db.example.com", "41000"), ExitCode.CLIENT,
                PROGRAM + "Could not catalog node DEMO: the thread's client context could not be queried, created"
                        + " or released (reason code 133): Wasn't able to query thread context");
    }

    @Test
    void anOptionsValueIsTakenAsItIsEvenWhenItLooksLikeHelp() throws Exception {
        assertEquals("Cataloged node DEMO on host db.example.com, service 41000.\n",
                succeeds("add-node", "DEMO", "db.example.com", "41000", "--comment", "-h"));
        succeeds("add-database", "DEMODB", "DEMODB", "--node", "DEMO", "--comment", "--help");
        assertEquals("node\tDEMO\tdb.example.com\t41000\t-h\n"
                        + "database\tDEMO\tDEMODB\tDEMODB\t\t--help\n",
                succeeds("show", "DEMO", "--format", "tsv"));
        assertTrue(succeeds("add-node", "--comment", "-h", "--help").contains(
                "\nUsage: tarvocat-catalog add-node "), "help as an option still helps");
    }

    @Test
    void outputThatCannotBeWrittenIsReported() {
        PrintStream broken = new PrintStream(new OutputStream() {
            @Override
            public void write(int b) throws java.io.IOException {
                throw new java.io.IOException("closed");
            }
        }, true, StandardCharsets.UTF_8);
        java.io.ByteArrayOutputStream err = new java.io.ByteArrayOutputStream();

        int status = CatalogTool.run(new String[] {"list"}, java.io.InputStream.nullInputStream(),
                broken, new PrintStream(err, true, StandardCharsets.UTF_8), Map.of());

        assertEquals(ExitCode.CANNOT_RUN.code(), status);
        assertEquals(PROGRAM + "cannot write to standard output\n", err.toString(StandardCharsets.UTF_8));
    }

    // ---- Help ---------------------------------------------------------------------------

    @Test
    void theToolsHelpNamesEveryCommandAndTheExitCodes() {
        for (String flag : List.of("--help", "-h")) {
            String help = succeeds(flag);
            assertAll(commandNames().map(command -> () -> assertTrue(
                    help.contains("\n  " + command + " "), command)));
            assertTrue(help.startsWith("Usage: tarvocat-catalog [--catalog DIR] COMMAND"), help);
            for (int code = 0; code <= 6; code++) {
                assertTrue(help.contains("\n  " + code + "  "), help);
            }
        }
    }

    static Stream<String> commandNames() {
        return ToolCommandLine.model().subcommands().keySet().stream();
    }

    @ParameterizedTest
    @MethodSource("commandNames")
    void eachCommandHasItsHelpWhateverElseStandsOnTheLine(String command) {
        String help = succeeds(command, "--bogus", "--help");
        assertTrue(help.contains("Usage: tarvocat-catalog " + command + " "), help);
        assertTrue(help.contains("  -h, --help"), help);
        assertEquals(help, succeeds("help", command));
        assertEquals(0, StandinControl.callCount("clientGetCurrentContext"));
    }

    @Test
    void helpAndVersionNeedNoCatalog() {
        assertEquals(succeeds("--help"), succeeds("help"));
        assertEquals("tarvocat-catalog " + Version.VERSION + "\n", succeeds("--version"));
        assertTrue(Version.VERSION.matches("[0-9]+\\.[0-9]+\\.[0-9]+"), Version.VERSION);
        assertEquals(0, StandinControl.callCount("clientGetCurrentContext"));
    }

    // ---- Helpers ------------------------------------------------------------------------

    private static String succeeds(String... args) {
        return ToolRun.succeeds(args);
    }

    private static void assertFailure(ToolRun run, ExitCode status, String errorLine) {
        run.assertFailure(status, errorLine);
    }

    private static String localHostName() throws HostConnectionException {
        return (String) UtilityCollection.getCatalog().get(0).get("HOST NAME");
    }

    private static String localSystemRow(String format) throws HostConnectionException {
        return String.format(format, localHostName());
    }
}
