// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

/**
 * Plans: the steps that make the catalog what an application wants, and their
 * run on a {@link tarvocat.catalog.CatalogClient}, all or nothing.
 *
 * <ul>
 *   <li>{@link tarvocat.catalog.plan.Plan}: {@code toMatch} plans against a
 *       wanted catalog, {@code toChange} the change of one entry,
 *       {@code carryOut} runs the plan with the undo;</li>
 *   <li>{@link tarvocat.catalog.plan.Step}, {@link tarvocat.catalog.plan.NodeStep},
 *       {@link tarvocat.catalog.plan.DatabaseStep}: each step with its kind, its
 *       entry before and after, its {@link tarvocat.catalog.plan.FieldChange}s
 *       and its {@link tarvocat.catalog.plan.Call}s;</li>
 *   <li>{@link tarvocat.catalog.plan.PlanListener}: what a run tells while it
 *       goes on (progress, {@link tarvocat.catalog.plan.ResetWarning}s, steps
 *       planned again);</li>
 *   <li>{@link tarvocat.catalog.plan.PlanFailure}: a run that failed, undone,
 *       with each {@link tarvocat.catalog.plan.Undo} and how the catalog
 *       compares with the one before: exactly as it was, the same entries
 *       with some cataloged again or moved, or not as it was;</li>
 *   <li>{@link tarvocat.catalog.plan.Differences}: what differs between two
 *       reads, as {@link tarvocat.catalog.plan.Difference}s.</li>
 * </ul>
 *
 * <p>What a plan reports is data, each part with a {@code toString} for a
 * person. An empty plan means that nothing would change, so an application
 * can tell "changed" from "already so". A step that changes an entry
 * uncatalogs it and catalogs it anew: what a read does not show of it (a
 * node's protocol, a database's authentication and principal) then has the
 * client's defaults, which {@link tarvocat.catalog.plan.Plan#resetWarnings()}
 * tells beforehand. Nothing here prints.
 *
 * <pre>{@code
 * Catalog current = client.read();
 * Catalog wanted = current.toBuilder()
 *         .node(NodeEntry.builder().name("DEMO").host("db.example.com").service("41000").build())
 *         .database(DatabaseEntry.builder().name("DEMODB").alias("DEMODB").onNode("DEMO").build())
 *         .build();
 * Plan plan = Plan.toMatch(current, wanted);
 * plan.steps().forEach(System.out::println);
 * try {
 *     plan.carryOut(client, new PlanListener() {
 *         @Override
 *         public void stepDone(int done, int total) {
 *             System.err.print("\r" + done + " of " + total);
 *         }
 *     });
 * } catch (PlanFailure e) {
 *     System.err.println(e.getMessage());
 *     e.report().forEach(System.err::println);   // ends with whether the catalog is as before
 *     if (!e.catalogAsBefore()) {
 *         e.differences().forEach(difference -> System.err.println(difference.kind() + " " + difference.key()));
 *     }
 * }
 * }</pre>
 */
package tarvocat.catalog.plan;
