// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool.format;

/**
 * Checks a JSON string as it stands in the text, for what Jackson's parser
 * lets pass: half a surrogate pair (written as is or as a backslash-u escape)
 * without its other half, and a backslash-u escape whose four digits are not
 * ASCII hexadecimal digits (Jackson reads other digits, such as Arabic-Indic
 * ones, as some other character). Jackson has checked the rest.
 */
final class RawStrings {
    private static final String HEX_DIGITS = "0123456789abcdefABCDEF";

    /** What is wrong, and where in the text. */
    record Fault(int offset, String message) {
    }

    private RawStrings() {
    }

    /** The first fault of the string whose opening quote stands at start; null when it has none. */
    static Fault check(String text, int start) {
        int position = start + 1;
        int pendingHigh = -1;
        while (position < text.length() && text.charAt(position) != '"') {
            int unitStart = position;
            char unit;
            if (text.charAt(position) == '\\') {
                if (!text.startsWith("u", position + 1)) {
                    position += 2;
                    if (pendingHigh >= 0) {
                        return alone(text, pendingHigh);
                    }
                    continue;
                }
                if (!hexDigits(text, position + 2)) {
                    return new Fault(position, "a \\u escape needs four hexadecimal digits");
                }
                unit = (char) Integer.parseInt(text.substring(position + 2, position + 6), 16);
                position += 6;
            } else {
                unit = text.charAt(position);
                position++;
            }
            if (pendingHigh >= 0 && !Character.isLowSurrogate(unit)) {
                return alone(text, pendingHigh);
            }
            if (pendingHigh < 0 && Character.isLowSurrogate(unit)) {
                return alone(text, unitStart);
            }
            pendingHigh = pendingHigh < 0 && Character.isHighSurrogate(unit) ? unitStart : -1;
        }
        return pendingHigh >= 0 ? alone(text, pendingHigh) : null;
    }

    private static boolean hexDigits(String text, int from) {
        if (from + 4 > text.length()) {
            return false;
        }
        for (int i = from; i < from + 4; i++) {
            if (HEX_DIGITS.indexOf(text.charAt(i)) < 0) {
                return false;
            }
        }
        return true;
    }

    private static Fault alone(String text, int offset) {
        String written = text.charAt(offset) == '\\' ? " (" + text.substring(offset, offset + 6) + ")"
                : "";
        return new Fault(offset, "half a surrogate pair" + written + " stands alone");
    }
}
