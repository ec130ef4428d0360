package tarvocat.catalog.plan;

import java.util.Objects;
import java.util.Optional;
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
        Steps.requireShape(kind.name(), kind == Kind.ADD, kind == Kind.REMOVE, before, after);
    }

    /**
     * The step that catalogs a node.
     *
     * @param node the node
     * @return the step
     */
    public static NodeStep add(Node node) {
        return new NodeStep(Kind.ADD, Optional.empty(), Optional.of(node));
    }

    /**
     * The step that catalogs a node again with other fields.
     *
     * @param old the node as the catalog shows it
     * @param changed the node as it is to be; of the same name
     * @return the step
     */
    public static NodeStep change(Node old, Node changed) {
        return new NodeStep(Kind.CHANGE, Optional.of(old), Optional.of(changed));
    }

    /**
     * The step that uncatalogs a node.
     *
     * @param node the node as the catalog shows it
     * @return the step
     */
    public static NodeStep remove(Node node) {
        return new NodeStep(Kind.REMOVE, Optional.of(node), Optional.empty());
    }

    @Override
    public String key() {
        return before.or(() -> after).orElseThrow().name();
    }

    /**
     * What differs between the entry before and after, for a person:
     * 'host "a" -&gt; "b", comment "" -&gt; "c"'.
     *
     * @return the differences; empty when the entry stays as it is, and for an add or a removal
     */
    public String differences() {
        return before.isPresent() && after.isPresent() ? Steps.nodeDifferences(before.get(), after.get()) : "";
    }

    @Override
    public String description() {
        return switch (kind) {
            case ADD -> "add node " + key() + ": " + Steps.nodeFields(after.orElseThrow());
            case CHANGE -> "change node " + key() + ": "
                    + differences();
            case REMOVE -> "remove node " + key() + ": " + Steps.nodeFields(before.orElseThrow());
        };
    }
}
