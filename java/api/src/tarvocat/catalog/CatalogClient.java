// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog;

/**
 * The catalog of a Vemo client: read it, add and remove entries. The catalog
 * has no call that changes an entry in place; a change is a plan
 * ({@code tarvocat.catalog.plan.Plan.toChange}) carried out on a client, which
 * uncatalogs the entry and catalogs it anew, all or nothing.
 *
 * <p>{@link VemoCatalog#client()} gives the client of this machine's catalog;
 * the in-memory catalog of the testing library ({@code
 * tarvocat.catalog.testing.InMemoryCatalog}) is one for tests, with the same
 * rules and failures that can be scripted. An application takes a client
 * where it needs one, so that its tests can hand it the other.
 *
 * <p>Reading:
 *
 * <pre>{@code
 * CatalogClient client = VemoCatalog.client();
 * Catalog catalog = client.read();
 * catalog.node("DEMO").ifPresent(node -> System.out.println(node.host() + ":" + node.service()));
 * }</pre>
 *
 * <p>Changing one field of an entry:
 *
 * <pre>{@code
 * Catalog current = client.read();
 * NodeEntry moved = current.node("DEMO").orElseThrow()
 *         .toEntry().toBuilder().host("new.example.org").build();
 * Plan.toChange(current, moved).carryOut(client);
 * }</pre>
 *
 * <p>Making the catalog match a wanted one, extra entries removed:
 *
 * <pre>{@code
 * Catalog wanted = Catalog.builder()
 *         .node(NodeEntry.builder().name("DEMO").host("db.example.com").service("41000").build())
 *         .database(DatabaseEntry.builder().name("DEMODB").alias("DEMODB").onNode("DEMO").build())
 *         .build();
 * Plan plan = Plan.toMatch(client.read(), wanted, Extras.REMOVE);
 * try {
 *     plan.carryOut(client);
 * } catch (PlanFailure failure) {
 *     // undone; failure.catalogState() tells how the catalog compares with before
 * }
 * }</pre>
 *
 * <p>A client may be used from any thread, also from many at once; each call
 * is one call of the client, and each read a fresh copy of the catalog.
 * Arguments that the library refuses raise {@link IllegalArgumentException}
 * ({@link TextTooLongException} for a text over its limit) and change
 * nothing; a call that the client refuses or fails raises
 * {@link CatalogException}. The native client raises
 * {@link CatalogUnavailableException} when the catalog cannot be used at all.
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
    void add(NodeEntry node) throws CatalogException;

    /**
     * Catalogs a database under its alias.
     *
     * <p>The client takes a database on a node that its node directory does
     * not hold, and so does this call. A read shows such a database in no
     * list until a node of that name is cataloged; meanwhile its alias is
     * taken all the same (a second add of it is refused), and
     * {@link #removeDatabase(String)} uncatalogs it. A plan refuses a database
     * on a node that the catalog does not hold.
     *
     * @param database the database; the client judges its fields
     * @throws CatalogException with {@link ReasonCode#DATABASE_NOT_CATALOGED} when the client refused
     *     or failed (the alias is already there, a name or path it does not accept), or
     *     {@link ReasonCode#THREAD_CONTEXT}
     */
    void add(DatabaseEntry database) throws CatalogException;

    /**
     * Uncatalogs a node. Its databases stay in the database directory, but a
     * read does not show them until a node of that name is cataloged again.
     *
     * @param name the node's name, handed to the client whole; its first word at
     *     most 8 bytes ({@link TextLimit#NODE_NAME_TO_UNCATALOG})
     * @throws CatalogException with {@link ReasonCode#NODE_NOT_UNCATALOGED} when the client refused or
     *     failed (no node of that name), or {@link ReasonCode#THREAD_CONTEXT}
     * @throws IllegalArgumentException when the name is null ("The nodeName can't be null"), or a
     *     {@link TextTooLongException} when it is over its limit; nothing is changed
     */
    void removeNode(String name) throws CatalogException;

    /**
     * Uncatalogs the database of an alias.
     *
     * @param alias the alias
     * @throws CatalogException with {@link ReasonCode#DATABASE_NOT_UNCATALOGED} when the client refused
     *     or failed (no database of that alias), or {@link ReasonCode#THREAD_CONTEXT}
     * @throws IllegalArgumentException when the alias is null ("The database alias can't be null");
     *     nothing is changed
     */
    void removeDatabase(String alias) throws CatalogException;
}
