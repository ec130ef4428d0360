package tarvocat.catalog.plan;

/**
 * One step of a {@link Plan}: a node or a database added, changed or removed,
 * with the entry as the catalog shows it before and as the step leaves it.
 * The catalog has no call that changes an entry in place, so a change is the
 * entry's removal and its cataloging anew under the same name or alias.
 */
public sealed interface Step permits NodeStep, DatabaseStep {
    /** What a step does to its entry. */
    enum Kind {
        /** The entry is cataloged: it was not there. */
        ADD,
        /** The entry is uncataloged and cataloged again with other fields. */
        CHANGE,
        /** The entry is uncataloged. */
        REMOVE
    }

    /**
     * What the step does.
     *
     * @return the kind
     */
    Kind kind();

    /**
     * The name of the node, or the alias of the database, that the step is about.
     *
     * @return the name or alias
     */
    String key();

    /**
     * What the step does, for a person: "change node DEMO: host "a" -&gt; "b"".
     *
     * @return one line
     */
    String description();
}
