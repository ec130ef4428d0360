// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool;

import static org.junit.jupiter.api.Assertions.assertAll;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.orlix.tavrik.hostconnection.UtilityCollection;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.List;
import java.util.stream.Stream;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.extension.RegisterExtension;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;
import tarvocat.testing.FreshCatalog;
import tarvocat.tool.core.ExitCode;
import vemo.standin.StandinControl;

/**
 * The result of every command that changes the catalog with --format json, dry run or real,
 * success or failure, as a program reads it: jq takes the one object on standard output and
 * a filter of each case must hold; the exit code is that of the command without --format json.
 */
class ResultJsonTest {
    private static final String SHAPE = "(keys == [\"changed\", \"command\", \"dry_run\", \"failure\", \"steps\","
            + " \"warnings\"]) and (.failure == null or (.failure | keys == [\"catalog_as_before\", \"catalog_state\","
            + " \"differences\", \"error\", \"exit_code\", \"failed_step\", \"landed\", \"reason_code\","
            + " \"undone\"]))";

    @RegisterExtension
    final FreshCatalog freshCatalog = new FreshCatalog();

    /** Node A with database DA, node B with none. */
    @BeforeEach
    void catalog() throws Exception {
        UtilityCollection.catalogTCPIPNode("A", null, "a.example", "1");
        UtilityCollection.catalogTCPIPNode("B", null, "b.example", "2");
        UtilityCollection.catalogDatabase("DA", "DA", "A", null, null);
    }

