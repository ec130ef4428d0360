// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

package vemo.standin;

import java.io.ByteArrayOutputStream;
import java.nio.charset.StandardCharsets;
import java.util.Arrays;

/**
 * The test controls of the stand-in Vemo client, for tests that run in a
 * virtual machine. They steer the same client, in the same process, that
 * tarvocat calls: choose the catalog folder, make client operations fail,
 * choose the message text, make scan counts disagree, lay down directory
 * entries byte for byte, and count contexts, scans and calls.
 *
 * <p>Every control is process-wide and thread-safe; {@link #reset()} sets them
 * all back. Operations are named as the client interface names them, for
 * instance {@code "clientCatalogNode"}. A control given an argument out of
 * range throws {@link IllegalArgumentException}; one that the client could
 * not carry out (a directory file that cannot be written) throws
 * {@link IllegalStateException} with the client's error code.
 */
public final class StandinControl {
    static {
        System.loadLibrary("vemocontrol");
    }

    /** The node directory. */
    public static final int NODE_DIRECTORY = 0;
    /** The system database directory. */
    public static final int DATABASE_DIRECTORY = 1;

    /** Sizes of the directory entries. */
    public static final int NODE_ENTRY_SIZE = 360;
    public static final int DATABASE_ENTRY_SIZE = 96;

    /** Offsets and widths of the fields that readers rely on, node entry. */
    public static final int NODE_NAME_OFFSET = 0, NODE_NAME_WIDTH = 8;
    public static final int NODE_COMMENT_OFFSET = 32, NODE_COMMENT_WIDTH = 30;
    public static final int NODE_HOST_OFFSET = 86, NODE_HOST_WIDTH = 255;
    public static final int NODE_SERVICE_OFFSET = 341, NODE_SERVICE_WIDTH = 14;
    /** The client's own protocol byte of a node entry (3: TCP/IP). */
    public static final int NODE_PROTOCOL_OFFSET = 8;

    /** Offsets and widths of the fields that readers rely on, database entry. */
    public static final int DATABASE_ALIAS_OFFSET = 0, DATABASE_ALIAS_WIDTH = 8;
    public static final int DATABASE_NAME_OFFSET = 8, DATABASE_NAME_WIDTH = 8;
    public static final int DATABASE_PATH_OFFSET = 16, DATABASE_PATH_WIDTH = 12;
    public static final int DATABASE_NODE_OFFSET = 36, DATABASE_NODE_WIDTH = 8;
    public static final int DATABASE_COMMENT_OFFSET = 64, DATABASE_COMMENT_WIDTH = 30;
    /** The client's own entry-type byte of a database entry ('0' local, '1' on a node). */
    public static final int DATABASE_TYPE_OFFSET = 28;
    /** The client's own authentication of a database entry, two bytes little-endian (255: none). */
    public static final int DATABASE_AUTHENTICATION_OFFSET = 29;

    /** What a change does between writing its new file and renaming it. */
    public static final int STOP_NONE = 0, STOP_KILL = 1, STOP_PAUSE = 2;

    /** The longest message text the client hands out. */
    public static final int LONGEST_MESSAGE = 511;

    private static final int BAD_ARGUMENT = -1003;
    private static final byte BLANK = ' ';

    private StandinControl() {}

    // --- Controls ------------------------------------------------------------

    /** Sets every control back to its default (the folder to the environment's). */
    public static void reset() {
        nativeReset();
    }

    /** Points this process at a catalog folder; null goes back to the environment's. */
    public static void setCatalogFolder(String folder) {
        check("setCatalogFolder",
                nativeSetCatalogFolder(folder == null ? null : folder.getBytes(StandardCharsets.UTF_8)));
    }

    /** The catalog folder in use. */
    public static String catalogFolder() {
        return new String(nativeCatalogFolder(), StandardCharsets.UTF_8);
    }

    /**
     * Makes an operation fail with errorCode (non-zero, either sign) at its
     * callNumber-th call from now (1: the next), once or, with fromThenOn, at
     * every call from then on. With zeroResult (the two get-next operations
     * only) the call returns 0 and leaves the error code in its status area.
     */
    public static void failOperation(String operation, int errorCode, int callNumber,
            boolean fromThenOn, boolean zeroResult) {
        check("failOperation", nativeFailOperation(operationNumber(operation), errorCode,
                callNumber, fromThenOn, zeroResult));
    }

