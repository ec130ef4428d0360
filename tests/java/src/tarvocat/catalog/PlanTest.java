// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog;

import static org.junit.jupiter.api.Assertions.assertAll;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertInstanceOf;
import static org.junit.jupiter.api.Assertions.assertSame;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.util.ArrayList;
import java.util.List;
import java.util.Optional;
import java.util.stream.IntStream;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.MethodSource;
import tarvocat.catalog.testing.InMemoryCatalog;
import tarvocat.catalog.testing.Operation;

/**
 * Plans on the in-memory catalog: the steps that make the catalog match a
 * wanted one as data, their run, and the undo after any failure, with what
 * came of it as data and as text.
 */
class PlanTest {
    private static final Node KEEP = node("KEEP", "k.example.com", "41000", "");
    private static final Node MOVE = node("MOVE", "m.example.com", "41001", "old");
    private static final Node EXTRA = node("EXTRA", "x.example.com", "41002", "");
    private static final Node NEW = node("NEW", "new.example.com", "41003", "");
    private static final Node MOVED = MOVE.toBuilder().host("n.example.com").comment("new").build();

    private final InMemoryCatalog catalog = InMemoryCatalog.empty();

    /** What a run tells its listener. */
    private static class Heard implements PlanListener {
        final List<String> events = new ArrayList<>();

        @Override
        public void stepDone(int done, int total) {
            events.add(done + "/" + total);
        }

        @Override
        public void warning(ResetWarning warning) {
            events.add("warning: " + warning.entry() + " " + warning.key() + " " + warning.tense());
        }

        @Override
        public void replanned(List<Step> steps, int first) {
            events.add("replanned from " + first + ": " + steps);
        }
    }

    private static Node node(String name, String host, String service, String comment) {
        return Node.builder().name(name).host(host).service(service).comment(comment).build();
    }

    private static Database database(String alias, String node) {
        return Database.builder().name("SALES").alias(alias).onNode(node).build();
    }

    /** KEEP; MOVE with D2; EXTRA with D3. */
    private Catalog catalogBefore() throws CatalogException {
        for (Node node : List.of(KEEP, MOVE, EXTRA)) {
            catalog.add(node);
        }
        catalog.add(database("D2", "MOVE"));
        catalog.add(database("D3", "EXTRA"));
        return catalog.read();
    }

    /** KEEP; MOVE moved, with D2; NEW with D4; no EXTRA. */
    private static Catalog wanted(Catalog before) {
        return before.toBuilder().node(MOVED).node(NEW).database(database("D4", "NEW")).removeNode("EXTRA").build();
    }

    @Test
    void aPlanIsDataWithTextsForPeople() throws Exception {
        Catalog before = catalogBefore();
        Plan kept = Plan.toMatch(before, wanted(before).toBuilder().node(EXTRA).database(database("D3", "EXTRA"))
                .removeNode("KEEP").build());
        Step change = kept.steps().get(0);
        assertAll(
                () -> assertEquals(List.of(Action.CHANGE, Action.ADD, Action.ADD),
                        kept.steps().stream().map(Step::action).toList()),
                () -> assertEquals(List.of("MOVE", "NEW", "D4"), kept.steps().stream().map(Step::key).toList()),
                () -> assertEquals(List.of(1, 0), List.of(kept.nodesLeft(), kept.databasesLeft())),
                () -> assertEquals(List.of(new FieldChange(Field.HOST, "m.example.com", "n.example.com"),
                        new FieldChange(Field.COMMENT, "old", "new")), change.changes()),
                () -> assertEquals(List.of(Call.NodeCall.of(Action.REMOVE, before.node("MOVE").orElseThrow()),
                        Call.NodeCall.of(Action.ADD, wanted(before).node("MOVE").orElseThrow())),
                        change.calls()),
                () -> assertEquals(List.of(new ResetWarning(EntryKind.NODE, "MOVE", ResetWarning.Tense.PLANNED)),
                        kept.resetWarnings()),
                () -> assertEquals("change node MOVE: host \"m.example.com\" -> \"n.example.com\", comment \"old\""
                        + " -> \"new\"", change.toString()),
                () -> assertEquals(List.of("uncatalog node MOVE", "catalog node MOVE on host n.example.com, service"
                        + " 41001, comment \"new\""), change.calls().stream().map(Call::toString).toList()),
                () -> assertEquals("add database D4: database SALES on node NEW", kept.steps().get(2).toString()),
                () -> assertEquals("node MOVE is to be cataloged again: its protocol, which the listing does not"
                        + " show, will be the client's default, TCP/IP", kept.resetWarnings().get(0).toString()));
    }

