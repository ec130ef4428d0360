package tarvocat.tool;

import static org.junit.jupiter.api.Assertions.assertAll;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;
import static org.junit.jupiter.api.Assertions.fail;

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
        assertEquals(List.of("L1", "L2", "L3"), VemoCatalog.client().read().localSystem().databases()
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
        assertFailure(run, ExitCode.CLIENT,
                PROGRAM + "HostConnectionException (reason code 128): (no message)");
    }

    // ---- Failures --------------------------------------------------------------------

    static Stream<Arguments> usageErrors() {
        return Stream.of(
                Arguments.of(List.of(), "no command given (see tarvocat-catalog --help)"),
                Arguments.of(List.of("catalog"), "unknown command 'catalog' (see tarvocat-catalog --help)"),
                Arguments.of(List.of("--catalog", "/tmp", "list"),
                        "--catalog is the launcher's option: run tarvocat-catalog from bin/,"
                                + " or set VEMO_CATALOG_DIR (see tarvocat-catalog --help)"),
                Arguments.of(List.of("add-node", "DEMO"), "add-node needs NAME HOST SERVICE,"
                        + " missing HOST SERVICE (see tarvocat-catalog add-node --help)"),
                Arguments.of(List.of("list", "all"),
                        "unexpected argument 'all' for list (see tarvocat-catalog list --help)"),
                Arguments.of(List.of("list", "--xml"),
                        "unknown option --xml for list (see tarvocat-catalog list --help)"),
                Arguments.of(List.of("list", "--json=yes"),
                        "option --json takes no value (see tarvocat-catalog list --help)"),
                Arguments.of(List.of("remove-node", "--comment", "x", "DEMO"),
                        "unknown option --comment for remove-node (see tarvocat-catalog remove-node --help)"),
                Arguments.of(List.of("add-node", "A", "h", "1", "--comment"),
                        "option --comment needs a value: --comment TEXT"
                                + " (see tarvocat-catalog add-node --help)"),
                Arguments.of(List.of("add-database", "D", "A", "--node", "N", "--node", "M"),
                        "option --node given twice (see tarvocat-catalog add-database --help)"),
                Arguments.of(List.of("--bogus", "list"), "unknown option --bogus (see tarvocat-catalog --help)"),
                Arguments.of(List.of("--", "--help"), "unknown command '--help' (see tarvocat-catalog --help)"),
                Arguments.of(List.of("list", "--catalog", "/tmp"), "--catalog goes before the command:"
                        + " tarvocat-catalog --catalog DIR list ... (see tarvocat-catalog list --help)"),
                Arguments.of(List.of("list", "--format", "xml"), "unknown format 'xml': it is one of"
                        + " table, json, tsv (see tarvocat-catalog list --help)"),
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
                Arguments.of(List.of("apply"), "apply needs FILE, missing FILE (see tarvocat-catalog apply --help)"),
                Arguments.of(List.of("export", "a", "b"),
                        "unexpected argument 'b' for export (see tarvocat-catalog export --help)"),
                Arguments.of(List.of("help", "nosuch"), "unknown command 'nosuch' (see tarvocat-catalog --help)"),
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

    @Test
    void anArgumentThatTarvocatRefusesIsAnArgumentError() {
        assertFailure(ToolRun.of("add-node", "NINEBYTES", "db.example.com", "41000"),
                ExitCode.ARGUMENT, PROGRAM
                        + "IllegalArgumentException: The length of parameter nodeName can't exceed 8 characters");
        assertFailure(ToolRun.of("remove-node", "NINEBYTES"), ExitCode.ARGUMENT, PROGRAM
                + "IllegalArgumentException: The length of parameter nodeName can't exceed 8 characters");
    }

    /** Each change the client refuses, with what tarvocat itself raises for the same call. */
    static Stream<Arguments> clientRefusals() {
        return Stream.of(
                Arguments.of(List.of("add-node", "DEMO", "db.example.com", "41000"), 129,
                        (Refused) () -> UtilityCollection.catalogTCPIPNode("DEMO", null, "db.example.com", "41000")),
                Arguments.of(List.of("remove-node", "NOPE"), 130,
                        (Refused) () -> UtilityCollection.unCatalogNode("NOPE")),
                Arguments.of(List.of("add-database", "bad.name", "ALIAS"), 131,
                        (Refused) () -> UtilityCollection.catalogDatabase("bad.name", "ALIAS", null, null, null)),
                Arguments.of(List.of("remove-database", "NOPE"), 132,
                        (Refused) () -> UtilityCollection.unCatalogDatabase("NOPE")));
    }

    interface Refused {
        void call() throws HostConnectionException;
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("clientRefusals")
    void aRefusalOfTheClientIsAClientFailureWithItsReasonCodeAndMessage(List<String> args,
            int reasonCode, Refused sameCall) throws Exception {
        UtilityCollection.catalogTCPIPNode("DEMO", null, "db.example.com", "41000");

        ToolRun run = ToolRun.of(args.toArray(String[]::new));

        HostConnectionException refusal = refusalOf(sameCall);
        assertEquals(reasonCode, refusal.getReasonCode());
        assertFailure(run, ExitCode.CLIENT, PROGRAM + "HostConnectionException (reason code "
                + reasonCode + "): " + refusal.getMessage());
    }

    /** Each one-call change, whose call the client makes and then reports failed. */
    static Stream<Arguments> changesMadeButReportedFailed() {
        return Stream.of(
                Arguments.of(List.of("add-node", "NEW", "db.example.com", "41000"),
                        "clientCatalogNode", "129): Error cataloging node", "node NEW is there,"
                                + " which was not"),
                Arguments.of(List.of("remove-node", "EMPTY"), "clientUncatalogNode",
                        "130): Error uncataloging node", "node EMPTY is missing"),
                Arguments.of(List.of("add-database", "SALES", "NEWDB"), "clientCatalogDatabase",
                        "131): Error cataloging database", "database alias NEWDB is there,"
                                + " which was not"),
                Arguments.of(List.of("remove-database", "DEMODB"), "clientUncatalogDatabase",
                        "132): Error uncataloging database", "database alias DEMODB is missing"));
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
                PROGRAM + "HostConnectionException (reason code " + failure + ": [E-9001] "
                        + operation + " failed with the error code -1051, as the test controls"
                        + " asked.",
                PROGRAM + "the client reported a failure, but the catalog is not as it was"
                        + " before: " + difference);
    }

    @Test
    void aClientMessageOverSeveralLinesStillMakesOneErrorLine() {
        StandinControl.setMessageText("first line\nsecond line".getBytes(StandardCharsets.US_ASCII));
        assertFailure(ToolRun.of("remove-database", "NOPE"), ExitCode.CLIENT, PROGRAM
                + "HostConnectionException (reason code 132): Error uncataloging database:"
                + " first line\\nsecond line");
    }

    @Test
    void aCatalogThatCannotBeReadIsAClientFailureWithNothingOnStandardOutput() {
        StandinControl.failAlways("clientOpenNodeScan", -1);
        for (String format : List.of("", "--json")) {
            ToolRun run = format.isEmpty() ? ToolRun.of("list") : ToolRun.of("list", format);
            assertFailure(run, ExitCode.CLIENT,
                    PROGRAM + "HostConnectionException (reason code 128): (no message)");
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
                PROGRAM + "HostConnectionException (reason code 133): Wasn't able to query thread context");
    }

    @Test
    void wordsAfterDoubleDashAreArgumentsEvenWhenTheyLookLikeOptions() {
        ToolRun run = ToolRun.of("remove-database", "--", "--help");
        assertEquals(ExitCode.CLIENT.code(), run.status(), run.toString());
        assertTrue(run.err().startsWith(PROGRAM + "HostConnectionException (reason code 132)"), run.toString());
    }

    @Test
    void anOptionsValueIsTakenAsItIsEvenWhenItLooksLikeHelp() throws Exception {
        assertEquals("Cataloged node DEMO on host db.example.com, service 41000.\n",
                succeeds("add-node", "DEMO", "db.example.com", "41000", "--comment", "-h"));
        succeeds("add-database", "DEMODB", "DEMODB", "--node", "DEMO", "--comment", "--help");
        assertEquals("node\tDEMO\tdb.example.com\t41000\t-h\n"
                        + "database\tDEMO\tDEMODB\tDEMODB\t\t--help\n",
                succeeds("show", "DEMO", "--format", "tsv"));
        assertTrue(succeeds("add-node", "--comment", "-h", "--help").startsWith(
                "Usage: tarvocat-catalog add-node "), "help as an option still helps");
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
        assertTrue(help.startsWith("Usage: tarvocat-catalog " + command + " "), help);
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

    private static HostConnectionException refusalOf(Refused call) {
        try {
            call.call();
        } catch (HostConnectionException e) {
            return e;
        }
        return fail("the client accepted the call");
    }

    private static String localHostName() throws HostConnectionException {
        return (String) UtilityCollection.getCatalog().get(0).get("HOST NAME");
    }

    private static String localSystemRow(String format) throws HostConnectionException {
        return String.format(format, localHostName());
    }
}
