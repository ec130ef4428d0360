// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog;

import java.util.List;
import java.util.stream.Collectors;

/** What the two kinds of step share. */
final class Steps {
    private Steps() {
    }

    /** The calls of a step: the uncatalog of the entry before, then the catalog of the entry after. */
    static List<Call> calls(Action action, Call uncatalog, Call catalog) {
        return switch (action) {
            case ADD -> List.of(catalog);
            case CHANGE -> List.of(uncatalog, catalog);
            case REMOVE -> List.of(uncatalog);
        };
    }

    /** 'add node N: TEXTS', 'change node N: CHANGES', 'remove node N: TEXTS'. */
    static String describe(Step step, String entry, String before, String after) {
        return switch (step.action()) {
            case ADD -> "add " + entry + " " + step.key() + ": " + after;
            case CHANGE -> "change " + entry + " " + step.key() + ": "
                    + step.changes().stream().map(FieldChange::toString).collect(Collectors.joining(", "));
            case REMOVE -> "remove " + entry + " " + step.key() + ": " + before;
        };
    }
}