    static Stream<Arguments> results() {
        return Stream.of(
                Arguments.of(List.of("add-node", "N", "n.example", "3", "--json"), ExitCode.SUCCESS,
                        ".command == \"add-node\" and .dry_run == false and .changed and .warnings == []"
                                + " and .steps == [{step: 1, kind: \"add\", entry: \"node\", name: \"N\", before: null,"
                                + " after: {\"NODE NAME\": \"N\", \"HOST NAME\": \"n.example\", \"SERVICE\": \"3\","
                                + " \"COMMENT\": \"\"}}]"),
                Arguments.of(List.of("add-node", "A", "x", "1", "--if-missing", "--json"), ExitCode.SUCCESS,
                        ".changed == false and .steps == [] and .failure == null"),
                Arguments.of(List.of("add-node", "A", "x", "1", "--format", "json"), ExitCode.CLIENT,
                        ".changed == false and .steps == [] and .failure.exit_code == 4 and .failure.reason_code == 129"
                                + " and .failure.failed_step.name == \"A\" and .failure.landed == null"
                                + " and .failure.catalog_as_before and .failure.catalog_state == \"as_before\""
                                + " and (.failure.error | startswith(\"Could not catalog node A:\"))"),
                Arguments.of(List.of("add-node", "NINEBYTES", "x", "1", "--json"), ExitCode.ARGUMENT,
                        ".failure.exit_code == 3 and .failure.reason_code == null and .failure.failed_step == null"
                                + " and .failure.catalog_as_before and .changed == false"),
                Arguments.of(List.of("remove-node", "NOPE", "--json"), ExitCode.NOT_FOUND,
                        ".failure.exit_code == 5 and .failure.error == \"the catalog shows no node NOPE\""),
                Arguments.of(List.of("remove-node", "A", "--json"), ExitCode.SUCCESS,
                        ".changed and .steps[0].kind == \"remove\" and .steps[0].before[\"HOST NAME\"] == \"a.example\""
                                + " and (.warnings[0] | startswith(\"1 database cataloged on node A stays\"))"),
                Arguments.of(List.of("remove-node", "A", "--with-databases", "--json"), ExitCode.SUCCESS,
                        "[.steps[] | \"\\(.step) \\(.kind) \\(.entry) \\(.name // .alias)\"]"
                                + " == [\"1 remove database DA\", \"2 remove node A\"]"),
                Arguments.of(List.of("change-node", "B", "--service", "7", "--dry-run", "--json"), ExitCode.SUCCESS,
                        ".dry_run and .changed == false and .steps[0].before.SERVICE == \"2\""
                                + " and .steps[0].after.SERVICE == \"7\" and (.warnings[0] | test(\"is to be cataloged"
                                + " again\"))"),
                Arguments.of(List.of("change-node", "B", "--service", "7", "--json"), ExitCode.SUCCESS,
                        ".dry_run == false and .changed and (.steps | length) == 1"
                                + " and (.warnings[0] | test(\"was cataloged again\"))"),
                Arguments.of(List.of("change-node", "B", "--service", "2", "--json"), ExitCode.SUCCESS,
                        ".changed == false and .steps == []"),
                Arguments.of(List.of("add-database", "D", "D1", "--node", "GHOST", "--json"), ExitCode.NOT_FOUND,
                        ".changed == false and .steps == [] and .failure.exit_code == 5"
                                + " and (.failure.error | test(\"holds no node GHOST\"))"),
                Arguments.of(List.of("add-database", "D", "D2", "--json"), ExitCode.SUCCESS,
                        ".steps[0].after[\"NODE NAME\"] == \"\" and .steps[0].alias == \"D2\""),
                Arguments.of(List.of("remove-database", "DA", "--json"), ExitCode.SUCCESS,
                        ".steps[0].kind == \"remove\" and .steps[0].entry == \"database\" and .steps[0].after == null"),
                Arguments.of(List.of("remove-database", "NOPE", "--json"), ExitCode.NOT_FOUND,
                        ".failure.exit_code == 5 and .steps == []"),
                Arguments.of(List.of("change-database", "DA", "--local", "--dry-run", "--json"), ExitCode.SUCCESS,
                        ".dry_run and .steps[0].before[\"NODE NAME\"] == \"A\" and .steps[0].after[\"NODE NAME\"] == \"\""),
                Arguments.of(List.of("change-database", "DA", "--path", "/much/too/long/a/path", "--json"),
                        ExitCode.CLIENT, ".changed and .steps == [] and .failure.reason_code == 131"
                                + " and [.failure.undone[] | [.call, .undone, .error]]"
                                + " == [[\"uncatalog database alias DA\", true, null]]"
                                + " and .failure.catalog_as_before == false"
                                + " and .failure.catalog_state == \"same_entries\" and .failure.differences"
                                + " == [\"database alias DA was cataloged again, with the client's default"
                                + " authentication and principal\"] and (.warnings | length) == 1"));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("results")
    void aChangingCommandGivesItsResultAsOneObject(List<String> command, ExitCode exitCode, String filter) {
        ToolRun run = ToolRun.of(command.toArray(String[]::new));
        assertEquals(exitCode.code(), run.status(), run.toString());
        assertHolds(run, filter);
    }

    @Test
    void aFailedApplyThatWasUndoneTellsWhatItCarriedOutUndidAndWhatItReset() throws Exception {
        Path file = freshCatalog.folder().resolve("catalog.json");
        Files.writeString(file, ToolRun.succeeds("export").replace("\"b.example\"", "\"b2.example\"")
                .replace("\"DATABASE ALIAS\": \"DA\"", "\"DATABASE ALIAS\": \"DX\""));
        StandinControl.failOperation("clientCatalogDatabase", -1051, 1, false, false);

        ToolRun run = ToolRun.of("apply", file.toString(), "--json");

        // B, last in the node directory, is cataloged again by the undo: in its place, its protocol reset,
        // of which the step that changed it warned already.
        assertEquals(ExitCode.CLIENT.code(), run.status(), run.toString());
        assertHolds(run, ".command == \"apply\" and .changed"
                + " and [.steps[] | \"\\(.step) \\(.kind) \\(.name // .alias)\"] == [\"1 change B\"]"
                + " and .failure.failed_step.step == 2 and .failure.failed_step.alias == \"DX\""
                + " and (.failure.error | startswith(\"step 2 of 2 failed (add database DX\"))"
                + " and [.failure.undone[] | .call] == [\"catalog node B on host b2.example, service 2\","
                + " \"uncatalog node B\"] and all(.failure.undone[]; .undone and .error == null)"
                + " and .failure.catalog_as_before == false and .failure.catalog_state == \"same_entries\""
                + " and .failure.differences == [\"node B was cataloged again, with the client's default protocol\"]"
                + " and .failure.landed == null and .warnings == [\"node B was cataloged again: its protocol, which"
                + " the listing does not show, is now the client's default, TCP/IP\"]");
    }

    @Test
    void aRefusedChangeWhoseUndoMovedTheNodeChangedTheCatalog() throws Exception {
        StandinControl.failNext("clientCatalogNode", -1051);

        ToolRun run = ToolRun.of("change-node", "A", "--host", "new.example", "--json");

        assertEquals(ExitCode.CLIENT.code(), run.status(), run.toString());
        assertHolds(run, ".changed and .steps == [] and .failure.catalog_as_before == false"
                + " and .failure.catalog_state == \"same_entries\" and .failure.differences"
                + " == [\"node A was cataloged again, with the client's default protocol\","
                + " \"node A is in another place in the node directory\"] and (.warnings | length) == 1");
        assertEquals(List.of("B", "A"), UtilityCollection.getCatalog().stream().skip(1)
                .map(node -> node.get("NODE NAME")).toList());
    }

    /** Standard output holds one JSON object, of the result's shape, for which the filter holds. */
    private static void assertHolds(ToolRun run, String filter) {
        Processes.Finished read = Processes.systemProgram("jq", "-e", "(" + SHAPE + ") and (" + filter + ")")
                .input(run.out()).finish();
        assertAll(run.toString(),
                () -> assertEquals("true\n", read.out(), read.toString()),
                () -> assertEquals(0, read.status(), read.toString()));
    }
}