    @Test
    void aRunWithExtrasRemovedMakesTheCatalogMatchAndTellsItsListener() throws Exception {
        Catalog before = catalogBefore();
        Plan pruned = Plan.toMatch(before, wanted(before), Extras.REMOVE);
        assertEquals(List.of("MOVE", "NEW", "D4", "D3", "EXTRA"), pruned.steps().stream().map(Step::key).toList());
        Heard heard = new Heard();
        pruned.carryOut(catalog, heard);
        assertEquals(List.of("warning: NODE MOVE MADE", "1/5", "2/5", "3/5", "4/5", "5/5"), heard.events);
        assertEquals(List.of(), Differences.between(wanted(before), catalog.read()));
        assertEquals(List.of(), Plan.toMatch(catalog.read(), wanted(before), Extras.REMOVE).steps());
    }

    /** The operation of each call of the pruning plan, in order. */
    private static final List<Operation> CALLS = List.of(Operation.REMOVE_NODE, Operation.ADD_NODE,
            Operation.ADD_NODE, Operation.ADD_DATABASE, Operation.REMOVE_DATABASE, Operation.REMOVE_NODE);

    static Stream<Integer> calls() {
        return IntStream.rangeClosed(1, CALLS.size()).boxed();
    }

    @ParameterizedTest(name = "call {0}")
    @MethodSource("calls")
    void anUncheckedExceptionAtAnyCallIsUndoneAndTheCatalogHoldsTheSameEntries(int call) throws Exception {
        Catalog before = catalogBefore();
        Plan plan = Plan.toMatch(before, wanted(before), Extras.REMOVE);
        Operation operation = CALLS.get(call - 1);
        long number = CALLS.subList(0, call).stream().filter(operation::equals).count();
        IllegalStateException boom = new IllegalStateException("boom at call " + call);
        catalog.onCall(operation, number).raise(boom);

        PlanFailure failure = assertThrows(PlanFailure.class, () -> plan.carryOut(catalog));
        // From the second call on, the undo catalogs MOVE again, at the end of the node directory.
        assertAll(
                () -> assertSame(boom, failure.failure()),
                () -> assertEquals(call == 1 ? PlanFailure.CatalogState.AS_BEFORE
                        : PlanFailure.CatalogState.SAME_ENTRIES, failure.catalogState()),
                () -> assertEquals(List.of(), Differences.between(before, catalog.read())),
                () -> assertEquals(call == 1 ? List.of() : List.of(difference("MOVE", Difference.Kind.MOVED)),
                        Differences.moved(before, catalog.read())),
                () -> assertEquals(call - 1, failure.undos().size()),
                () -> assertTrue(failure.undos().stream().allMatch(Undo::undone)),
                () -> assertEquals(call == 1 ? List.of() : List.of(difference("MOVE", Difference.Kind.RESET),
                        difference("MOVE", Difference.Kind.MOVED)),
                        failure.differences().stream().filter(d -> d.entry() == EntryKind.NODE).toList()));
    }

    private static Difference difference(String node, Difference.Kind kind) {
        return new Difference(EntryKind.NODE, node, kind, List.of());
    }

