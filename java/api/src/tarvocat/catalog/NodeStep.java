// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog;

import java.util.List;
import java.util.Objects;
import java.util.Optional;

/**
 * A step on a node. Its databases are not part of it: they are steps of their
 * own. Made by a {@link Plan}; immutable.
 */
public final class NodeStep implements Step {
    private final Action action;
    /** The node as the catalog shows it; null for an add. */
    private final Node before;
    /** The node as the step leaves it; null for a removal. */
    private final Node after;

    private NodeStep(Action action, Node before, Node after) {
        this.action = action;
        this.before = before;
        this.after = after;
    }

    static NodeStep add(Node node) {
        return new NodeStep(Action.ADD, null, node);
    }

    static NodeStep change(Node old, Node changed) {
        return new NodeStep(Action.CHANGE, old, changed);
    }

    static NodeStep remove(Node node) {
        return new NodeStep(Action.REMOVE, node, null);
    }

    @Override
    public Action action() {
        return action;
    }

    /**
     * The node as the catalog shows it before the step.
     *
     * @return the node; empty for an add
     */
    public Optional<Node> before() {
        return Optional.ofNullable(before);
    }

    /**
     * The node as the step leaves it.
     *
     * @return the node; empty for a removal
     */
    public Optional<Node> after() {
        return Optional.ofNullable(after);
    }

    @Override
    public EntryKind entry() {
        return EntryKind.NODE;
    }

    @Override
    public String key() {
        return (before != null ? before : after).name();
    }

    @Override
    public List<FieldChange> changes() {
        return action == Action.CHANGE ? Differences.nodeChanges(before, after) : List.of();
    }

    @Override
    public List<Call> calls() {
        return Steps.calls(action, before == null ? null : Call.NodeCall.of(Action.REMOVE, before),
                after == null ? null : Call.NodeCall.of(Action.ADD, after));
    }

    @Override
    public boolean equals(Object other) {
        return other instanceof NodeStep step && action == step.action && Objects.equals(before, step.before)
                && Objects.equals(after, step.after);
    }

    @Override
    public int hashCode() {
        return Objects.hash(action, before, after);
    }

    @Override
    public String toString() {
        return Steps.describe(this, "node", before == null ? null : Texts.nodeFields(before),
                after == null ? null : Texts.nodeFields(after));
    }
}
