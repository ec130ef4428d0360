// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool.change;

import java.util.ArrayList;
import java.util.List;
import tarvocat.catalog.Step;

/**
 * What a command that changes the catalog planned and carried out, for its
 * result: the steps planned, numbered in the plan (those after the node steps
 * of an apply planned again as the run goes), and those carried out.
 */
public final class ChangeRun {
    /**
     * A step and its number in the plan.
     *
     * @param number the number, from 1
     * @param step the step
     */
    public record Numbered(int number, Step step) {
    }

    private final String command;
    private final boolean dryRun;
    private final List<Numbered> planned = new ArrayList<>();
    private final List<Numbered> done = new ArrayList<>();

    /**
     * The run of a command.
     *
     * @param command the command's name
     * @param dryRun whether it only plans
     */
    public ChangeRun(String command, boolean dryRun) {
        this.command = command;
        this.dryRun = dryRun;
    }

    /** @return the command's name */
    public String command() {
        return command;
    }

    /** @return whether the command only plans */
    public boolean dryRun() {
        return dryRun;
    }

    /** @return the steps of a dry run, those planned; of a real run, those carried out */
    public List<Numbered> steps() {
        return List.copyOf(dryRun ? planned : done);
    }

    /** @return whether the steps carried out changed the catalog */
    public boolean changed() {
        return !done.isEmpty();
    }

    /** The plan, its steps numbered from 1. */
    void plan(List<Step> steps) {
        planned.clear();
        replan(steps, 1);
    }

    /** The steps from number first on, planned again. */
    void replan(List<Step> steps, int first) {
        planned.subList(Math.min(first - 1, planned.size()), planned.size()).clear();
        for (int i = 0; i < steps.size(); i++) {
            planned.add(new Numbered(first + i, steps.get(i)));
        }
    }

    /** Step number is carried out. */
    void done(int number) {
        done.add(planned.get(number - 1));
    }

    /** The step of a number in the plan. */
    Numbered step(int number) {
        return planned.get(number - 1);
    }
}
