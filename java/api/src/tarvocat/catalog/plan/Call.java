// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog.plan;

import java.io.Serializable;
import java.util.Objects;
import tarvocat.catalog.Database;
import tarvocat.catalog.Node;

/**
 * One call of a client that a step makes: an entry cataloged or uncataloged,
 * carrying the whole entry as a read showed it (or as it is to be), so that
 * undoing it puts back exactly that entry.
 */
public sealed interface Call extends Serializable permits Call.NodeCall, Call.DatabaseCall {
    /** What a call does. */
    enum Action {
        /** The entry is cataloged. */
        CATALOG,
        /** The entry is uncataloged. */
        UNCATALOG
    }

    /**
     * What the call does.
     *
     * @return the action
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
     * The call that takes this one back: the uncatalog of what it catalogs, or
     * the catalog of what it uncatalogs.
     *
     * @return the inverse call
     */
    Call inverse();

    /**
     * A call on a node.
     *
     * @param action what the call does
     * @param node the node it catalogs or uncatalogs (its databases do not count)
     * @serial exclude
     */
    record NodeCall(Action action, Node node) implements Call {
        /**
         * Refuses null components.
         *
         * @param action the action, as the record describes it
         * @param node the node, as the record describes it
         */
        public NodeCall {
            Objects.requireNonNull(action, "action");
            Objects.requireNonNull(node, "node");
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
            return new NodeCall(action == Action.CATALOG ? Action.UNCATALOG : Action.CATALOG, node);
        }

        /**
         * The call for a person: "catalog node DEMO on host h, service 1,
         * comment "c"", "uncatalog node DEMO".
         *
         * @return the text
         */
        @Override
        public String toString() {
            return action == Action.CATALOG ? "catalog node " + node.name() + " on " + Texts.nodeFields(node)
                    : "uncatalog node " + node.name();
        }
    }

    /**
     * A call on a database.
     *
     * @param action what the call does
     * @param database the database it catalogs or uncatalogs
     * @serial exclude
     */
    record DatabaseCall(Action action, Database database) implements Call {
        /**
         * Refuses null components.
         *
         * @param action the action, as the record describes it
         * @param database the database, as the record describes it
         */
        public DatabaseCall {
            Objects.requireNonNull(action, "action");
            Objects.requireNonNull(database, "database");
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
            return new DatabaseCall(action == Action.CATALOG ? Action.UNCATALOG : Action.CATALOG, database);
        }

        /**
         * The call for a person: "catalog database D as A on node N, path "p",
         * comment "c"", "uncatalog database alias A".
         *
         * @return the text
         */
        @Override
        public String toString() {
            return action == Action.CATALOG
                    ? "catalog database " + database.name() + " as " + database.alias() + " "
                            + Texts.place(database) + Texts.optional("path", database.path())
                            + Texts.optional("comment", database.comment())
                    : "uncatalog database alias " + database.alias();
        }
    }
}
