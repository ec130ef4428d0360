// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

/**
 * A typed Java API for the Vemo client's catalog: its node directory and its
 * system database directory, through the host class {@code UtilityCollection}
 * and tarvocat's native library.
 *
 * <ul>
 *   <li>{@link tarvocat.catalog.CatalogClient}: read the catalog, add and
 *       remove entries; {@link tarvocat.catalog.VemoCatalog#client()} gives
 *       this machine's, beside the probe that says whether it can be used;</li>
 *   <li>{@link tarvocat.catalog.Catalog}, {@link tarvocat.catalog.LocalSystem},
 *       {@link tarvocat.catalog.Node}, {@link tarvocat.catalog.Database}: the
 *       catalog as it was read, immutable; {@link tarvocat.catalog.Catalog.Builder}
 *       makes one to aim at;</li>
 *   <li>{@link tarvocat.catalog.NodeEntry}, {@link tarvocat.catalog.DatabaseEntry}:
 *       what to catalog, each field named at the call site, with its limits
 *       ({@link tarvocat.catalog.TextLimit});</li>
 *   <li>{@link tarvocat.catalog.CatalogException} with its
 *       {@link tarvocat.catalog.ReasonCode}, {@link tarvocat.catalog.TextTooLongException}
 *       and {@link tarvocat.catalog.CatalogUnavailableException};</li>
 *   <li>the package {@code tarvocat.catalog.plan}: the steps that make the
 *       catalog match the one wanted, and their run with the undo.</li>
 * </ul>
 *
 * <p>Texts are never null: an empty text means there is none (an empty node
 * of a database, the local system). Everything may be used from any thread.
 * The API prints nothing. The testing library {@code tarvocat-catalog-testing}
 * holds an in-memory catalog, a {@code CatalogClient} with the same rules,
 * for an application's tests.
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
 * import tarvocat.catalog.DatabaseEntry;
 * import tarvocat.catalog.NodeEntry;
 * import tarvocat.catalog.VemoCatalog;
 * import tarvocat.catalog.plan.Plan;
 * import tarvocat.catalog.plan.PlanFailure;
 *
 * public final class CatalogExample {
 *     public static void main(String[] args) {
 *         if (!VemoCatalog.isAvailable()) {
 *             System.err.println(VemoCatalog.unavailabilityCause().orElseThrow().getMessage());
 *             System.exit(1);
 *         }
 *         CatalogClient client = VemoCatalog.client();
 *         try {
 *             NodeEntry demo = NodeEntry.builder()
 *                     .name("DEMO").host("db.example.com").service("41000").comment("Sample")
 *                     .build();
 *             client.add(demo);
 *             client.add(DatabaseEntry.builder().name("DEMODB").alias("DEMODB").onNode("DEMO").build());
 *             Catalog catalog = client.read();
 *             catalog.node("DEMO").ifPresent(node -> System.out.println(
 *                     node.name() + " on " + node.host() + ":" + node.service()
 *                     + " with " + node.databases().size() + " database(s)"));
 *             Plan.toChange(catalog, demo.toBuilder().host("new.example.org").build()).carryOut(client);
 *             System.out.println("now on " + client.read().node("DEMO").orElseThrow().host());
 *             client.removeDatabase("DEMODB");
 *             client.removeNode("DEMO");
 *         } catch (CatalogException e) {
 *             System.err.println(e.getMessage());
 *             System.err.println("reason: " + e.reason() + ", client: " + e.clientMessage().orElse("-"));
 *             System.exit(1);
 *         } catch (PlanFailure e) {
 *             System.err.println(e.getMessage());
 *             e.report().forEach(System.err::println);
 *             System.exit(1);
 *         }
 *     }
 * }
 * }</pre>
 */
package tarvocat.catalog;
