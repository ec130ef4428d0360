// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool.core;

import java.util.stream.IntStream;

/**
 * Texts from the catalog or from the client library may hold any character,
 * line breaks included. Where the tool prints them for a person (a table row,
 * an error line), each control character is shown as an escape so that one
 * entry or one error always stays on one line.
 */
public final class Printable {
    /** What stands for half a surrogate pair, which no output encoding can write. */
    private static final int REPLACEMENT = 0xFFFD;

    private Printable() {
    }

    /**
     * A text for one line.
     *
     * @param text any text; null is shown as empty
     * @return the text with each control character as an escape
     */
    public static String of(String text) {
        return escaped(text, false);
    }

    /**
     * A text that may be of any length, for an error line: made printable and,
     * beyond its first 20 characters, cut and told by its length, so that the
     * line stays short ("12345678901234567890... (400 characters)").
     *
     * @param text the text
     * @return the text, or its start and its length
     */
    public static String shortened(String text) {
        int shown = 20;
        if (text.codePointCount(0, text.length()) <= shown + 10) {
            return of(text);
        }
        return of(text.substring(0, text.offsetByCodePoints(0, shown))) + "... ("
                + text.codePointCount(0, text.length()) + " characters)";
    }

    /**
     * The same, with a backslash written as two as well, so that a script can
     * tell an escape from the text: the form of a TSV field.
     *
     * @param text the text
     * @return the field
     */
    public static String unambiguous(String text) {
        return escaped(text, true);
    }

    /**
     * A comment or path as the client keeps it: without the blanks that pad
     * it, so that two texts that differ only there are the same entry.
     *
     * @param text the text
     * @return the text without its trailing blanks
     */
    public static String padless(String text) {
        int end = text.length();
        while (end > 0 && text.charAt(end - 1) == ' ') {
            end--;
        }
        return text.substring(0, end);
    }

    private static String escaped(String text, boolean backslash) {
        if (text == null) {
            return "";
        }
        StringBuilder out = new StringBuilder(text.length());
        codePoints(text).forEach(c -> {
            if (backslash && c == '\\') {
                out.append("\\\\");
            } else {
                appendCodePoint(out, c);
            }
        });
        return out.toString();
    }

    /**
     * The code points of a text, each half of a surrogate pair that stands
     * alone given as U+FFFD.
     *
     * @param text the text
     * @return its code points
     */
    public static IntStream codePoints(String text) {
        return text.codePoints().map(c -> Character.getType(c) == Character.SURROGATE
                ? REPLACEMENT : c);
    }

    private static void appendCodePoint(StringBuilder out, int c) {
        switch (c) {
            case '\n' -> out.append("\\n");
            case '\r' -> out.append("\\r");
            case '\t' -> out.append("\\t");
            default -> {
                if (Character.isISOControl(c)) {
                    out.append(String.format("\\u%04x", c));
                } else {
                    out.appendCodePoint(c);
                }
            }
        }
    }
}
