// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.tool.core;

import java.nio.ByteBuffer;
import java.nio.charset.CharacterCodingException;
import java.nio.charset.CodingErrorAction;
import java.nio.charset.StandardCharsets;
import java.util.ArrayList;
import java.util.Arrays;
import java.util.HexFormat;
import java.util.List;

/**
 * The arguments as the bytes that were typed. A virtual machine decodes its
 * command line by the locale, and under "C", or with no locale at all, every
 * byte outside ASCII becomes U+FFFD. So the launcher hands over each argument
 * as the hexadecimal digits of its bytes, after a first word that says so, and
 * here they become text again, as UTF-8. Bytes that are not UTF-8 are refused:
 * guessing would put something else in the catalog than what was typed.
 *
 * <p>Without that first word (the tool run by java directly), the arguments
 * are taken as the virtual machine decoded them.
 */
public final class LauncherArguments {
    /** The first word of the arguments when the launcher hands them over as hexadecimal digits. */
    public static final String HEX_MARKER = "--launcher-hex-arguments";

    private LauncherArguments() {
    }

    /**
     * The arguments as text.
     *
     * @param args the arguments of main
     * @return the words of the command line
     * @throws UsageException when an argument is not the launcher's hexadecimal digits of UTF-8 text
     */
    public static List<String> decode(String[] args) throws UsageException {
        if (args.length == 0 || !args[0].equals(HEX_MARKER)) {
            return Arrays.asList(args);
        }
        List<String> words = new ArrayList<>(args.length - 1);
        for (int i = 1; i < args.length; i++) {
            words.add(text(bytes(args[i])));
        }
        return words;
    }

    private static byte[] bytes(String hex) throws UsageException {
        try {
            return HexFormat.of().parseHex(hex);
        } catch (IllegalArgumentException e) {
            throw new UsageException("an argument did not come from the launcher as hexadecimal"
                    + " digits: " + Printable.of(hex));
        }
    }

    private static String text(byte[] bytes) throws UsageException {
        try {
            return StandardCharsets.UTF_8.newDecoder()
                    .onMalformedInput(CodingErrorAction.REPORT)
                    .onUnmappableCharacter(CodingErrorAction.REPORT)
                    .decode(ByteBuffer.wrap(bytes)).toString();
        } catch (CharacterCodingException e) {
            throw new UsageException("an argument is not UTF-8 text: " + shown(bytes));
        }
    }

    /** The bytes as UTF-8 text when they are, else with every one outside printable ASCII as \xHH. */
    static String textOrEscapes(byte[] bytes) {
        try {
            return text(bytes);
        } catch (UsageException e) {
            return shown(bytes);
        }
    }

    /** The bytes with every one outside printable ASCII as \xHH. */
    private static String shown(byte[] bytes) {
        StringBuilder out = new StringBuilder();
        for (byte b : bytes) {
            int value = b & 0xFF;
            if (value >= 0x20 && value < 0x7F && value != '\\') {
                out.append((char) value);
            } else {
                out.append(String.format("\\x%02X", value));
            }
        }
        return out.toString();
    }
}
