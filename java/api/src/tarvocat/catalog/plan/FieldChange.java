// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog.plan;

import java.io.Serializable;
import java.util.Objects;
import tarvocat.catalog.Field;

/**
 * A field that differs between two states of an entry.
 *
 * @param field the field
 * @param before its text before; empty when there was none (for {@link Field#NODE}:
 *     the local system)
 * @param after its text after; empty as for before
 * @serial exclude
 */
public record FieldChange(Field field, String before, String after) implements Serializable {
    /** What the texts call the local system, in the place of a node's name. */
    static final String LOCAL_SYSTEM = "(local)";

    /**
     * Refuses null components.
     *
     * @param field the field, as the record describes it
     * @param before the text before, as the record describes it
     * @param after the text after, as the record describes it
     */
    public FieldChange {
        Objects.requireNonNull(field, "field");
        Objects.requireNonNull(before, "before");
        Objects.requireNonNull(after, "after");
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
