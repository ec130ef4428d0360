// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0
package tarvocat.tool;

import static org.junit.jupiter.api.Assertions.assertAll;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.orlix.tavrik.hostconnection.UtilityCollection;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.ArrayList;
import java.util.List;
import java.util.stream.Stream;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.extension.RegisterExtension;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;
import tarvocat.catalog.Database;
import tarvocat.catalog.Node;
import tarvocat.testing.FreshCatalog;
import tarvocat.tool.core.ExitCode;
import tarvocat.tool.format.NodeMap;
import vemo.standin.StandinControl;

/**
 * A dry run is the real run without the calls that change the catalog. For
 * every changing command, each check that the real run makes before its first
 * change fails the dry run with the same exit code, error line and result
 * object, and neither run changes the catalog; where the real run succeeds,
 * the dry run plans the very steps that it carries out.
 */
class DryRunTest {
    private static final String PROGRAM = "tarvocat-catalog: ";
    /** Stands in the cases for the file that a case of apply writes, and names. */
    private static final String FILE = "FILE";
    private static final String EMOJI = "\ud83d\ude00";
    private static final String OUTSIDE_THE_PLANE = ": the character U+1F600 lies outside the Basic Multilingual"
            + " Plane: the library would hand it to the client as six bytes of modified UTF-8, not as its four"
            + " bytes of UTF-8";
    private static final String READ_UP_TO_A_BLANK = "): the catalog reads it only up to its first blank";

    @RegisterExtension
    final FreshCatalog freshCatalog = new FreshCatalog();

    /** Node A with database DA. */
    @BeforeEach
    void catalog() throws Exception {
        UtilityCollection.catalogTCPIPNode("A", null, "a.example", "1");
        UtilityCollection.catalogDatabase("DA", "DA", "A", null, null);
    }

    private static Arguments refused(List<String> command, String file, ExitCode exitCode, String error) {
        return Arguments.of(command, file, exitCode, error);
    }

    private static Arguments refused(List<String> command, ExitCode exitCode, String error) {
        return refused(command, null, exitCode, error);
    }

