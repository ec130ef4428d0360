/**
 * Plans: the steps that make the catalog what an application wants, and their
 * run, all or nothing.
 *
 * <ul>
 *   <li>{@link tarvocat.catalog.plan.Plan}: {@code toMatch} plans against the
 *       catalog as read, {@code carryOut} runs the plan with the undo;</li>
 *   <li>{@link tarvocat.catalog.plan.Step}, {@link tarvocat.catalog.plan.NodeStep},
 *       {@link tarvocat.catalog.plan.DatabaseStep}: each step with its kind and
 *       its entry before and after;</li>
 *   <li>{@link tarvocat.catalog.plan.PlanListener}: what a run tells while it
 *       goes on (progress, warnings, steps planned again);</li>
 *   <li>{@link tarvocat.catalog.plan.PlanFailure}: a run that failed, undone,
 *       with the report of what was undone and whether the catalog is as it
 *       was before;</li>
 *   <li>{@link tarvocat.catalog.plan.Differences}: what differs between two
 *       reads.</li>
 * </ul>
 *
 * <p>An empty plan means that nothing would change, so an application can tell
 * "changed" from "already so". A step that changes an entry uncatalogs it and
 * catalogs it anew: what a read does not show of it (a node's protocol, a
 * database's authentication and principal) then has the client's defaults,
 * which {@link tarvocat.catalog.plan.Plan#resetWarnings()} tells beforehand.
 * Nothing here prints.
 *
 * <pre>{@code
 * Catalog current = VemoCatalog.read();
 * Node demo = new Node("DEMO", "db.example.com", "41000", "Sample", List.of(
 *         new Database("DEMODB", "DEMODB", Optional.of("DEMO"), "", "")));
 * Plan plan = Plan.toMatch(current, new Catalog(current.localSystem(), List.of(demo)), false);
 * plan.steps().forEach(step -> System.out.println(step.description()));
 * try {
 *     plan.carryOut(new PlanListener() {
 *         @Override
 *         public void stepDone(int done, int total) {
 *             System.err.print("\r" + done + " of " + total);
 *         }
 *     });
 * } catch (PlanFailure e) {
 *     System.err.println(e.getMessage());
 *     e.report().forEach(System.err::println);   // ends with whether the catalog is as before
 * }
 * }</pre>
 */
package tarvocat.catalog.plan;
