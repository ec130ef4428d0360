// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog;

import java.util.Objects;

/**
 * The catalog of a Vemo client: read it, add, change and remove entries.
 *
 * <p>{@link VemoCatalog#client()} gives the client of this machine's catalog;
 * the in-memory catalog of the testing library ({@code
 * tarvocat.catalog.testing.InMemoryCatalog}) is one for tests, with the same
 * rules and failures that can be scripted. An application takes a client
 * where it needs one, so that its tests can hand it the other.
 *
 * <p>Reading, and changing one field of an entry:
 *
 * <pre>{@code
 * CatalogClient client = VemoCatalog.client();
 * Catalog current = client.read();
 * Node moved = current.node("DEMO").orElseThrow().toBuilder().host("new.example.org").build();
 * client.change(moved);
 * }</pre>
 *
 * <p>The catalog has no call that changes an entry in place: {@link #change}
 * uncatalogs it and catalogs it anew, as a {@link Plan} of one step, and
 * undoes what it did when that fails. A plan
 * ({@link Plan#toMatch(Catalog, Catalog, Extras)}) makes the whole catalog
 * match a wanted one, all or nothing.
 *
 * <p>A client may be used from any thread, also from many at once; each call
 * is one call of the client (but {@link #change}, which reads first), and
 * each read a fresh copy of the catalog. Every method refuses null with a
 * {@link NullPointerException} that names the parameter. Arguments that the
 * library refuses raise {@link IllegalArgumentException}
 * ({@link TextTooLongException} for a text over its limit) and change
 * nothing; everything else that fails raises a {@link CatalogException}: a
 * call that the client refuses or fails, a change undone
 * ({@link PlanFailure}), and, from the native client, a catalog that cannot be
 * used at all ({@link CatalogUnavailableException}).
 *
 * <p>Texts reach the client as the library hands them on: as the modified
 * UTF-8 of the virtual machine, the bytes of UTF-8 for every character of the
 * Basic Multilingual Plane but U+0000 (two bytes, C0 80). A character outside
 * that plane, such as an emoji, reaches the client as its two surrogate halves
 * of three bytes each, six bytes where UTF-8 has four: a read gives it back as
 * it was, but a program that reads the catalog as UTF-8 finds other bytes, and
 * it counts six against a limit.
 */
public interface CatalogClient {
    /**
     * Reads the whole catalog.
     *
     * @return a copy of the catalog as it is now
     * @throws CatalogException with {@link ReasonCode#CATALOG_UNREADABLE} when the node directory
     *     could not be read, or {@link ReasonCode#THREAD_CONTEXT}
     */
    Catalog read() throws CatalogException;

    /**
     * Catalogs a node.
     *
     * @param node the node
     * @throws CatalogException with {@link ReasonCode#NODE_NOT_CATALOGED} when the client refused or
     *     failed (a node of that name is already there, a name it does not accept), or
     *     {@link ReasonCode#THREAD_CONTEXT}
     */
    void add(Node node) throws CatalogException;

    /**
     * Catalogs a database under its alias.
     *
     * <p>The client takes a database on a node that its node directory does
     * not hold, and so does this call. A read shows such a database in no
     * list until a node of that name is cataloged; meanwhile its alias is
     * taken all the same (a second add of it is refused), and
     * {@link #removeDatabase(String)} uncatalogs it. A plan, and
     * {@link #change(Database)}, refuse a database on a node that the catalog
     * does not hold.
     *
     * @param database the database; the client judges its fields
     * @throws CatalogException with {@link ReasonCode#DATABASE_NOT_CATALOGED} when the client refused
     *     or failed (the alias is already there, a name or path it does not accept), or
     *     {@link ReasonCode#THREAD_CONTEXT}
     */
    void add(Database database) throws CatalogException;

    /**
     * Uncatalogs a node. Its databases stay in the database directory, but a
     * read does not show them until a node of that name is cataloged again.
     *
     * @param name the node's name, handed to the client whole; its first word at
     *     most 8 bytes ({@link TextLimit#NODE_NAME_TO_UNCATALOG})
     * @throws CatalogException with {@link ReasonCode#NODE_NOT_UNCATALOGED} when the client refused or
     *     failed (no node of that name), or {@link ReasonCode#THREAD_CONTEXT}
     * @throws TextTooLongException when the name is over its limit; nothing is changed
     */
    void removeNode(String name) throws CatalogException;

    /**
     * Uncatalogs the database of an alias.
     *
     * @param alias the alias
     * @throws CatalogException with {@link ReasonCode#DATABASE_NOT_UNCATALOGED} when the client refused
     *     or failed (no database of that alias), or {@link ReasonCode#THREAD_CONTEXT}
     */
    void removeDatabase(String alias) throws CatalogException;

    /**
     * Changes the node of that name to be as given, all or nothing: it reads
     * the catalog, uncatalogs the node and catalogs it anew with the given
     * host, service and comment ({@link Plan#toChange(Catalog, Node)}). The
     * databases on it stay. What a read does not show of the node (its
     * protocol) then has the client's default.
     *
     * @param node the node as it is to be
     * @return true when the catalog changed; false when the node was already so
     * @throws PlanFailure when a call failed: what was done is undone, and the failure
     *     tells how the catalog now compares with before
     * @throws CatalogException when the catalog could not be read
     * @throws IllegalArgumentException when the catalog holds no node of that name
     */
    default boolean change(Node node) throws CatalogException {
        return Plan.toChange(read(), Objects.requireNonNull(node, "node")).carryOutChanged(this);
    }

    /**
     * Changes the database of that alias to be as given, all or nothing: it
     * reads the catalog, uncatalogs the database and catalogs it anew with the
     * given name, node, path and comment ({@link Plan#toChange(Catalog, Database)}).
     * What a read does not show of it (its authentication and principal) then
     * has the client's defaults.
     *
     * @param database the database as it is to be
     * @return true when the catalog changed; false when the database was already so
     * @throws PlanFailure when a call failed: what was done is undone, and the failure
     *     tells how the catalog now compares with before
     * @throws CatalogException when the catalog could not be read
     * @throws IllegalArgumentException when the catalog holds no database of that alias, or no
     *     node that the database names
     */
    default boolean change(Database database) throws CatalogException {
        return Plan.toChange(read(), Objects.requireNonNull(database, "database")).carryOutChanged(this);
    }
}
