// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog;

import java.util.List;

/**
 * What a run of a plan tells while it goes on. Every method has a default
 * that does nothing; a listener is called on the thread that carries out the
 * plan. An exception that a listener raises fails the run like a failed call:
 * what was done is undone.
 */
public interface PlanListener {
    /**
     * A step is done.
     *
     * @param done the number of the step, from 1
     * @param total the number of steps in the plan
     */
    default void stepDone(int done, int total) {
    }

    /**
     * A call cataloged again an entry that was there: what a read does not
     * show of it now has the client's defaults.
     *
     * @param warning the warning, of the tense {@link ResetWarning.Tense#MADE}
     */
    default void warning(ResetWarning warning) {
    }

    /**
     * After the node steps the catalog shows other databases than planned
     * (an added node brought back databases that its directory still held):
     * the steps after the node steps are planned again.
     *
     * @param steps the steps left, in order
     * @param first the number of the first of them in the plan
     */
    default void replanned(List<Step> steps, int first) {
    }
}
