// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package tarvocat.e2e;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertFalse;
import static org.junit.jupiter.api.Assertions.assertThrows;
import static org.junit.jupiter.api.Assertions.assertTrue;

import com.orlix.tavrik.hostconnection.HostConnectionException;
import com.orlix.tavrik.hostconnection.UtilityCollection;
import java.io.ByteArrayOutputStream;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;
import java.util.List;
import java.util.Map;
import java.util.stream.Stream;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.extension.RegisterExtension;
import org.junit.jupiter.params.ParameterizedTest;
import org.junit.jupiter.params.provider.Arguments;
import org.junit.jupiter.params.provider.MethodSource;
import tarvocat.testing.FreshCatalog;
import vemo.standin.StandinControl;

/**
 * What catalogTCPIPNode does with texts that hold blanks or characters
 * outside ASCII, at and around each limit, as one table. A node name, host
 * name or service is measured whole, trailing blanks aside: it is refused
 * with the length message, without a call of the client, or reaches the
 * client whole, which stores it exactly or refuses its content with a
 * message of its own. A comment is measured by its first word and cut to its
 * 30 bytes, never inside a character. What is stored is checked in the
 * directory file, byte for byte, and through getCatalog.
 */
class NodeTextsTest {
    @RegisterExtension
    final FreshCatalog freshCatalog = new FreshCatalog();

    /** What becomes of one call. */
    sealed interface Outcome permits Refused, Stored, RefusedByClient {}

    /** The length message for this parameter and limit. */
    record Refused(String parameter, int limit) implements Outcome {}

    /** The node entry holds these texts (the comment as cut). */
    record Stored(String nodeName, String comment, String hostName, String service) implements Outcome {}

    /** The client's refusal, reason code 129, its message beginning so. */
    record RefusedByClient(String messageStart) implements Outcome {}

    private static final String E = "\u00e9";        // 2 bytes of modified UTF-8
    private static final String U = "\u00fc";        // 2 bytes
    private static final String EURO = "\u20ac";     // 3 bytes
    private static final String SMILE = "\uD83D\uDE00";  // 2 x 3 bytes

    private static Arguments row(String what, String nodeName, String comment, String hostName,
            String service, Outcome outcome) {
        return Arguments.of(what, nodeName, comment, hostName, service, outcome);
    }

    private static Stored stored(String nodeName, String comment, String hostName, String service) {
        return new Stored(nodeName, comment, hostName, service);
    }

    private static RefusedByClient client(String messageStart) {
        return new RefusedByClient("Error cataloging node: " + messageStart);
    }

