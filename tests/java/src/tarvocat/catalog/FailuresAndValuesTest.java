// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog;

import static org.junit.jupiter.api.Assertions.assertAll;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertInstanceOf;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import java.io.ByteArrayInputStream;
import java.io.ByteArrayOutputStream;
import java.io.IOException;
import java.io.ObjectInputStream;
import java.io.ObjectOutputStream;
import java.io.Serializable;
import java.util.List;
import java.util.Optional;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.ValueSource;
import tarvocat.catalog.testing.InMemoryCatalog;
import tarvocat.catalog.testing.Operation;

/**
 * The rules that every type keeps: every failure of a call or of a plan is a
 * CatalogException with the reason of the call that failed; exceptions
 * survive serialization with what they tell, values are not serializable;
 * a plan reads as its steps.
 */
class FailuresAndValuesTest {
    private static final Node DEMO = Node.builder().name("DEMO").host("db.example.com").service("41000").build();

    private static InMemoryCatalog withDemo() {
        return InMemoryCatalog.builder().node(DEMO).build();
    }

    @Test
    void oneCatchTakesARefusedCallAFailedChangeAndAnUnusableCatalog() throws Exception {
        InMemoryCatalog catalog = withDemo();
        catalog.onCall(Operation.ADD_NODE, 1).refuse(ReasonCode.NODE_NOT_CATALOGED, "[X-0002] No room.");
        CatalogException failed = assertThrows(CatalogException.class,
                () -> catalog.change(DEMO.toBuilder().host("new.example.org").build()));
        PlanFailure plan = assertInstanceOf(PlanFailure.class, failed);
        assertAll(
                () -> assertEquals(ReasonCode.NODE_NOT_CATALOGED, plan.reason(), "the reason of the call that failed"),
                () -> assertEquals(129, plan.rawReasonCode()),
                () -> assertEquals(Optional.of("[X-0002] No room."), plan.clientMessage()),
                () -> assertTrue(plan.catalogAsBefore() || plan.catalogState() == PlanFailure.CatalogState.SAME_ENTRIES,
                        plan.report().toString()),
                () -> assertEquals(DEMO, catalog.read().node("DEMO").orElseThrow(), "undone"));

        CatalogException unusable = CatalogUnavailableException.fromLoader(
                new UnsatisfiedLinkError("no tarvocat in java.library.path: /opt/x"));
        assertEquals(ReasonCode.NONE, unusable.reason());
        assertEquals(Optional.empty(), unusable.clientMessage());

        catalog.onCall(Operation.ADD_NODE, 1).raise(new IllegalStateException("boom"));
        PlanFailure raised = assertThrows(PlanFailure.class,
                () -> catalog.change(DEMO.toBuilder().host("other.example.org").build()));
        assertEquals(ReasonCode.NONE, raised.reason(), "a failure that no call reported has no reason code");
        assertThrows(IllegalArgumentException.class, () -> new CatalogException("x", ReasonCode.NONE, ""));
    }

    @Test
    void aChangeThatChangesNothingMakesNoCall() throws Exception {
        InMemoryCatalog catalog = withDemo();
        assertFalse(catalog.change(DEMO));
        assertTrue(catalog.change(DEMO.toBuilder().comment("moved").build()));
        assertEquals(List.of(Operation.READ, Operation.READ, Operation.REMOVE_NODE, Operation.ADD_NODE),
                catalog.calls().stream().map(call -> call.operation()).toList());
        assertThrows(IllegalArgumentException.class,
                () -> catalog.change(DEMO.toBuilder().name("NOSUCH").build()));
    }

    @Test
    void exceptionsSurviveSerializationWithWhatTheyTell() throws Exception {
        CatalogException refused = new CatalogException("catalog node DEMO", ReasonCode.NODE_NOT_CATALOGED,
                "[E-1016] The node directory already holds the node \"DEMO\".");
        CatalogException copy = roundTrip(refused);
        assertAll(
                () -> assertEquals(refused.getMessage(), copy.getMessage()),
                () -> assertEquals(ReasonCode.NODE_NOT_CATALOGED, copy.reason()),
                () -> assertEquals(129, copy.rawReasonCode()),
                () -> assertEquals(refused.clientMessage(), copy.clientMessage()));

        CatalogUnavailableException unusable = roundTrip(CatalogUnavailableException.fromLoader(
                new UnsatisfiedLinkError("no tarvocat in java.library.path: /opt/x")));
        assertEquals(CatalogUnavailableException.Missing.LIBRARY, unusable.missing());

        InMemoryCatalog catalog = withDemo();
        catalog.onCall(Operation.ADD_NODE, 1).refuse();
        PlanFailure failure = assertThrows(PlanFailure.class,
                () -> catalog.change(DEMO.toBuilder().host("new.example.org").build()));
        PlanFailure kept = roundTrip(failure);
        assertAll(
                () -> assertEquals(failure.getMessage(), kept.getMessage()),
                () -> assertEquals(failure.reason(), kept.reason()),
                () -> assertEquals(failure.clientMessage(), kept.clientMessage()),
                () -> assertEquals(failure.catalogState(), kept.catalogState()),
                () -> assertEquals(List.of(1, 1), List.of(kept.stepNumber(), kept.stepCount())),
                () -> assertEquals(failure.report(), kept.report()),
                () -> assertEquals(failure.report(), kept.report(Throwable::getMessage),
                        "the lines kept stand for those of any failure text"),
                () -> assertEquals(failure.getCause().getMessage(), kept.failure().getMessage()),
                () -> assertEquals(List.of(), kept.undos(), "the typed parts hold values, which are not serialized"),
                () -> assertEquals(Optional.empty(), kept.step()));
    }

    @ParameterizedTest
    @ValueSource(classes = {Node.class, Database.class, LocalSystem.class, Catalog.class, Plan.class,
            NodeStep.class, DatabaseStep.class, Call.NodeCall.class, Call.DatabaseCall.class, Undo.class,
            Difference.class, FieldChange.class, ResetWarning.class})
    void valuesAreNotSerializable(Class<?> type) {
        assertFalse(Serializable.class.isAssignableFrom(type), type.getName());
    }

    @Test
    void aPlanReadsAsItsSteps() {
        Catalog current = Catalog.builder().node(DEMO).build();
        Catalog wanted = Catalog.builder().node(DEMO.toBuilder().host("h2").build())
                .database(Database.builder().name("DB").alias("DB").onNode("DEMO").build()).build();
        assertAll(
                () -> assertEquals("plan of 2 steps: 1. change node DEMO: host \"db.example.com\" -> \"h2\";"
                        + " 2. add database DB: database DB on node DEMO", Plan.toMatch(current, wanted).toString()),
                () -> assertEquals("plan of no step: nothing would change", Plan.toChange(current, DEMO).toString()),
                () -> assertEquals("plan of no step: nothing would change (1 node(s) and 0 database(s) of the"
                        + " catalog left as they are)", Plan.toMatch(current, Catalog.builder().build()).toString()));
    }

    @SuppressWarnings("unchecked")
    private static <T extends Serializable> T roundTrip(T value) throws IOException, ClassNotFoundException {
        ByteArrayOutputStream bytes = new ByteArrayOutputStream();
        try (ObjectOutputStream out = new ObjectOutputStream(bytes)) {
            out.writeObject(value);
        }
        try (ObjectInputStream in = new ObjectInputStream(new ByteArrayInputStream(bytes.toByteArray()))) {
            return (T) in.readObject();
        }
    }
}