    /**
     * The three outcomes of an undo: exactly as before when it took back adds
     * alone; the same entries, named, when it cataloged one again (which then
     * stands last in its directory, and has the client's defaults for what a
     * read does not show); not as before when an entry is missing.
     */
    @Test
    void anUndoLeavesTheCatalogExactlyAsBeforeOrWithTheSameEntriesOrNot() throws Exception {
        Catalog empty = catalog.read();
        catalog.onCall(Operation.ADD_NODE, 2).refuse();
        PlanFailure adds = assertThrows(PlanFailure.class,
                () -> Plan.toMatch(empty, empty.toBuilder().node(KEEP).node(NEW).build()).carryOut(catalog));
        assertAll(
                () -> assertEquals(PlanFailure.CatalogState.AS_BEFORE, adds.catalogState()),
                () -> assertEquals(List.of(), adds.differences()),
                () -> assertEquals(List.of("undone: catalog node KEEP on host k.example.com, service 41000",
                        "the catalog is as it was before"), adds.report()));

        Catalog before = catalogBefore();
        catalog.onCall(Operation.ADD_NODE, 1).refuse();
        PlanFailure middle = assertThrows(PlanFailure.class, () -> Plan.toChange(before, MOVED).carryOut(catalog));
        assertAll(
                () -> assertEquals(PlanFailure.CatalogState.SAME_ENTRIES, middle.catalogState()),
                () -> assertFalse(middle.catalogAsBefore()),
                () -> assertEquals(List.of("KEEP", "EXTRA", "MOVE"), catalog.read().nodes().stream().map(Node::name)
                        .toList()),
                () -> assertEquals(List.of(difference("MOVE", Difference.Kind.RESET),
                        difference("MOVE", Difference.Kind.MOVED)), middle.differences()),
                () -> assertEquals(List.of("undone: uncatalog node MOVE", "warning: node MOVE was cataloged again: its"
                        + " protocol, which the listing does not show, is now the client's default, TCP/IP",
                        "the catalog holds the same entries as before, but not exactly as they were: node MOVE was"
                        + " cataloged again, with the client's default protocol; node MOVE is in another place in"
                        + " the node directory"), middle.report()));

        // MOVE stands last now: cataloged again, it keeps its place, but its protocol is reset all the same.
        Catalog last = catalog.read();
        catalog.onCall(Operation.ADD_NODE, 1).refuse();
        PlanFailure inPlace = assertThrows(PlanFailure.class, () -> Plan.toChange(last, MOVED).carryOut(catalog));
        assertAll(
                () -> assertEquals(last, catalog.read()),
                () -> assertEquals(PlanFailure.CatalogState.SAME_ENTRIES, inPlace.catalogState()),
                () -> assertEquals(List.of(difference("MOVE", Difference.Kind.RESET)), inPlace.differences()));

        catalog.onEveryCall(Operation.ADD_NODE).refuse();
        PlanFailure missing = assertThrows(PlanFailure.class, () -> Plan.toChange(last, MOVED).carryOut(catalog));
        assertAll(
                () -> assertEquals(PlanFailure.CatalogState.NOT_AS_BEFORE, missing.catalogState()),
                () -> assertEquals(List.of(difference("MOVE", Difference.Kind.MISSING), new Difference(
                        EntryKind.DATABASE, "D2", Difference.Kind.MISSING, List.of())), missing.differences()));
    }

    /** An entry that a step cataloged again and the undo again is warned of once: by the step, as it happened. */
    @Test
    void eachEntryCatalogedAgainIsWarnedOfOnce() throws Exception {
        Catalog before = catalogBefore();
        catalog.onCall(Operation.REMOVE_NODE, 2).refuse();
        Heard heard = new Heard();
        PlanFailure failure = assertThrows(PlanFailure.class,
                () -> Plan.toMatch(before, wanted(before), Extras.REMOVE).carryOut(catalog, heard));
        ResetWarning database = new ResetWarning(EntryKind.DATABASE, "D3", ResetWarning.Tense.MADE);
        assertAll(
                () -> assertEquals(List.of("warning: NODE MOVE MADE", "1/5", "2/5", "3/5", "4/5"), heard.events),
                () -> assertEquals(List.of(database), failure.undoWarnings()),
                () -> assertEquals(List.of("warning: " + database), failure.report().stream()
                        .filter(line -> line.startsWith("warning: ")).toList()),
                () -> assertEquals(List.of(new Difference(EntryKind.DATABASE, "D3", Difference.Kind.RESET, List.of()),
                        difference("MOVE", Difference.Kind.RESET), difference("MOVE", Difference.Kind.MOVED)),
                        failure.differences()));
    }

