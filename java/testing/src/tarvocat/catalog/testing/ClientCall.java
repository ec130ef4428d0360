// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog.testing;

import java.util.Objects;
import java.util.Optional;
import tarvocat.catalog.Database;
import tarvocat.catalog.Node;

/**
 * A call that reached an {@link InMemoryCatalog}, as it records it: its
 * {@link Operation} and its argument. A test compares the calls with ones it
 * makes by the factories, which are named as the client's methods, and
 * scripts a failure by a predicate on them:
 *
 * <pre>{@code
 * assertEquals(List.of(ClientCall.read(), ClientCall.removeNode("REPORTS")), catalog.calls());
 * catalog.onCall(call -> call.key().equals("DB2"), 1).refuse();
 * }</pre>
 *
 * <p>Immutable; two calls are equal when their operation and argument are.
 */
public final class ClientCall {
    private final Operation operation;
    private final String key;
    /** The node added, or null. */
    private final Node node;
    /** The database added, or null. */
    private final Database database;

    private ClientCall(Operation operation, String key, Node node, Database database) {
        this.operation = operation;
        this.key = key;
        this.node = node;
        this.database = database;
    }

    /**
     * A read of the catalog.
     *
     * @return the call
     */
    public static ClientCall read() {
        return new ClientCall(Operation.READ, "", null, null);
    }

    /**
     * An add of a node.
     *
     * @param node the node, as the call was given it
     * @return the call
     */
    public static ClientCall add(Node node) {
        return new ClientCall(Operation.ADD_NODE, Objects.requireNonNull(node, "node").name(), node, null);
    }

    /**
     * An add of a database.
     *
     * @param database the database, as the call was given it
     * @return the call
     */
    public static ClientCall add(Database database) {
        return new ClientCall(Operation.ADD_DATABASE, Objects.requireNonNull(database, "database").alias(), null,
                database);
    }

    /**
     * A removal of a node.
     *
     * @param name the name, as the call was given it
     * @return the call
     */
    public static ClientCall removeNode(String name) {
        return new ClientCall(Operation.REMOVE_NODE, Objects.requireNonNull(name, "name"), null, null);
    }

    /**
     * A removal of a database.
     *
     * @param alias the alias, as the call was given it
     * @return the call
     */
    public static ClientCall removeDatabase(String alias) {
        return new ClientCall(Operation.REMOVE_DATABASE, Objects.requireNonNull(alias, "alias"), null, null);
    }

    /**
     * The operation.
     *
     * @return the operation
     */
    public Operation operation() {
        return operation;
    }

    /**
     * The name of the node, or the alias of the database, that the call is about.
     *
     * @return the name or alias; empty for a read
     */
    public String key() {
        return key;
    }

    /**
     * The node an add of a node was given.
     *
     * @return the node; empty for the other operations
     */
    public Optional<Node> node() {
        return Optional.ofNullable(node);
    }

    /**
     * The database an add of a database was given.
     *
     * @return the database; empty for the other operations
     */
    public Optional<Database> database() {
        return Optional.ofNullable(database);
    }

    @Override
    public boolean equals(Object other) {
        return other instanceof ClientCall call && operation == call.operation && key.equals(call.key)
                && Objects.equals(node, call.node) && Objects.equals(database, call.database);
    }

    @Override
    public int hashCode() {
        return Objects.hash(operation, key, node, database);
    }

    /**
     * The call as code makes it: "read()", "add(Node[name=N, ...])", "removeNode(N)".
     *
     * @return the text
     */
    @Override
    public String toString() {
        return switch (operation) {
            case READ -> "read()";
            case ADD_NODE -> "add(" + node + ")";
            case ADD_DATABASE -> "add(" + database + ")";
            case REMOVE_NODE -> "removeNode(" + key + ")";
            case REMOVE_DATABASE -> "removeDatabase(" + key + ")";
        };
    }
}
