// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool.core;

/** Numbers of things in words, for the tool's messages. */
public final class Words {
    private Words() {
    }

    /**
     * A number and its noun.
     *
     * @param number how many
     * @param thing the noun in the singular
     * @return "1 node", "2 nodes"
     */
    public static String count(int number, String thing) {
        return number + " " + thing + (number == 1 ? "" : "s");
    }

    /**
     * The verb that agrees with a number of things.
     *
     * @param number how many
     * @param singular the verb for one: "stays"
     * @param plural the verb for more, or none: "stay"
     * @return the one that agrees
     */
    public static String agreeing(int number, String singular, String plural) {
        return number == 1 ? singular : plural;
    }
}