    static Stream<Arguments> texts() {
        String h255 = "h".repeat(255);
        return Stream.of(
                // nodeName: at most 8
                row("nodeName of 8", "ABCDEFGH", null, "h", "s", stored("ABCDEFGH", "", "h", "s")),
                row("nodeName of 9", "ABCDEFGHI", null, "h", "s", new Refused("nodeName", 8)),
                row("nodeName with a blank after 8 bytes", "ABCDEFGH X", null, "h", "s",
                        new Refused("nodeName", 8)),
                row("nodeName: a leading blank counts", " ABCDEFGH", null, "h", "s",
                        new Refused("nodeName", 8)),
                row("nodeName: trailing blanks do not count", "ABCDEFGH   ", null, "h", "s",
                        stored("ABCDEFGH", "", "h", "s")),
                row("nodeName with an inner blank, 8 bytes", "AB CDEFG", null, "h", "s",
                        client("[E-1012] The node name \"AB CDEFG\" is not valid")),
                row("nodeName of 8 bytes with a 2-byte character", "ABCDEF" + E, null, "h", "s",
                        client("[E-1012] The node name \"ABCDEF\\xC3\\xA9\" is not valid")),
                row("nodeName of 9 bytes with a 2-byte character", "ABCDEFG" + E, null, "h", "s",
                        new Refused("nodeName", 8)),
                // comment: its first word at most 30, cut to 30 bytes
                row("comment of 30", "N", "c".repeat(30), "h", "s", stored("N", "c".repeat(30), "h", "s")),
                row("comment of 31", "N", "c".repeat(31), "h", "s", new Refused("comment", 30)),
                row("comment of 15 two-byte characters", "N", E.repeat(15), "h", "s",
                        stored("N", E.repeat(15), "h", "s")),
                row("comment of 16 two-byte characters", "N", E.repeat(16), "h", "s",
                        new Refused("comment", 30)),
                row("comment with a 6-byte character that fits", "N", "x " + SMILE, "h", "s",
                        stored("N", "x " + SMILE, "h", "s")),
                row("comment with trailing blanks", "N", "two words  ", "h", "s",
                        stored("N", "two words", "h", "s")),
                row("comment cut before a 2-byte character across byte 30", "N", "x  " + U.repeat(15),
                        "h", "s", stored("N", "x  " + U.repeat(13), "h", "s")),
                row("comment cut after a 2-byte character that ends at byte 30", "N", "x " + E.repeat(15),
                        "h", "s", stored("N", "x " + E.repeat(14), "h", "s")),
                row("comment cut before a 3-byte character, 1 byte of it in the area", "N",
                        "x " + EURO.repeat(10), "h", "s", stored("N", "x " + EURO.repeat(9), "h", "s")),
                row("comment cut before a 3-byte character, 2 bytes of it in the area", "N",
                        "x " + "c".repeat(26) + EURO, "h", "s", stored("N", "x " + "c".repeat(26), "h", "s")),
                row("comment cut before a 6-byte character, inside its first half", "N",
                        "x " + "c".repeat(26) + SMILE, "h", "s", stored("N", "x " + "c".repeat(26), "h", "s")),
                row("comment cut before a 6-byte character, between its halves", "N",
                        "x " + "c".repeat(25) + SMILE, "h", "s", stored("N", "x " + "c".repeat(25), "h", "s")),
                row("comment cut before a 6-byte character, inside its second half", "N",
                        "x " + "c".repeat(24) + SMILE + "z", "h", "s",
                        stored("N", "x " + "c".repeat(24), "h", "s")),
                // hostName: at most 255
                row("hostName of 255", "N", null, h255, "s", stored("N", "", h255, "s")),
                row("hostName of 256", "N", null, "h".repeat(256), "s", new Refused("hostName", 255)),
                row("hostName of 300 with a blank at byte 10", "N", null,
                        "h".repeat(10) + " " + "h".repeat(289), "s", new Refused("hostName", 255)),
                row("hostName of 255 with trailing blanks", "N", null, h255 + "  ", "s",
                        stored("N", "", h255, "s")),
                row("hostName of 256 bytes with a 2-byte character", "N", null, "h".repeat(254) + E, "s",
                        new Refused("hostName", 255)),
                row("hostName of 255 bytes with a 2-byte character", "N", null, "h".repeat(253) + E, "s",
                        client("[E-1013] The host name \"hhh")),
                row("hostName with an inner blank", "N", null, "db example.org", "s",
                        client("[E-1013] The host name \"db example.org\" is not valid")),
                // service: at most 14
                row("service of 14", "N", null, "h", "s".repeat(14), stored("N", "", "h", "s".repeat(14))),
                row("service of 15", "N", null, "h", "s".repeat(15), new Refused("service", 14)),
                row("service of 22 with a blank", "N", null, "h", "41000 " + "s".repeat(16),
                        new Refused("service", 14)),
                row("service of 14 with a trailing blank", "N", null, "h", "s".repeat(14) + " ",
                        stored("N", "", "h", "s".repeat(14))),
                row("service of 15 bytes with a 2-byte character", "N", null, "h", "s".repeat(13) + E,
                        new Refused("service", 14)),
                row("service of 14 bytes with a 2-byte character", "N", null, "h", "s".repeat(12) + E,
                        client("[E-1014] The service name \"ssssssssssss\\xC3\\xA9\" is not valid")),
                row("service with an inner blank", "N", null, "h", "500 00",
                        client("[E-1014] The service name \"500 00\" is not valid")));
    }

