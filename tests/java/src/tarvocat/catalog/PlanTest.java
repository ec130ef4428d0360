package tarvocat.catalog;

import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertInstanceOf;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.util.ArrayList;
import java.util.List;
import java.util.Optional;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.extension.RegisterExtension;
import tarvocat.catalog.plan.DatabaseStep;
import tarvocat.catalog.plan.Differences;
import tarvocat.catalog.plan.NodeStep;
import tarvocat.catalog.plan.Plan;
import tarvocat.catalog.plan.PlanFailure;
import tarvocat.catalog.plan.PlanListener;
import tarvocat.catalog.plan.Step;
import tarvocat.testing.FreshCatalog;
import vemo.standin.StandinControl;

/**
 * Plans through the API: the steps that make the catalog match a wanted one,
 * their run, and the undo after a failure with its truthful report, on the
 * stand-in client with its planned failures.
 */
class PlanTest {
    @RegisterExtension
    final FreshCatalog freshCatalog = new FreshCatalog();

    private static final Node KEEP = node("KEEP", "k.example.com", "41000", "");
    private static final Node MOVE = node("MOVE", "m.example.com", "41001", "old");
    private static final Node EXTRA = node("EXTRA", "x.example.com", "41002", "");

    /** What a run tells its listener. */
    private static final class Heard implements PlanListener {
        final List<String> events = new ArrayList<>();

        @Override
        public void stepDone(int done, int total) {
            events.add(done + "/" + total);
        }

        @Override
        public void warning(String warning) {
            events.add("warning: " + warning);
        }

        @Override
        public void replanned(List<Step> steps, int first) {
            events.add("replanned from " + first + ": " + steps.stream().map(Step::description).toList());
        }
    }

    private static Node node(String name, String host, String service, String comment) {
        return new Node(name, host, service, comment, List.of());
    }

    private static Database database(String alias, String node) {
        return new Database("SALES", alias, Optional.of(node), "", "");
    }

    private static Catalog wanted(Node... nodes) throws CatalogException {
        return new Catalog(VemoCatalog.read().localSystem(), List.of(nodes));
    }

    private static void catalog(Node node) throws CatalogException {
        VemoCatalog.add(node.toEntry());
        for (Database database : node.databases()) {
            VemoCatalog.add(database.toEntry());
        }
    }

    @Test
    void aPlanChangesAddsAndWithPruningRemovesAndARunMakesTheCatalogMatch() throws Exception {
        catalog(KEEP);
        catalog(new Node("MOVE", MOVE.host(), MOVE.service(), MOVE.comment(), List.of(database("D2", "MOVE"))));
        catalog(new Node("EXTRA", EXTRA.host(), EXTRA.service(), "", List.of(database("D3", "EXTRA"))));
        Catalog before = VemoCatalog.read();
        Node moved = new Node("MOVE", "n.example.com", MOVE.service(), "new", List.of(database("D2", "MOVE")));
        Node added = new Node("NEW", "new.example.com", "41003", "", List.of(database("D4", "NEW")));
        Catalog wanted = wanted(KEEP, moved, added);

        Plan kept = Plan.toMatch(before, wanted, false);
        assertEquals(List.of(NodeStep.change(before.node("MOVE").orElseThrow(), moved), NodeStep.add(added),
                DatabaseStep.add(database("D4", "NEW"))), kept.steps());
        assertEquals(List.of(1, 1), List.of(kept.nodesLeft(), kept.databasesLeft()));
        assertEquals(List.of("node MOVE is to be cataloged again: its protocol, which the listing does not"
                + " show, will be the client's default, TCP/IP"), kept.resetWarnings());
        assertEquals("change node MOVE: host \"m.example.com\" -> \"n.example.com\", comment \"old\" -> \"new\"",
                kept.steps().get(0).description());
        assertEquals(List.of("uncatalog node MOVE", "catalog node MOVE on host n.example.com, service 41001,"
                + " comment \"new\""), Plan.calls(kept.steps().get(0)));

        Plan pruned = Plan.toMatch(before, wanted, true);
        assertEquals(List.of(Step.Kind.CHANGE, Step.Kind.ADD, Step.Kind.ADD, Step.Kind.REMOVE, Step.Kind.REMOVE),
                pruned.steps().stream().map(Step::kind).toList());
        assertEquals(List.of("MOVE", "NEW", "D4", "D3", "EXTRA"), pruned.steps().stream().map(Step::key).toList());
        Heard heard = new Heard();
        pruned.carryOut(heard);
        assertEquals(List.of("1/5", "warning: node MOVE was cataloged again: its protocol, which the listing"
                + " does not show, is now the client's default, TCP/IP", "2/5", "3/5", "4/5", "5/5")
                .stream().sorted().toList(), heard.events.stream().sorted().toList());
        Catalog after = VemoCatalog.read();
        assertEquals(List.of(), Differences.between(wanted, after));
        assertEquals(List.of(), Plan.toMatch(after, wanted, true).steps(), "nothing is left to do");
    }

