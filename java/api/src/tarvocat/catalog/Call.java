// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog;

import java.util.Objects;

/**
 * One call of a client that a step makes: an entry added or removed,
 * carrying the whole entry as a read showed it (or as it is to be), so that
 * undoing it puts back exactly that entry. Made by a {@link Step}; immutable.
 */
public sealed interface Call permits Call.NodeCall, Call.DatabaseCall {
    /**
     * What the call does.
     *
     * @return {@link Action#ADD} or {@link Action#REMOVE}
     */
    Action action();

    /**
     * Whether the call is about a node or a database.
     *
     * @return the kind of entry
     */
    EntryKind entry();

    /**
     * The name of the node, or the alias of the database.
     *
     * @return the name or alias
     */
    String key();

    /**
     * The call that takes this one back: the removal of what it adds, or
     * the add of what it removes.
     *
     * @return the inverse call
     */
    Call inverse();

    /** The other action of a call. */
    private static Action inverse(Action action) {
        return action == Action.ADD ? Action.REMOVE : Action.ADD;
    }

    /** A call on a node. */
    final class NodeCall implements Call {
        private final Action action;
        private final Node node;

        private NodeCall(Action action, Node node) {
            this.action = action;
            this.node = node;
        }

        static NodeCall of(Action action, Node node) {
            return new NodeCall(action, node);
        }

        @Override
        public Action action() {
            return action;
        }

        /**
         * The node it catalogs or uncatalogs.
         *
         * @return the node
         */
        public Node node() {
            return node;
        }

        @Override
        public EntryKind entry() {
            return EntryKind.NODE;
        }

        @Override
        public String key() {
            return node.name();
        }

        @Override
        public Call inverse() {
            return new NodeCall(Call.inverse(action), node);
        }

        @Override
        public boolean equals(Object other) {
            return other instanceof NodeCall call && action == call.action && node.equals(call.node);
        }

        @Override
        public int hashCode() {
            return Objects.hash(action, node);
        }

        /**
         * The call for a person: "catalog node DEMO on host h, service 1,
         * comment "c"", "uncatalog node DEMO".
         *
         * @return the text
         */
        @Override
        public String toString() {
            return action == Action.ADD ? "catalog node " + node.name() + " on " + Texts.nodeFields(node)
                    : "uncatalog node " + node.name();
        }
    }

    /** A call on a database. */
    final class DatabaseCall implements Call {
        private final Action action;
        private final Database database;

        private DatabaseCall(Action action, Database database) {
            this.action = action;
            this.database = database;
        }

        static DatabaseCall of(Action action, Database database) {
            return new DatabaseCall(action, database);
        }

        @Override
        public Action action() {
            return action;
        }

        /**
         * The database it catalogs or uncatalogs.
         *
         * @return the database
         */
        public Database database() {
            return database;
        }

        @Override
        public EntryKind entry() {
            return EntryKind.DATABASE;
        }

        @Override
        public String key() {
            return database.alias();
        }

        @Override
        public Call inverse() {
            return new DatabaseCall(Call.inverse(action), database);
        }

        @Override
        public boolean equals(Object other) {
            return other instanceof DatabaseCall call && action == call.action && database.equals(call.database);
        }

        @Override
        public int hashCode() {
            return Objects.hash(action, database);
        }

        /**
         * The call for a person: "catalog database D as A on node N, path "p",
         * comment "c"", "uncatalog database alias A".
         *
         * @return the text
         */
        @Override
        public String toString() {
            return action == Action.ADD
                    ? "catalog database " + database.name() + " as " + database.alias() + " "
                            + Texts.place(database) + Texts.optional("path", database.path())
                            + Texts.optional("comment", database.comment())
                    : "uncatalog database alias " + database.alias();
        }
    }
}