    @Test
    void movedNamesTheEntriesOutOfTheirOrderKeepingTheLargestPartInOrder() {
        Catalog abc = Catalog.builder().node(node("A", "h", "1", "")).node(node("B", "h", "1", ""))
                .node(node("C", "h", "1", "")).database(database("D1", "A")).database(database("D2", "A")).build();
        Catalog bca = Catalog.builder().node(node("B", "h", "1", "")).node(node("C", "h", "1", ""))
                .node(node("A", "h", "1", "")).database(database("D2", "A")).database(database("D1", "A")).build();
        assertAll(
                () -> assertEquals(List.of(), Differences.moved(abc, abc)),
                () -> assertEquals(List.of(difference("A", Difference.Kind.MOVED),
                        new Difference(EntryKind.DATABASE, "D1", Difference.Kind.MOVED, List.of())),
                        Differences.moved(abc, bca)),
                () -> assertEquals("node A is in another place in the node directory",
                        Differences.moved(abc, bca).get(0).toString()));
    }

    @Test
    void anErrorOrAListenerThatThrowsFailsTheRunAndItIsUndone() throws Exception {
        Catalog before = catalogBefore();
        Plan plan = Plan.toMatch(before, wanted(before), Extras.REMOVE);
        catalog.onCall(Operation.ADD_DATABASE, 1).raise(new StackOverflowError());
        PlanFailure error = assertThrows(PlanFailure.class, () -> plan.carryOut(catalog));
        assertInstanceOf(StackOverflowError.class, error.failure());
        assertEquals(3, error.stepNumber());
        assertEquals(PlanFailure.CatalogState.SAME_ENTRIES, error.catalogState());

        IllegalStateException listenerFault = new IllegalStateException("listener");
        PlanFailure listened = assertThrows(PlanFailure.class, () -> plan.carryOut(catalog, new PlanListener() {
            @Override
            public void stepDone(int done, int total) {
                if (done == 2) {
                    throw listenerFault;
                }
            }
        }));
        assertSame(listenerFault, listened.failure());
        assertEquals(2, listened.stepNumber());
        assertEquals(PlanFailure.CatalogState.SAME_ENTRIES, listened.catalogState());
        assertEquals(List.of(), Differences.between(before, catalog.read()));
    }

    @Test
    void aFailedReadBetweenTheNodeStepsAndTheRestIsUndone() throws Exception {
        Catalog before = catalogBefore();
        Plan plan = Plan.toMatch(before, wanted(before), Extras.REMOVE);
        catalog.onCall(Operation.READ, 1).refuse();
        PlanFailure failure = assertThrows(PlanFailure.class, () -> plan.carryOut(catalog));
        assertAll(
                () -> assertEquals(Optional.empty(), failure.step()),
                () -> assertEquals(0, failure.stepNumber()),
                () -> assertTrue(failure.getMessage().startsWith("reading the catalog after the node steps failed:"
                        + " CatalogException: Could not read the catalog"), failure.getMessage()),
                () -> assertEquals(3, failure.undos().size()),
                () -> assertEquals(PlanFailure.CatalogState.SAME_ENTRIES, failure.catalogState()));
    }

    @Test
    void aChangeThatLandsAndReportsAFailureCountsAsMadeAndIsUndone() throws Exception {
        Catalog before = catalog.read();
        catalog.onCall(Operation.ADD_NODE, 1).landThenRefuse();
        PlanFailure failure = assertThrows(PlanFailure.class,
                () -> Plan.toMatch(before, before.toBuilder().node(KEEP).build()).carryOut(catalog));
        assertEquals(Optional.of(Call.NodeCall.of(Action.ADD, KEEP)), failure.landedCall());
        assertEquals(List.of("the client reported a failure, but the catalog shows the change made: catalog node"
                + " KEEP on host k.example.com, service 41000", "undone: catalog node KEEP on host k.example.com,"
                + " service 41000", "the catalog is as it was before"), failure.report());
        assertTrue(failure.catalogAsBefore());
    }

