// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog;

/**
 * A text over a limit of tarvocat's library, refused before anything reached
 * the client. Its message is the library's own ("The length of parameter
 * nodeName can't exceed 8 characters", the limit being in bytes); its
 * accessors say which limit, and how long the text was.
 */
public final class TextTooLongException extends IllegalArgumentException {
    private static final long serialVersionUID = 1L;

    /** The limit. */
    private final TextLimit limit;
    /** The length of the text as the limit counts it. */
    private final int length;

    /** A text over a limit, its length as the limit counts it, in bytes. */
    TextTooLongException(TextLimit limit, int length) {
        super("The length of parameter " + limit.parameter() + " can't exceed " + limit.limit() + " characters");
        this.limit = limit;
        this.length = length;
    }

    /**
     * The limit the text is over.
     *
     * @return the limit
     */
    public TextLimit limit() {
        return limit;
    }

    /**
     * The text's length as the limit counts it.
     *
     * @return the length, in bytes of modified UTF-8
     */
    public int length() {
        return length;
    }
}
