// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

/**
 * A typed Java API for the Vemo client's catalog: its node directory and its
 * system database directory, through the host class {@code UtilityCollection}
 * and tarvocat's native library.
 *
 * <ul>
 *   <li>{@link tarvocat.catalog.CatalogClient}: read the catalog, add, change
 *       and remove entries; {@link tarvocat.catalog.VemoCatalog#client()}
 *       gives this machine's, beside the probe that says whether it can be
 *       used;</li>
 *   <li>{@link tarvocat.catalog.Catalog}: the catalog as it was read, its
 *       {@link tarvocat.catalog.LocalSystem}, its {@link tarvocat.catalog.Node}s
 *       and {@link tarvocat.catalog.Database}s; each entry is one type, read and
 *       written alike, built with its fields named and checked against the
 *       library's limits ({@link tarvocat.catalog.TextLimit});</li>
 *   <li>{@link tarvocat.catalog.Plan}: the steps that make the catalog match
 *       the one wanted ({@link tarvocat.catalog.Step}, each with its
 *       {@link tarvocat.catalog.FieldChange}s and {@link tarvocat.catalog.Call}s),
 *       and their run, all or nothing, telling a
 *       {@link tarvocat.catalog.PlanListener} as it goes;</li>
 *   <li>{@link tarvocat.catalog.CatalogException} with its
 *       {@link tarvocat.catalog.ReasonCode}, and its subclasses
 *       {@link tarvocat.catalog.CatalogUnavailableException} and
 *       {@link tarvocat.catalog.PlanFailure} (a run undone: each
 *       {@link tarvocat.catalog.Undo}, and how the catalog compares with the
 *       one before, entry by entry as {@link tarvocat.catalog.Difference}s);
 *       {@link tarvocat.catalog.TextTooLongException} for a text over its
 *       limit.</li>
 * </ul>
 *
 * <p>The rules that hold for every type:
 *
 * <ul>
 *   <li><b>Failures.</b> Every failure of a call or of a plan is a
 *       {@link tarvocat.catalog.CatalogException}, so that one {@code catch}
 *       takes them all. It is checked, as the host class's own
 *       {@code HostConnectionException} is: a refusal of the client is an
 *       expected outcome of every call on a catalog that other programs
 *       change too (a name taken, an entry gone since the read), and so is a
 *       machine without the client; the compiler makes each caller decide
 *       what it means to it. An argument that the library refuses, which is
 *       the caller's mistake and changes nothing, is an
 *       {@link java.lang.IllegalArgumentException}.</li>
 *   <li><b>Nulls.</b> No method takes null and none returns it: every
 *       parameter refuses null with a {@link java.lang.NullPointerException}
 *       that names it. An empty text means there is none (an empty node of a
 *       database means the local system), and what may be missing is
 *       returned as an {@link java.util.Optional}, which no value holds as a
 *       field.</li>
 *   <li><b>Values.</b> Entries, catalogs, plans, steps and what a run
 *       reports are immutable, with equality by value and a {@code toString}
 *       for a person; no public constructor makes one, so none skips the
 *       checks of its builder or of the plan that makes it. They are not
 *       serializable: a value is shared as what it is made of (a catalog as
 *       its entries' texts). The exceptions are, as every exception is, and
 *       carry what they tell as texts, numbers and constants: a
 *       {@link tarvocat.catalog.PlanFailure} keeps its message, reason,
 *       state and report, not the catalog's values.</li>
 *   <li><b>Threads.</b> Everything may be used from any thread. The API
 *       prints nothing.</li>
 * </ul>
 *
 * <p>The testing library {@code tarvocat-catalog-testing} holds an in-memory
 * catalog, a {@code CatalogClient} with the same rules, for an application's
 * tests.
 *
 * <p>An example: it catalogs a node and a database on it, reads them back,
 * moves the node to another host and uncatalogs both.
 *
 * <pre>{@code
 * package com.example.catalog;
 *
 * import tarvocat.catalog.Catalog;
 * import tarvocat.catalog.CatalogClient;
 * import tarvocat.catalog.CatalogException;
 * import tarvocat.catalog.Database;
 * import tarvocat.catalog.Node;
 * import tarvocat.catalog.PlanFailure;
 * import tarvocat.catalog.VemoCatalog;
 *
 * public final class CatalogExample {
 *     public static void main(String[] args) {
 *         try {
 *             CatalogClient client = VemoCatalog.client();
 *             client.add(Node.builder()
 *                     .name("DEMO").host("db.example.com").service("41000").comment("Sample")
 *                     .build());
 *             client.add(Database.builder().name("DEMODB").alias("DEMODB").onNode("DEMO").build());
 *             Catalog catalog = client.read();
 *             catalog.node("DEMO").ifPresent(node -> System.out.println(
 *                     node.name() + " on " + node.host() + ":" + node.service()
 *                     + " with " + catalog.databasesOn(node.name()).size() + " database(s)"));
 *             client.change(catalog.node("DEMO").orElseThrow().toBuilder().host("new.example.org").build());
 *             System.out.println("now on " + client.read().node("DEMO").orElseThrow().host());
 *             client.removeDatabase("DEMODB");
 *             client.removeNode("DEMO");
 *         } catch (PlanFailure e) {
 *             System.err.println(e.getMessage());
 *             e.report().forEach(System.err::println);
 *             System.exit(1);
 *         } catch (CatalogException e) {
 *             System.err.println(e.getMessage());
 *             System.err.println("reason: " + e.reason() + ", client: " + e.clientMessage().orElse("-"));
 *             System.exit(1);
 *         }
 *     }
 * }
 * }</pre>
 */
package tarvocat.catalog;
