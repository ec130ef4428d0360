/**
 * A typed Java API for the Vemo client's catalog: its node directory and its
 * system database directory, through the host class {@code UtilityCollection}
 * and tarvocat's native library.
 *
 * <ul>
 *   <li>{@link tarvocat.catalog.VemoCatalog}: the probe, the read and the changes;</li>
 *   <li>{@link tarvocat.catalog.Catalog}, {@link tarvocat.catalog.LocalSystem},
 *       {@link tarvocat.catalog.Node}, {@link tarvocat.catalog.Database}: the
 *       catalog as it was read, immutable;</li>
 *   <li>{@link tarvocat.catalog.NodeEntry}, {@link tarvocat.catalog.DatabaseEntry}:
 *       what to catalog, each field named at the call site, with its limits;</li>
 *   <li>{@link tarvocat.catalog.CatalogException} with its
 *       {@link tarvocat.catalog.ReasonCode}, and
 *       {@link tarvocat.catalog.CatalogUnavailableException};</li>
 *   <li>the package {@code tarvocat.catalog.plan}: the steps that make the
 *       catalog match the one wanted, and their run with the undo.</li>
 * </ul>
 *
 * <p>Everything may be used from any thread. The API prints nothing.
 *
 * <p>An example: it catalogs a node and a database on it, reads them back and
 * uncatalogs them.
 *
 * <pre>{@code
 * package com.example.catalog;
 *
 * import tarvocat.catalog.Catalog;
 * import tarvocat.catalog.CatalogException;
 * import tarvocat.catalog.DatabaseEntry;
 * import tarvocat.catalog.NodeEntry;
 * import tarvocat.catalog.VemoCatalog;
 *
 * public final class CatalogExample {
 *     public static void main(String[] args) {
 *         if (!VemoCatalog.isAvailable()) {
 *             System.err.println(VemoCatalog.unavailabilityCause().orElseThrow().getMessage());
 *             System.exit(1);
 *         }
 *         try {
 *             VemoCatalog.add(NodeEntry.builder()
 *                     .name("DEMO").host("db.example.com").service("41000").comment("Sample")
 *                     .build());
 *             VemoCatalog.add(DatabaseEntry.builder()
 *                     .name("DEMODB").alias("DEMODB").onNode("DEMO")
 *                     .build());
 *             Catalog catalog = VemoCatalog.read();
 *             catalog.node("DEMO").ifPresent(node -> System.out.println(
 *                     node.name() + " on " + node.host() + ":" + node.service()
 *                     + " with " + node.databases().size() + " database(s)"));
 *             VemoCatalog.removeDatabase("DEMODB");
 *             VemoCatalog.removeNode("DEMO");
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
