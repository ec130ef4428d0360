// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.catalog.testing;

import java.nio.charset.StandardCharsets;
import java.util.function.IntPredicate;

/**
 * The rules of the stand-in client for the texts of its directories, and its
 * messages: names (node names, database names, aliases) of 1 to 8 letters,
 * digits and {@code @ # $ _}, not beginning with a digit; host names and
 * services of printable ASCII other than the blank; comments of at most 30
 * bytes and paths of at most 12 bytes, neither with control characters, a
 * path without blanks. Like the client, they judge the bytes of modified
 * UTF-8 that the library hands it, not the Java characters: U+0000 is the two
 * bytes C0 80, which a comment may hold.
 */
final class ClientRules {
    static final int NAME_WIDTH = 8;
    static final int HOST_WIDTH = 255;
    static final int SERVICE_WIDTH = 14;
    static final int COMMENT_WIDTH = 30;
    static final int PATH_WIDTH = 12;

    /** The room for a message's detail: the bytes of the status area that hold it. */
    private static final int DETAIL_ROOM = 119;
    private static final String ELLIPSIS = "...";

    private ClientRules() {
    }

    static boolean isName(String text) {
        byte[] bytes = bytes(text);
        return bytes.length >= 1 && bytes.length <= NAME_WIDTH && !isDigit(bytes[0] & 0xff)
                && noByte(bytes, c -> !isNameCharacter(c));
    }

    static boolean isHostName(String text) {
        return isGraphicAscii(text, HOST_WIDTH);
    }

    static boolean isServiceName(String text) {
        return isGraphicAscii(text, SERVICE_WIDTH);
    }

    /** A comment, judged by its bytes as the client judges them: U+0000 is C0 80, no control byte. */
    static boolean isComment(String text) {
        byte[] bytes = bytes(text);
        return bytes.length <= COMMENT_WIDTH && noByte(bytes, ClientRules::isControl);
    }

    /** A path, judged by its bytes as the client judges them. */
    static boolean isPath(String text) {
        byte[] bytes = bytes(text);
        return bytes.length <= PATH_WIDTH && noByte(bytes, c -> c == ' ' || isControl(c));
    }

    /** The text as a message shows it: bytes outside printable ASCII, and the backslash, as \xNN. */
    static String printable(String text) {
        StringBuilder shown = new StringBuilder();
        for (byte b : bytes(text)) {
            int value = b & 0xff;
            String piece = value < 0x20 || value > 0x7e || value == '\\' ? String.format("\\x%02X", value)
                    : String.valueOf((char) value);
            if (shown.length() + piece.length() > DETAIL_ROOM - ELLIPSIS.length()) {
                return shown.append(ELLIPSIS).toString();
            }
            shown.append(piece);
        }
        return shown.toString();
    }

    /** The bytes of modified UTF-8, as the library hands a text to the client. */
    static byte[] bytes(String text) {
        if (text.indexOf('\0') < 0 && !hasSurrogate(text)) {
            return text.getBytes(StandardCharsets.UTF_8);
        }
        StringBuilder latin = new StringBuilder();
        for (char c : text.toCharArray()) {
            if (c >= 0x0001 && c <= 0x007f) {
                latin.append(c);
            } else if (c <= 0x07ff) {
                latin.append((char) (0xc0 | (c >> 6))).append((char) (0x80 | (c & 0x3f)));
            } else {
                latin.append((char) (0xe0 | (c >> 12))).append((char) (0x80 | ((c >> 6) & 0x3f)))
                        .append((char) (0x80 | (c & 0x3f)));
            }
        }
        return latin.toString().getBytes(StandardCharsets.ISO_8859_1);
    }

    /**
     * The text cut to at most limit bytes of modified UTF-8 at the last
     * character boundary within them, a supplementary character's two halves
     * kept together, as the library stores a node's comment.
     */
    static String cut(String text, int limit) {
        int bytes = 0;
        int end = 0;
        while (end < text.length()) {
            int width = Character.isHighSurrogate(text.charAt(end)) && end + 1 < text.length()
                    && Character.isLowSurrogate(text.charAt(end + 1)) ? 2 : 1;
            int size = bytes(text.substring(end, end + width)).length;
            if (bytes + size > limit) {
                break;
            }
            bytes += size;
            end += width;
        }
        return text.substring(0, end);
    }

    /** The text as the client's field of a width holds it: its first bytes, the rest dropped. */
    static String field(String text, int width) {
        return bytes(text).length <= width ? text : cut(text, width);
    }

    /** The bytes before the first blank, as a read gives a name, host name or service. */
    static String firstWord(String text) {
        int blank = text.indexOf(' ');
        return blank < 0 ? text : text.substring(0, blank);
    }

    /** The text without the blanks that pad it, as a read gives a comment or path. */
    static String padless(String text) {
        int end = text.length();
        while (end > 0 && text.charAt(end - 1) == ' ') {
            end--;
        }
        return text.substring(0, end);
    }

    private static boolean isGraphicAscii(String text, int width) {
        byte[] bytes = bytes(text);
        return bytes.length >= 1 && bytes.length <= width && noByte(bytes, c -> c <= 0x20 || c >= 0x7f);
    }

    private static boolean noByte(byte[] bytes, IntPredicate test) {
        for (byte b : bytes) {
            if (test.test(b & 0xff)) {
                return false;
            }
        }
        return true;
    }

    private static boolean isControl(int c) {
        return c < 0x20 || c == 0x7f;
    }

    private static boolean isDigit(int c) {
        return c >= '0' && c <= '9';
    }

    private static boolean isNameCharacter(int c) {
        return c >= 'A' && c <= 'Z' || c >= 'a' && c <= 'z' || isDigit(c) || "@#$_".indexOf(c) >= 0;
    }

    private static boolean hasSurrogate(String text) {
        return text.chars().anyMatch(c -> Character.isSurrogate((char) c));
    }
}
