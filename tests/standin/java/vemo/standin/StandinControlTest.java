// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package vemo.standin;

import static org.junit.jupiter.api.Assertions.assertArrayEquals;
import static org.junit.jupiter.api.Assertions.assertEquals;
import static org.junit.jupiter.api.Assertions.assertThrows;

import java.io.IOException;
import java.nio.charset.StandardCharsets;
import java.nio.file.Files;
import java.nio.file.Path;
import java.util.Arrays;
import java.util.concurrent.TimeUnit;
import org.junit.jupiter.api.AfterEach;
import org.junit.jupiter.api.BeforeEach;
import org.junit.jupiter.api.Test;
import org.junit.jupiter.api.io.TempDir;

/** The Java binding of the test controls, checked through the files and the vemocat tool. */
class StandinControlTest {
    @TempDir
    Path temporary;

    Path folder;

    @BeforeEach
    void pointAtAFreshFolder() {
        StandinControl.reset();
        folder = temporary.resolve("catalog");
        StandinControl.setCatalogFolder(folder.toString());
    }

    @AfterEach
    void nothingLeftOver() {
        assertEquals(0, StandinControl.liveContexts());
        assertEquals(0, StandinControl.openScans());
        StandinControl.reset();
    }

    private String vemocat(String... arguments) throws IOException, InterruptedException {
        String[] command = new String[arguments.length + 3];
        command[0] = Path.of(System.getProperty("tarvocat.test.bindir"), "vemocat").toString();
        command[1] = "--catalog-dir";
        command[2] = folder.toString();
        System.arraycopy(arguments, 0, command, 3, arguments.length);
        Process process = new ProcessBuilder(command).redirectErrorStream(true).start();
        String output = new String(process.getInputStream().readAllBytes(), StandardCharsets.UTF_8);
        process.waitFor(30, TimeUnit.SECONDS);
        assertEquals(0, process.exitValue(), output);
        return output;
    }

    @Test
    void theCatalogFolderIsChosenInProcessOrByTheEnvironment() {
        assertEquals(folder.toString(), StandinControl.catalogFolder());
        StandinControl.setCatalogFolder(null);
        String environment = System.getenv("VEMO_CATALOG_DIR");
        if (environment != null) {
            assertEquals(environment, StandinControl.catalogFolder());
        }
    }

    @Test
    void laidDownEntriesAreWhatTheClientHandsOut() throws Exception {
        StandinControl.layDownNodeEntries(
                StandinControl.nodeEntry("SRV1", "Main", "db.example.com", "41000"),
                StandinControl.rawNodeEntry(bytes("A B"), new byte[] {0, 'x'}, bytes(" lead"),
                        new byte[] {(byte) 0xE9}));
        StandinControl.layDownDatabaseEntries(
                StandinControl.databaseEntry("SALESA", "SALES", "/d", "SRV1", "Numbers"),
                StandinControl.databaseEntry("LOC", "LOCALDB", null, null, null));
        assertEquals("node\tSRV1\tdb.example.com\t41000\tMain\n"
                        + "node\tA B\t lead\t\\xE9\t\n"
                        + "database\tSALESA\tSALES\tSRV1\tremote\t/d\tNumbers\n"
                        + "database\tLOC\tLOCALDB\t\tlocal\t\t\n",
                vemocat("list", "--tsv"));
    }

    @Test
    void entryHelpersPutTheFieldsAtTheirOffsets() {
        byte[] node = StandinControl.nodeEntry("N", "C", "H", "S");
        assertEquals(StandinControl.NODE_ENTRY_SIZE, node.length);
        assertArrayEquals(bytes("N       "), Arrays.copyOfRange(node, 0, 8));
        assertEquals('C', node[StandinControl.NODE_COMMENT_OFFSET]);
        assertEquals(' ', node[StandinControl.NODE_COMMENT_OFFSET + 29]);
        assertEquals('H', node[StandinControl.NODE_HOST_OFFSET]);
        assertEquals('S', node[StandinControl.NODE_SERVICE_OFFSET]);
        assertEquals(3, node[StandinControl.NODE_PROTOCOL_OFFSET]);
        assertEquals(0, node[StandinControl.NODE_ENTRY_SIZE - 1]);

        byte[] database = StandinControl.databaseEntry("A", "D", "P", null, "C");
        assertEquals(StandinControl.DATABASE_ENTRY_SIZE, database.length);
        assertEquals('D', database[StandinControl.DATABASE_NAME_OFFSET]);
        assertEquals('P', database[StandinControl.DATABASE_PATH_OFFSET]);
        assertEquals(' ', database[StandinControl.DATABASE_NODE_OFFSET]);
        assertEquals('C', database[StandinControl.DATABASE_COMMENT_OFFSET]);
        assertEquals('0', database[StandinControl.DATABASE_TYPE_OFFSET]);
        assertEquals('1', StandinControl.databaseEntry("A", "D", null, "N", null)[
                StandinControl.DATABASE_TYPE_OFFSET]);
        byte[] full = StandinControl.rawNodeEntry(bytes("12345678"), null, null, null);
        assertArrayEquals(bytes("12345678"), Arrays.copyOfRange(full, 0, 8));
    }

