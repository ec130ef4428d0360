// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog;

import java.util.Objects;

/** A field that differs between two states of an entry. Made by a step or a difference; immutable. */
public final class FieldChange {
    /** What the texts call the local system, in the place of a node's name. */
    static final String LOCAL_SYSTEM = "(local)";

    private final Field field;
    private final String before;
    private final String after;

    FieldChange(Field field, String before, String after) {
        this.field = field;
        this.before = before;
        this.after = after;
    }

    /**
     * The field.
     *
     * @return the field
     */
    public Field field() {
        return field;
    }

    /**
     * Its text before.
     *
     * @return the text; empty when there was none (for {@link Field#NODE}: the local system)
     */
    public String before() {
        return before;
    }

    /**
     * Its text after.
     *
     * @return the text; empty as for {@link #before()}
     */
    public String after() {
        return after;
    }

    @Override
    public boolean equals(Object other) {
        return other instanceof FieldChange change && field == change.field && before.equals(change.before)
                && after.equals(change.after);
    }

    @Override
    public int hashCode() {
        return Objects.hash(field, before, after);
    }

    /**
     * The change for a person: 'host "a" -&gt; "b"'; the local system stands as "(local)".
     *
     * @return the text
     */
    @Override
    public String toString() {
        return field.label() + " \"" + shown(before) + "\" -> \"" + shown(after) + "\"";
    }

    private String shown(String text) {
        return field == Field.NODE && text.isEmpty() ? LOCAL_SYSTEM : text;
    }
}
