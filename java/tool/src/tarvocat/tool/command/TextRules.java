// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0
package tarvocat.tool.command;

import java.util.EnumSet;
import java.util.Set;
import tarvocat.catalog.Field;
import tarvocat.tool.core.Printable;
import tarvocat.tool.core.ToolFailure;

/**
 * The texts the tool refuses before any call, in a dry run as in a real run,
 * because the catalog would not hold them as they were given: a character
 * outside the Basic Multilingual Plane in any text, and a blank in a text
 * that the catalog reads only up to its first blank. Each refusal is an
 * argument error that names where the text came from.
 */
final class TextRules {
    /** The fields that a read gives up to their first blank. */
    private static final Set<Field> READ_UP_TO_A_BLANK = EnumSet.of(Field.NAME, Field.HOST, Field.SERVICE,
            Field.DATABASE_NAME, Field.ALIAS, Field.NODE);

    private TextRules() {
    }

    /**
     * Refuses a text that the catalog would not hold as given.
     *
     * @param where the argument, or the place in a file, that the text came from
     * @param field the field the text is for
     * @param text the text; null for one not given
     * @return the text
     * @throws ToolFailure an argument error that names where and why
     */
    static String checked(String where, Field field, String text) throws ToolFailure {
        if (text == null) {
            return null;
        }
        inThePlane(where, text);
        if (READ_UP_TO_A_BLANK.contains(field) && text.indexOf(' ') >= 0) {
            throw ToolFailure.argument(where + ": " + what(field) + " cannot hold a blank (\"" + Printable.of(text)
                    + "\"): the catalog reads it only up to its first blank");
        }
        return text;
    }

    /**
     * Refuses a character outside the Basic Multilingual Plane: also in the
     * name of an entry to uncatalog or change, which the client would be handed
     * as other bytes than those it holds.
     *
     * @param where the argument, or the place in a file, that the text came from
     * @param text the text
     * @return the text
     * @throws ToolFailure an argument error that names where and why
     */
    static String inThePlane(String where, String text) throws ToolFailure {
        int outside = text.codePoints().filter(Character::isSupplementaryCodePoint).findFirst().orElse(-1);
        if (outside >= 0) {
            // The virtual machine hands native code modified UTF-8, which writes such a
            // character as its two surrogate halves of three bytes each.
            throw ToolFailure.argument(where + ": the character " + String.format("U+%04X", outside)
                    + " lies outside the Basic Multilingual Plane: the library would hand it to the client as six"
                    + " bytes of modified UTF-8, not as its four bytes of UTF-8");
        }
        return text;
    }

    /**
     * Refuses a text that a change keeps from the catalog and would catalog
     * again as other bytes: one that another program stored with a character
     * outside the Basic Multilingual Plane, which the library reads back as
     * two surrogate halves and would hand back as six bytes.
     *
     * @param what the text, as "the comment of node N1"
     * @param option the option that replaces it
     * @param text the text kept; null for one that the change replaces
     * @throws ToolFailure an argument error that names the text and the option
     */
    static void keptInThePlane(String what, String option, String text) throws ToolFailure {
        if (text != null) {
            inThePlane(what + ", which the change keeps (give " + option + " to replace it)", text);
        }
    }

    private static String what(Field field) {
        return switch (field) {
            case NAME, NODE -> "a node's name";
            case HOST -> "a host name";
            case SERVICE -> "a service";
            case DATABASE_NAME -> "a database's name";
            case ALIAS -> "an alias";
            default -> "this text";
        };
    }
}