    @Test
    void manyEntriesAreLaidDownAtOnce() throws IOException {
        byte[][] nodes = new byte[10_000][];
        for (int i = 0; i < nodes.length; i++) {
            nodes[i] = StandinControl.nodeEntry("N" + i, "", "host" + i, "5" + i);
        }
        StandinControl.layDownNodeEntries(nodes);
        assertEquals(32 + 10_000L * StandinControl.NODE_ENTRY_SIZE,
                Files.size(folder.resolve("nodes.vcd")));
    }

    @Test
    void argumentsOutOfRangeAreRefused() {
        assertThrows(IllegalArgumentException.class,
                () -> StandinControl.nodeEntry("NINECHARS", "", "h", "s"));
        assertThrows(IllegalArgumentException.class,
                () -> StandinControl.layDownNodeEntries(new byte[359]));
        assertThrows(IllegalArgumentException.class,
                () -> StandinControl.layDownDatabaseEntries((byte[]) null));
        assertThrows(IllegalArgumentException.class,
                () -> StandinControl.layDownDatabaseEntries((byte[][]) null));
        assertThrows(IllegalArgumentException.class, () -> StandinControl.failNext("clientNothing", -1));
        assertThrows(IllegalArgumentException.class, () -> StandinControl.failNext("clientCatalogNode", 0));
        assertThrows(IllegalArgumentException.class,
                () -> StandinControl.failOperation("clientCatalogNode", -1, 1, false, true));
        assertThrows(IllegalArgumentException.class,
                () -> StandinControl.failOperation("clientCatalogNode", -1, 0, false, false));
        assertThrows(IllegalArgumentException.class,
                () -> StandinControl.landThenFail("clientOpenNodeScan", -1, 1));
        assertThrows(IllegalArgumentException.class,
                () -> StandinControl.landThenFail("clientCatalogNode", 0, 1));
        assertThrows(IllegalArgumentException.class,
                () -> StandinControl.landThenFail("clientCatalogNode", -1, 0));
        assertThrows(IllegalArgumentException.class, () -> StandinControl.setMessageLength(512));
        assertThrows(IllegalArgumentException.class,
                () -> StandinControl.setMessageText(new byte[] {'a', 0}));
        assertThrows(IllegalArgumentException.class,
                () -> StandinControl.setReportedCount(5, 1));
        assertThrows(IllegalArgumentException.class, () -> StandinControl.setStopBeforeRename(9));
    }

    @Test
    void controlsWithinRangeAreTaken() {
        StandinControl.failOperation("clientGetNextNode", 7, 3, true, true);
        StandinControl.failAlways("clientCatalogDatabase", -1);
        StandinControl.clearFailure("clientCatalogDatabase");
        StandinControl.landThenFail("clientUncatalogDatabase", -1, 2);
        StandinControl.setMessageLength(StandinControl.LONGEST_MESSAGE);
        StandinControl.setMessageText("caf\u00e9".getBytes(StandardCharsets.UTF_8));
        StandinControl.setReportedCount(StandinControl.DATABASE_DIRECTORY, 4_000_000_000L);
        StandinControl.setStopBeforeRename(StandinControl.STOP_NONE);
        assertEquals(0, StandinControl.callCount("clientGetMessageText"));
    }

    @Test
    void aDirectoryThatCannotBeWrittenIsReported() throws IOException {
        Files.createDirectories(folder.getParent());
        Files.writeString(folder, "a file where the folder should be");
        IllegalStateException failure = assertThrows(IllegalStateException.class,
                () -> StandinControl.layDownNodeEntries(StandinControl.nodeEntry("N", "", "h", "s")));
        assertEquals("layDownEntries failed with the client's error code -1040", failure.getMessage());
    }

    private static byte[] bytes(String text) {
        return text.getBytes(StandardCharsets.UTF_8);
    }
}