    /** Each check before the first change, for each command: the command, the file it applies, and its failure. */
    static Stream<Arguments> refusals() {
        ExitCode argument = ExitCode.ARGUMENT;
        ExitCode notFound = ExitCode.NOT_FOUND;
        String noNode = "the catalog holds no node NOSUCH, so database alias %s would show in no listing until one"
                + " is cataloged: catalog node NOSUCH first (add-node), or name a node that the catalog holds";
        return Stream.of(
                refused(List.of("add-node", "NINEBYTES", "h", "1"), argument,
                        "argument error: NAME: a node's name may have at most 8 bytes, and this one has 9"),
                refused(List.of("add-node", "DE MO", "h", "1"), argument,
                        "argument error: NAME: a node's name cannot hold a blank (\"DE MO\"" + READ_UP_TO_A_BLANK),
                refused(List.of("add-node", "NEW ", "h", "1"), argument,
                        "argument error: NAME: a node's name cannot hold a blank (\"NEW \"" + READ_UP_TO_A_BLANK),
                refused(List.of("add-node", "NEW", "bad host", "1"), argument,
                        "argument error: HOST: a host name cannot hold a blank (\"bad host\"" + READ_UP_TO_A_BLANK),
                refused(List.of("add-node", "NEW", "h", "fifteen-bytes-x"), argument,
                        "argument error: SERVICE: a node's service may have at most 14 bytes, and this one has 15"),
                refused(List.of("add-node", "NEW", "h", "1", "--comment", "a" + EMOJI), argument,
                        "argument error: --comment" + OUTSIDE_THE_PLANE),
                refused(List.of("remove-node", "NINEBYTES"), argument, "argument error: NAME: a node's name may have"
                        + " at most 8 bytes before its first blank, and this one has 9"),
                refused(List.of("remove-node", "A" + EMOJI), argument, "argument error: NAME" + OUTSIDE_THE_PLANE),
                refused(List.of("remove-node", "NOPE"), notFound, "the catalog shows no node NOPE"),
                refused(List.of("remove-node", "NOPE", "--with-databases"), notFound, "the catalog shows no node NOPE"),
                refused(List.of("change-node", "NOPE", "--host", "h"), notFound, "the catalog shows no node NOPE"),
                refused(List.of("change-node", EMOJI, "--host", "h"), argument, "argument error: NAME" + OUTSIDE_THE_PLANE),
                refused(List.of("change-node", "A", "--host", "bad host"), argument,
                        "argument error: --host: a host name cannot hold a blank (\"bad host\"" + READ_UP_TO_A_BLANK),
                refused(List.of("change-node", "A", "--service", "fifteen-bytes-x"), argument,
                        "argument error: --service: a node's service may have at most 14 bytes, and this one has 15"),
                refused(List.of("change-node", "A", "--comment", EMOJI), argument,
                        "argument error: --comment" + OUTSIDE_THE_PLANE),
                refused(List.of("add-database", "SALES", "AB CD"), argument,
                        "argument error: ALIAS: an alias cannot hold a blank (\"AB CD\"" + READ_UP_TO_A_BLANK),
                refused(List.of("add-database", "SALES", "S1", "--node", " A"), argument, "argument error: --node"
                        + " \" A\" begins with a blank, so it names no node: leave --node out, or give it empty,"
                        + " for the local system"),
                refused(List.of("add-database", "SALES", "S1", "--node", "A B"), argument,
                        "argument error: --node: a node's name cannot hold a blank (\"A B\"" + READ_UP_TO_A_BLANK),
                refused(List.of("add-database", "SALES", "S1", "--node", "NOSUCH"), notFound, noNode.formatted("S1")),
                refused(List.of("add-database", "SALES", "S1", "--path", "/" + EMOJI), argument,
                        "argument error: --path" + OUTSIDE_THE_PLANE),
                refused(List.of("remove-database", "NOPE"), notFound, "the catalog shows no database alias NOPE"),
                refused(List.of("remove-database", EMOJI), argument, "argument error: ALIAS" + OUTSIDE_THE_PLANE),
                refused(List.of("change-database", "NOPE", "--path", "/p"), notFound,
                        "the catalog shows no database alias NOPE"),
                refused(List.of("change-database", "DA", "--node", "NOSUCH"), notFound, noNode.formatted("DA")),
                refused(List.of("change-database", EMOJI, "--local"), argument,
                        "argument error: ALIAS" + OUTSIDE_THE_PLANE),
                refused(List.of("change-database", "DA", "--name", "SA LES"), argument, "argument error: --name:"
                        + " a database's name cannot hold a blank (\"SA LES\"" + READ_UP_TO_A_BLANK),
                refused(List.of("change-database", "DA", "--comment", EMOJI), argument,
                        "argument error: --comment" + OUTSIDE_THE_PLANE),
                refused(List.of("apply", FILE), ExitCode.CANNOT_RUN, "cannot read FILE: no such file or folder"),
                refused(List.of("apply", FILE), "[]", ExitCode.BAD_FILE,
                        "FILE holds a bare list, as list --json prints it; apply reads what export writes"),
                refused(List.of("apply", FILE), file(node("NINEBYTES", "h", "1", "")), argument,
                        "argument error: FILE: \"NODE NAME\" of node NINEBYTES: a node's name may have at most 8"
                                + " bytes, and this one has 9"),
                refused(List.of("apply", FILE), file(node("NEW", "bad host", "1", "")), argument,
                        "argument error: FILE: \"HOST NAME\" of node NEW: a host name cannot hold a blank"
                                + " (\"bad host\"" + READ_UP_TO_A_BLANK),
                refused(List.of("apply", FILE, "--prune"), file(node("A", "a.example", "1", "",
                        ApplyTest.database("DA", "DA", "", EMOJI))), argument,
                        "argument error: FILE: \"COMMENT\" of database alias DA" + OUTSIDE_THE_PLANE));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("refusals")
    void aDryRunFailsAsTheRealRunWouldAndNeitherChangesTheCatalog(List<String> command, String file,
            ExitCode exitCode, String error) throws Exception {
        assertFailsAlike(withFile(command, file), exitCode, error.replace(FILE, applied().toString()));
    }

    /** The read of the catalog is the first call of every command: one that fails is the real run's failure. */
    static Stream<List<String>> everyCommand() {
        return Stream.of(List.of("add-node", "NEW", "h", "1"), List.of("remove-node", "A"),
                List.of("change-node", "A", "--host", "h"), List.of("add-database", "SALES", "S1"),
                List.of("remove-database", "DA"), List.of("change-database", "DA", "--local"),
                List.of("apply", FILE));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("everyCommand")
    void aCatalogThatCannotBeReadFailsTheDryRunAsTheRealRun(List<String> command) throws Exception {
        StandinControl.failAlways("clientOpenNodeScan", -1);
        assertFailsAlike(withFile(command, file()), ExitCode.CLIENT, "Could not read the catalog: the catalog could not be read (the"
                + " node directory did not open) (reason code 128)");
    }

    /** Each changing command that succeeds. */
    static Stream<List<String>> changes() {
        return Stream.of(List.of("add-node", "NEW", "n.example", "3", "--comment", "new"),
                List.of("remove-node", "A"), List.of("remove-node", "A", "--with-databases"),
                List.of("change-node", "A", "--host", "x.example"), List.of("add-database", "SALES", "S1", "--node", "A"),
                List.of("remove-database", "DA"), List.of("change-database", "DA", "--local", "--path", "/p"),
                List.of("apply", FILE, "--prune"));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("changes")
    void aDryRunPlansTheStepsThatTheRealRunCarriesOut(List<String> command) throws Exception {
        List<String> args = withFile(command, file(node("A", "moved.example", "1", "",
                ApplyTest.database("DA", "DA", "", "")), node("NEW", "n.example", "3", "")));
        String before = vemocat();
        ToolRun text = ToolRun.of(with(args, "--dry-run"));
        ToolRun dry = ToolRun.of(with(args, "--dry-run", "--json"));
        assertAll(text.toString(),
                () -> assertEquals(ExitCode.SUCCESS.code(), text.status()),
                () -> assertTrue(text.out().endsWith("Dry run: nothing was changed.\n")),
                () -> assertEquals(ExitCode.SUCCESS.code(), dry.status(), dry.toString()),
                () -> assertEquals(before, vemocat(), "a dry run changes nothing"));

        ToolRun real = ToolRun.of(with(args, "--json"));
        assertEquals(ExitCode.SUCCESS.code(), real.status(), real.toString());
        assertEquals(jq(".dry_run, .changed, .failure, (.warnings | length), .steps", real).replace("false\ntrue",
                "true\nfalse"), jq(".dry_run, .changed, .failure, (.warnings | length), .steps", dry));
    }

    /**
     * Another program may store a character outside the Basic Multilingual
     * Plane as its four bytes of UTF-8; the library reads it back as two
     * surrogate halves and would catalog them again as six bytes. A change
     * that would keep such a text is refused, and goes through once the text
     * is given anew.
     */
    @Test
    void aChangeThatWouldCatalogAgainAKeptTextOutsideThePlaneIsRefused() throws Exception {
        vemocatChanges("catalog-node", "B", "b.example", "2", "--comment", "a" + EMOJI);
        vemocatChanges("catalog-database", "DB", "DB", "--node", "B", "--comment", EMOJI);
        String keeps = ", which the change keeps (give --comment to replace it)" + OUTSIDE_THE_PLANE;
        assertFailsAlike(List.of("change-node", "B", "--host", "c.example"), ExitCode.ARGUMENT,
                "argument error: the comment of node B" + keeps);
        assertFailsAlike(List.of("change-database", "DB", "--path", "/p"), ExitCode.ARGUMENT,
                "argument error: the comment of database alias DB" + keeps);

        ToolRun replaced = ToolRun.of("change-node", "B", "--host", "c.example", "--comment", "plain");
        assertEquals(ExitCode.SUCCESS.code(), replaced.status(), replaced.toString());
    }

    private void vemocatChanges(String... arguments) {
        Processes.Finished run = Processes.vemocat(freshCatalog.folder(), arguments).finish();
        assertEquals(0, run.status(), run.toString());
    }

    /** The real run fails with this error, the dry run alike, in text and in JSON; the catalog stays as it was. */
    private void assertFailsAlike(List<String> command, ExitCode exitCode, String error) {
        String before = vemocat();
        for (List<String> format : List.of(List.<String>of(), List.of("--json"))) {
            ToolRun real = ToolRun.of(with(command, format.toArray(String[]::new)));
            List<String> dryRun = new ArrayList<>(format);
            dryRun.add("--dry-run");
            ToolRun dry = ToolRun.of(with(command, dryRun.toArray(String[]::new)));
            assertAll(real + "\n" + dry,
                    () -> assertEquals(exitCode.code(), real.status()),
                    () -> assertEquals(PROGRAM + error + "\n", real.err()),
                    () -> assertEquals(format.isEmpty() ? "" : exitCode.code() + "\n",
                            format.isEmpty() ? real.out() : jq(".failure.exit_code", real)),
                    () -> assertEquals(real.status(), dry.status()),
                    () -> assertEquals(real.err(), dry.err()),
                    () -> assertEquals(real.out().replace("\"dry_run\": false", "\"dry_run\": true"), dry.out()));
        }
        assertEquals(before, vemocat(), "neither run changed the catalog");
    }

    /** The file a case of apply names. */
    private Path applied() {
        return freshCatalog.folder().resolve("apply.json");
    }

    /** The command with the file it applies in the place of FILE, written unless it is null. */
    private List<String> withFile(List<String> command, String file) throws Exception {
        if (file != null) {
            Files.writeString(applied(), file);
        }
        return command.stream().map(word -> word.replace(FILE, applied().toString())).toList();
    }

    private static String[] with(List<String> command, String... more) {
        List<String> args = new ArrayList<>(command);
        args.addAll(List.of(more));
        return args.toArray(String[]::new);
    }

    private static String jq(String filter, ToolRun run) {
        Processes.Finished read = Processes.systemProgram("jq", "-c", filter).input(run.out()).finish();
        assertEquals(0, read.status(), read + "\n" + run);
        return read.out();
    }

    /** An export of the local system and these nodes. */
    private static String file(NodeMap... nodes) {
        List<NodeMap> all = new ArrayList<>(List.of(node("", "localhost", "", "Local system")));
        all.addAll(List.of(nodes));
        return ApplyTest.export(all);
    }

    private static NodeMap node(String name, String host, String service, String comment,
            NodeMap.DatabaseMap... databases) {
        return ApplyTest.node(name, host, service, comment, databases);
    }

    /** The catalog folder as the stand-in's own tool lists it, entries in directory order. */
    private String vemocat() {
        Processes.Finished run = Processes.vemocat(freshCatalog.folder(), "list", "--tsv").finish();
        assertEquals(0, run.status(), run.toString());
        return run.out();
    }
}