    @ParameterizedTest(name = "{0}")
    @MethodSource("texts")
    void eachTextIsStoredExactlyOrRefused(String what, String nodeName, String comment, String hostName,
            String service, Outcome outcome) throws Exception {
        if (outcome instanceof Refused refused) {
            IllegalArgumentException e = assertThrows(IllegalArgumentException.class,
                    () -> UtilityCollection.catalogTCPIPNode(nodeName, comment, hostName, service));
            assertEquals("The length of parameter " + refused.parameter() + " can't exceed "
                    + refused.limit() + " characters", e.getMessage());
            assertEquals(0, StandinControl.callCount("clientCatalogNode"));
            expectNoNodeStored();
        } else if (outcome instanceof RefusedByClient client) {
            HostConnectionException e = assertThrows(HostConnectionException.class,
                    () -> UtilityCollection.catalogTCPIPNode(nodeName, comment, hostName, service));
            assertEquals(129, e.getReasonCode());
            assertTrue(e.getMessage().startsWith(client.messageStart()), e.getMessage());
            expectNoNodeStored();
        } else if (outcome instanceof Stored stored) {
            UtilityCollection.catalogTCPIPNode(nodeName, comment, hostName, service);
            expectTheDirectoryEntry(stored);
            Map<String, Object> node = UtilityCollection.getCatalog().get(1);
            assertEquals(Map.of("NODE NAME", stored.nodeName(), "HOST NAME", stored.hostName(),
                    "SERVICE", stored.service(), "COMMENT", stored.comment()), node);
        }
    }

    /** The name goes to the client as it is: only its first word is checked, nothing is cut. */
    @Test
    void unCatalogNodeHandsTheWholeNameToTheClient() {
        HostConnectionException e = assertThrows(HostConnectionException.class,
                () -> UtilityCollection.unCatalogNode("ABCDEFGH X"));
        assertEquals(130, e.getReasonCode());
        assertTrue(e.getMessage().startsWith(
                "Error uncataloging node: [E-1012] The node name \"ABCDEFGH X\" is not valid"), e.getMessage());
    }

    // ---- The directory file ------------------------------------------------------

    private static final int HEADER_SIZE = 32;

    private Path nodeDirectory() {
        return freshCatalog.folder().resolve("nodes.vcd");
    }

    private void expectNoNodeStored() throws Exception {
        assertFalse(Files.exists(nodeDirectory()), "a node directory was written");
        assertEquals(1, UtilityCollection.getCatalog().size());
    }

    /** A text field of a node entry and the text it must hold. */
    private record Field(int offset, int width, String text) {}

    /** The one entry of the node directory holds each text, padded with blanks. */
    private void expectTheDirectoryEntry(Stored stored) throws Exception {
        byte[] file = Files.readAllBytes(nodeDirectory());
        assertEquals(HEADER_SIZE + StandinControl.NODE_ENTRY_SIZE, file.length);
        List<Field> fields = List.of(
                new Field(StandinControl.NODE_NAME_OFFSET, StandinControl.NODE_NAME_WIDTH, stored.nodeName()),
                new Field(StandinControl.NODE_COMMENT_OFFSET, StandinControl.NODE_COMMENT_WIDTH, stored.comment()),
                new Field(StandinControl.NODE_HOST_OFFSET, StandinControl.NODE_HOST_WIDTH, stored.hostName()),
                new Field(StandinControl.NODE_SERVICE_OFFSET, StandinControl.NODE_SERVICE_WIDTH, stored.service()));
        for (Field field : fields) {
            int start = HEADER_SIZE + field.offset();
            assertArrayEquals(padded(modifiedUtf8(field.text()), field.width()),
                    Arrays.copyOfRange(file, start, start + field.width()), field.text());
        }
    }

    private static byte[] padded(byte[] text, int width) {
        byte[] field = Arrays.copyOf(text, width);
        Arrays.fill(field, text.length, width, (byte) ' ');
        return field;
    }

    /** The virtual machine's form of a text: each char on its own, in 1, 2 or 3 bytes. */
    private static byte[] modifiedUtf8(String text) {
        ByteArrayOutputStream bytes = new ByteArrayOutputStream();
        for (char c : text.toCharArray()) {
            if (c >= 0x01 && c <= 0x7F) {
                bytes.write(c);
            } else if (c <= 0x7FF) {
                bytes.write(0xC0 | (c >> 6));
                bytes.write(0x80 | (c & 0x3F));
            } else {
                bytes.write(0xE0 | (c >> 12));
                bytes.write(0x80 | ((c >> 6) & 0x3F));
                bytes.write(0x80 | (c & 0x3F));
            }
        }
        return bytes.toByteArray();
    }
}
