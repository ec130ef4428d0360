// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog;

import java.util.Objects;

/**
 * The limits that tarvocat's library sets on the texts of a node, each on one
 * parameter of the library: lengths in <b>bytes of modified UTF-8</b> (a
 * character outside ASCII counts two or three bytes, one outside the Basic
 * Multilingual Plane six, and U+0000 two).
 *
 * <p>A node's name, host name and service count whole but for their trailing
 * blanks, so that a text reaches the client whole or is refused, never cut
 * into another name. A comment, and the name of a node to uncatalog, count
 * only their first word: the bytes before the first blank (U+0020; a tab
 * counts as any other character), so a text that begins with a blank counts
 * 0. A comment whose first word fits but that is longer than 30 bytes is
 * stored cut to 30 bytes, at the last character boundary within them.
 *
 * <p>{@link Node.Builder#build()} and every {@link CatalogClient}'s
 * {@link CatalogClient#add(Node)} apply the first four, and
 * {@link CatalogClient#removeNode(String)} applies
 * {@link #NODE_NAME_TO_UNCATALOG}, raising {@link TextTooLongException} with
 * the library's own message.
 */
public enum TextLimit {
    /** A node's name, as it is cataloged: 8 bytes, trailing blanks not counted. */
    NODE_NAME(Field.NAME, "nodeName", 8, Counting.WHOLE),
    /** A node's comment: its first word at most 30 bytes. */
    COMMENT(Field.COMMENT, "comment", 30, Counting.FIRST_WORD),
    /** A node's host name: 255 bytes, trailing blanks not counted. */
    HOST(Field.HOST, "hostName", 255, Counting.WHOLE),
    /** A node's service: 14 bytes, trailing blanks not counted. */
    SERVICE(Field.SERVICE, "service", 14, Counting.WHOLE),
    /** The name of a node to uncatalog: its first word at most 8 bytes. */
    NODE_NAME_TO_UNCATALOG(Field.NAME, "nodeName", 8, Counting.FIRST_WORD);

    /** What of a text counts against a limit. */
    private enum Counting {
        WHOLE, FIRST_WORD
    }

    private final Field field;
    private final String parameter;
    private final int limit;
    private final Counting counting;

    TextLimit(Field field, String parameter, int limit, Counting counting) {
        this.field = field;
        this.parameter = parameter;
        this.limit = limit;
        this.counting = counting;
    }

    /**
     * The field the limit is on.
     *
     * @return the field
     */
    public Field field() {
        return field;
    }

    /**
     * The name of the library's parameter that takes the text, as the
     * library's message names it.
     *
     * @return the parameter's name: "nodeName", "comment", "hostName" or "service"
     */
    public String parameter() {
        return parameter;
    }

    /**
     * The longest length accepted.
     *
     * @return the limit, in bytes
     */
    public int limit() {
        return limit;
    }

    /**
     * The length of a text as this limit counts it.
     *
     * @param text the text
     * @return its length in bytes of modified UTF-8: the whole text but for its
     *     trailing blanks, or its first word
     */
    public int lengthOf(String text) {
        int end = Objects.requireNonNull(text, "text").length();
        if (counting == Counting.FIRST_WORD) {
            int blank = text.indexOf(' ');
            end = blank < 0 ? end : blank;
        } else {
            while (end > 0 && text.charAt(end - 1) == ' ') {
                end--;
            }
        }
        return modifiedUtf8Bytes(text, end);
    }

    /**
     * Refuses a text over the limit.
     *
     * @param text the text
     * @return the text, when it is within the limit
     * @throws TextTooLongException when it is over the limit
     */
    public String check(String text) {
        int length = lengthOf(Objects.requireNonNull(text, "text"));
        if (length > limit) {
            throw new TextTooLongException(this, length);
        }
        return text;
    }

    /** Refuses a node's text over its limit, in the order the library checks them: name, comment, host, service. */
    static void checkNode(String name, String comment, String host, String service) {
        NODE_NAME.check(name);
        COMMENT.check(comment);
        HOST.check(host);
        SERVICE.check(service);
    }

    /** The bytes of the first end characters of a text in modified UTF-8. */
    static int modifiedUtf8Bytes(String text, int end) {
        int bytes = 0;
        for (int i = 0; i < end; i++) {
            char c = text.charAt(i);
            bytes += c >= 0x0001 && c <= 0x007f ? 1 : c <= 0x07ff ? 2 : 3;
        }
        return bytes;
    }
}