    @Test
    void anUndoThatFailsLeavesTheDifferencesAsData() throws Exception {
        catalog.add(MOVE);
        Catalog before = catalog.read();
        // The uncatalog is made, the catalog of the changed node fails, and so does the undo's catalog.
        catalog.onEveryCall(Operation.ADD_NODE).raise(new IllegalStateException("broken"));
        PlanFailure failure = assertThrows(PlanFailure.class, () -> Plan.toChange(before, MOVED).carryOut(catalog));
        assertAll(
                () -> assertEquals(PlanFailure.CatalogState.NOT_AS_BEFORE, failure.catalogState()),
                () -> assertEquals(List.of(new Difference(EntryKind.NODE, "MOVE", Difference.Kind.MISSING, List.of())),
                        failure.differences()),
                () -> assertFalse(failure.undos().get(0).undone()),
                () -> assertEquals(List.of("could not undo \"uncatalog node MOVE\" (catalog node MOVE on host"
                        + " m.example.com, service 41001, comment \"old\"): IllegalStateException: broken",
                        "the catalog is not as it was before: node MOVE is missing"), failure.report()),
                () -> assertEquals(List.of("could not undo \"uncatalog node MOVE\" (catalog node MOVE on host"
                        + " m.example.com, service 41001, comment \"old\"): FAILED",
                        "the catalog is not as it was before: node MOVE is missing"),
                        failure.report(e -> "FAILED")));
    }

    @Test
    void aCatalogThatCannotBeReadBackIsSaidToBeUnknown() throws Exception {
        Catalog before = catalog.read();
        catalog.onCall(Operation.ADD_NODE, 2).refuse();
        catalog.onEveryCall(Operation.READ).refuse();
        PlanFailure failure = assertThrows(PlanFailure.class,
                () -> Plan.toMatch(before, before.toBuilder().node(KEEP).node(NEW).build()).carryOut(catalog));
        assertAll(
                () -> assertEquals(PlanFailure.CatalogState.UNREADABLE, failure.catalogState()),
                () -> assertInstanceOf(CatalogException.class, failure.readBackFailure().orElseThrow()),
                () -> assertFalse(failure.catalogAsBefore()),
                () -> assertEquals("the catalog could not be read back (CatalogException: Could not read the catalog:"
                        + " the catalog could not be read (the node directory did not open) (reason code 128)), so it"
                        + " may not be as it was before", failure.report().get(failure.report().size() - 1)));
    }

    @Test
    void aNodeAddedAgainBringsBackItsDatabasesAndTheRestIsPlannedAgain() throws Exception {
        catalog.add(MOVE);
        catalog.add(database("D2", "MOVE"));
        catalog.removeNode("MOVE");
        Catalog before = catalog.read();
        Catalog wanted = before.toBuilder().node(MOVE).database(database("D2", "MOVE")).build();
        Plan plan = Plan.toMatch(before, wanted);
        assertEquals(List.of(Action.ADD, Action.ADD), plan.steps().stream().map(Step::action).toList());

        Heard heard = new Heard();
        plan.carryOut(catalog, heard);
        assertEquals(List.of("1/2", "replanned from 2: []"), heard.events);
        assertEquals(List.of(), Differences.between(wanted, catalog.read()));
    }

    @Test
    void aChangeOfOneEntryIsOneStepOrNone() throws Exception {
        catalog.add(MOVE);
        Catalog before = catalog.read();
        assertEquals(List.of(), Plan.toChange(before, MOVE).steps());
        assertThrows(IllegalArgumentException.class, () -> Plan.toChange(before, KEEP));
        catalog.add(database("D2", "MOVE"));
        Plan toKeep = Plan.toChange(catalog.read(), database("D2", "KEEP").toBuilder().onLocalSystem().build());
        assertEquals(List.of(new FieldChange(Field.NODE, "MOVE", "")), toKeep.steps().get(0).changes());
    }

    /** A read would show a database on a node that the catalog does not hold in no list, so no plan makes one. */
    @Test
    void aPlanRefusesADatabaseOnANodeThatTheCatalogWouldNotHold() throws Exception {
        catalog.add(MOVE);
        catalog.add(database("D2", "MOVE"));
        Catalog before = catalog.read();
        IllegalArgumentException toGhost = assertThrows(IllegalArgumentException.class,
                () -> Plan.toChange(before, database("D2", "GHOST")));
        assertEquals("The catalog holds no node GHOST for the database D2: a read shows a database only under a"
                + " node that the catalog holds", toGhost.getMessage());
        assertThrows(IllegalArgumentException.class, () -> catalog.change(database("D2", "GHOST")));
    }
}