    /** Makes the next call of an operation fail with errorCode. */
    public static void failNext(String operation, int errorCode) {
        failOperation(operation, errorCode, 1, false, false);
    }

    /** Makes every call of an operation fail with errorCode from now on. */
    public static void failAlways(String operation, int errorCode) {
        failOperation(operation, errorCode, 1, true, false);
    }

    /**
     * Makes the callNumber-th call from now (1: the next) of a change
     * operation ("clientCatalogNode", "clientUncatalogNode",
     * "clientCatalogDatabase" or "clientUncatalogDatabase") make its change in
     * full and then report errorCode (non-zero) all the same, once, as a
     * client may that fails after its change is in place.
     */
    public static void landThenFail(String operation, int errorCode, int callNumber) {
        check("landThenFail", nativeLandThenFail(operationNumber(operation), errorCode,
                callNumber));
    }

    /** Takes back a planned failure of an operation. */
    public static void clearFailure(String operation) {
        check("clearFailure", nativeClearFailure(operationNumber(operation)));
    }

    /**
     * Makes every message text exactly length bytes long (0 to 511): the
     * natural text cut, or padded with the digit '0' + p % 10 at each position
     * p. -1 goes back to the natural length.
     */
    public static void setMessageLength(int length) {
        check("setMessageLength", nativeSetMessageLength(length));
    }

    /** Replaces every message text with these bytes (at most 511, no 0); null: natural. */
    public static void setMessageText(byte[] text) {
        check("setMessageText", nativeSetMessageText(text));
    }

    /** The count the open call of a directory reports from now on; negative: the true count. */
    public static void setReportedCount(int directory, long count) {
        check("setReportedCount", nativeSetReportedCount(directory, count));
    }

    /** Replaces the node directory with these 360-byte entries, byte for byte. */
    public static void layDownNodeEntries(byte[]... entries) {
        layDown(NODE_DIRECTORY, NODE_ENTRY_SIZE, entries);
    }

    /** Replaces the system database directory with these 96-byte entries, byte for byte. */
    public static void layDownDatabaseEntries(byte[]... entries) {
        layDown(DATABASE_DIRECTORY, DATABASE_ENTRY_SIZE, entries);
    }

    /** What a change does after writing its new file and before renaming it. */
    public static void setStopBeforeRename(int stop) {
        check("setStopBeforeRename", nativeSetStopBeforeRename(stop));
    }

    // --- Observation ---------------------------------------------------------

    /** Contexts begun and not yet ended in this process. */
    public static long liveContexts() {
        return nativeLiveContexts();
    }

    /** Scans opened and not yet closed in this process. */
    public static long openScans() {
        return nativeOpenScans();
    }

    /** Calls of an operation since the last reset. */
    public static long callCount(String operation) {
        return nativeCallCount(operationNumber(operation));
    }

    // --- Entries -------------------------------------------------------------

    /** A node entry with these texts (UTF-8), each followed by blanks to its field's width. */
    public static byte[] nodeEntry(String name, String comment, String hostName, String service) {
        return rawNodeEntry(bytes(name), bytes(comment), bytes(hostName), bytes(service));
    }

    /**
     * A node entry with these bytes at the start of the fields, the rest of
     * each field blanks; the client's protocol byte is 3 and every other byte 0.
     */
    public static byte[] rawNodeEntry(byte[] name, byte[] comment, byte[] hostName, byte[] service) {
        byte[] entry = new byte[NODE_ENTRY_SIZE];
        put(entry, NODE_NAME_OFFSET, NODE_NAME_WIDTH, name, "name");
        put(entry, NODE_COMMENT_OFFSET, NODE_COMMENT_WIDTH, comment, "comment");
        put(entry, NODE_HOST_OFFSET, NODE_HOST_WIDTH, hostName, "hostName");
        put(entry, NODE_SERVICE_OFFSET, NODE_SERVICE_WIDTH, service, "service");
        entry[NODE_PROTOCOL_OFFSET] = 3;
        return entry;
    }

