// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog.plan;

import java.util.List;
import java.util.Objects;
import java.util.Optional;
import java.util.stream.Collectors;
import tarvocat.catalog.Node;

/**
 * A step on a node. Its databases are not part of it: they are steps of their
 * own.
 *
 * @param kind what the step does
 * @param before the node as the catalog shows it; empty for an add
 * @param after the node as the step leaves it; empty for a removal
 */
public record NodeStep(Kind kind, Optional<Node> before, Optional<Node> after) implements Step {
    /**
     * Refuses null components, and a before or after that the kind does not have.
     *
     * @param kind the kind, as the record describes it
     * @param before the node before, as the record describes it
     * @param after the node after, as the record describes it
     */
    public NodeStep {
        Objects.requireNonNull(kind, "kind");
        Steps.requireShape(kind, before, after);
    }

    static NodeStep add(Node node) {
        return new NodeStep(Kind.ADD, Optional.empty(), Optional.of(node));
    }

    static NodeStep change(Node old, Node changed) {
        return new NodeStep(Kind.CHANGE, Optional.of(old), Optional.of(changed));
    }

    static NodeStep remove(Node node) {
        return new NodeStep(Kind.REMOVE, Optional.of(node), Optional.empty());
    }

    @Override
    public EntryKind entry() {
        return EntryKind.NODE;
    }

    @Override
    public String key() {
        return before.or(() -> after).orElseThrow().name();
    }

    @Override
    public List<FieldChange> changes() {
        return kind == Kind.CHANGE ? Differences.nodeChanges(before.orElseThrow(), after.orElseThrow()) : List.of();
    }

    @Override
    public List<Call> calls() {
        return Steps.calls(kind, before.map(node -> new Call.NodeCall(Call.Action.UNCATALOG, node)),
                after.map(node -> new Call.NodeCall(Call.Action.CATALOG, node)));
    }

    @Override
    public String toString() {
        return switch (kind) {
            case ADD -> "add node " + key() + ": " + Texts.nodeFields(after.orElseThrow());
            case CHANGE -> "change node " + key() + ": "
                    + changes().stream().map(FieldChange::toString).collect(Collectors.joining(", "));
            case REMOVE -> "remove node " + key() + ": " + Texts.nodeFields(before.orElseThrow());
        };
    }
}