    @Test
    void aStepThatFailsIsUndoneWithTheStepsBeforeItAndTheReportSaysTheCatalogIsAsBefore() throws Exception {
        catalog(MOVE);
        Catalog before = VemoCatalog.read();
        Node moved = node("MOVE", "n.example.com", MOVE.service(), MOVE.comment());
        Plan plan = Plan.toMatch(before, wanted(moved, KEEP), false);
        StandinControl.failOperation("clientCatalogNode", -1051, 2, false, false);

        PlanFailure failure = assertThrows(PlanFailure.class, () -> plan.carryOut(new Heard()));
        assertEquals(Optional.of(plan.steps().get(1)), failure.step());
        assertEquals(ReasonCode.NODE_NOT_CATALOGED, assertInstanceOf(CatalogException.class,
                failure.failure()).reason());
        assertTrue(failure.getMessage().startsWith("step 2 of 2 failed (add node KEEP: host k.example.com,"
                + " service 41000): CatalogException: "), failure.getMessage());
        assertEquals(List.of("undone: catalog node MOVE on host n.example.com, service 41001, comment \"old\"",
                "undone: uncatalog node MOVE",
                "warning: node MOVE was cataloged again: its protocol, which the listing does not show, is now"
                        + " the client's default, TCP/IP",
                "the catalog is as it was before"), failure.report());
        assertTrue(failure.catalogAsBefore());
        assertEquals(List.of(), Differences.between(before, VemoCatalog.read()));
    }

    @Test
    void aChangeThatLandsAndReportsAFailureCountsAsMadeAndIsUndone() throws Exception {
        Catalog before = VemoCatalog.read();
        Plan plan = Plan.toMatch(before, wanted(KEEP), false);
        StandinControl.landThenFail("clientCatalogNode", -1051, 1);

        PlanFailure failure = assertThrows(PlanFailure.class, () -> plan.carryOut(new Heard()));
        assertEquals(List.of("the client reported a failure, but the catalog shows the change made: catalog node"
                + " KEEP on host k.example.com, service 41000", "undone: catalog node KEEP on host k.example.com,"
                + " service 41000", "the catalog is as it was before"), failure.report());
        assertTrue(failure.catalogAsBefore());
    }

    @Test
    void anUndoThatFailsLeavesAReportOfEachEntryThatDiffers() throws Exception {
        catalog(MOVE);
        Catalog before = VemoCatalog.read();
        Plan plan = Plan.toMatch(before, wanted(node("MOVE", "n.example.com", "41001", "old")), false);
        // The uncatalog is made, the catalog of the changed node fails, and so does the undo's catalog.
        StandinControl.failAlways("clientCatalogNode", -1051);

        PlanFailure failure = assertThrows(PlanFailure.class, () -> plan.carryOut(new PlanListener() {
            @Override
            public String describe(Exception e) {
                return "FAILED";
            }
        }));
        assertEquals(List.of("could not undo \"uncatalog node MOVE\" (catalog node MOVE on host m.example.com,"
                + " service 41001, comment \"old\"): FAILED", "the catalog is not as it was before: node MOVE is"
                + " missing"), failure.report());
        assertFalse(failure.catalogAsBefore());
    }

    @Test
    void aNodeAddedAgainBringsBackItsDatabasesAndTheRestIsPlannedAgain() throws Exception {
        Node withDatabase = new Node("MOVE", MOVE.host(), MOVE.service(), MOVE.comment(),
                List.of(database("D2", "MOVE")));
        catalog(withDatabase);
        VemoCatalog.removeNode("MOVE");
        Catalog before = VemoCatalog.read();
        Plan plan = Plan.toMatch(before, wanted(withDatabase), false);
        assertEquals(List.of(NodeStep.add(withDatabase), DatabaseStep.add(database("D2", "MOVE"))), plan.steps());

        Heard heard = new Heard();
        plan.carryOut(heard);
        assertEquals(List.of("1/2", "replanned from 2: []"), heard.events);
        assertEquals(List.of(), Differences.between(wanted(withDatabase), VemoCatalog.read()));
    }

    @Test
    void aStepRefusesABeforeOrAfterThatItsKindDoesNotHave() {
        assertThrows(IllegalArgumentException.class,
                () -> new NodeStep(Step.Kind.ADD, Optional.of(KEEP), Optional.of(KEEP)));
        assertThrows(IllegalArgumentException.class,
                () -> new DatabaseStep(Step.Kind.REMOVE, Optional.empty(), Optional.empty()));
    }
}
