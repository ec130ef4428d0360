// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog.plan;

import java.util.List;
import java.util.Optional;

/** What the two kinds of step share. */
final class Steps {
    private Steps() {
    }

    /** Refuses an entry before for an add, none for the others; an entry after for a removal, none for the others. */
    static void requireShape(Step.Kind kind, Optional<?> before, Optional<?> after) {
        boolean add = kind == Step.Kind.ADD;
        boolean removal = kind == Step.Kind.REMOVE;
        if (before.isPresent() == add || after.isPresent() == removal) {
            throw new IllegalArgumentException("A step of kind " + kind + " needs "
                    + (add ? "no entry before" : "the entry before") + " and "
                    + (removal ? "no entry after" : "the entry after"));
        }
    }

    /** The calls of a step: the uncatalog of the entry before, then the catalog of the entry after. */
    static List<Call> calls(Step.Kind kind, Optional<Call> uncatalog, Optional<Call> catalog) {
        return switch (kind) {
            case ADD -> List.of(catalog.orElseThrow());
            case CHANGE -> List.of(uncatalog.orElseThrow(), catalog.orElseThrow());
            case REMOVE -> List.of(uncatalog.orElseThrow());
        };
    }
}