    /**
     * A database entry with these texts (UTF-8), each followed by blanks to
     * its field's width; null node for a local database.
     */
    public static byte[] databaseEntry(String alias, String name, String path, String node,
            String comment) {
        return rawDatabaseEntry(bytes(alias), bytes(name), bytes(path), bytes(node), bytes(comment));
    }

    /**
     * A database entry with these bytes at the start of the fields, the rest
     * of each field blanks. The client's entry type is '1' when the node field
     * begins with a byte other than a blank or 0, else '0'; every other byte 0.
     */
    public static byte[] rawDatabaseEntry(byte[] alias, byte[] name, byte[] path, byte[] node,
            byte[] comment) {
        byte[] entry = new byte[DATABASE_ENTRY_SIZE];
        put(entry, DATABASE_ALIAS_OFFSET, DATABASE_ALIAS_WIDTH, alias, "alias");
        put(entry, DATABASE_NAME_OFFSET, DATABASE_NAME_WIDTH, name, "name");
        put(entry, DATABASE_PATH_OFFSET, DATABASE_PATH_WIDTH, path, "path");
        put(entry, DATABASE_NODE_OFFSET, DATABASE_NODE_WIDTH, node, "node");
        put(entry, DATABASE_COMMENT_OFFSET, DATABASE_COMMENT_WIDTH, comment, "comment");
        byte first = entry[DATABASE_NODE_OFFSET];
        entry[DATABASE_TYPE_OFFSET] = (byte) (first != BLANK && first != 0 ? '1' : '0');
        return entry;
    }

    // --- Inside --------------------------------------------------------------

    private static byte[] bytes(String text) {
        return text == null ? new byte[0] : text.getBytes(StandardCharsets.UTF_8);
    }

    private static void put(byte[] entry, int offset, int width, byte[] field, String what) {
        byte[] value = field == null ? new byte[0] : field;
        if (value.length > width) {
            throw new IllegalArgumentException(
                    what + " has " + value.length + " bytes; its field holds " + width);
        }
        Arrays.fill(entry, offset, offset + width, BLANK);
        System.arraycopy(value, 0, entry, offset, value.length);
    }

    private static void layDown(int directory, int entrySize, byte[][] entries) {
        if (entries == null) {
            throw new IllegalArgumentException("no entries given (an empty directory takes none)");
        }
        ByteArrayOutputStream all = new ByteArrayOutputStream(entries.length * entrySize);
        for (int i = 0; i < entries.length; i++) {
            if (entries[i] == null || entries[i].length != entrySize) {
                throw new IllegalArgumentException("entry " + i + " is not " + entrySize + " bytes long");
            }
            all.write(entries[i], 0, entrySize);
        }
        check("layDownEntries", nativeLayDownEntries(directory, all.toByteArray()));
    }

    private static int operationNumber(String operation) {
        int number = operation == null ? -1
                : nativeOperationNumber(operation.getBytes(StandardCharsets.UTF_8));
        if (number < 0) {
            throw new IllegalArgumentException("no client operation is named " + operation);
        }
        return number;
    }

    private static void check(String control, int result) {
        if (result == BAD_ARGUMENT) {
            throw new IllegalArgumentException(control + ": an argument is out of range");
        }
        if (result != 0) {
            throw new IllegalStateException(control + " failed with the client's error code " + result);
        }
    }

    private static native void nativeReset();
    private static native int nativeSetCatalogFolder(byte[] folder);
    private static native byte[] nativeCatalogFolder();
    private static native int nativeOperationNumber(byte[] name);
    private static native int nativeFailOperation(int operation, int errorCode, int callNumber,
            boolean fromThenOn, boolean zeroResult);
    private static native int nativeLandThenFail(int operation, int errorCode, int callNumber);
    private static native int nativeClearFailure(int operation);
    private static native int nativeSetMessageLength(int length);
    private static native int nativeSetMessageText(byte[] text);
    private static native int nativeSetReportedCount(int directory, long count);
    private static native int nativeLayDownEntries(int directory, byte[] entries);
    private static native int nativeSetStopBeforeRename(int stop);
    private static native long nativeLiveContexts();
    private static native long nativeOpenScans();
    private static native long nativeCallCount(int operation);
}
