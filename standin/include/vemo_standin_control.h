// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// Test controls of the stand-in Vemo client.
//
// libvemoclient.so exports these next to the client operations, so that a
// test, native or Java (through libvemocontrol.so), can steer the same
// in-process client that tarvocat calls. Every control is process-wide and
// safe to call from any thread; a program that never calls them gets the
// plain client.
//
// Functions that can fail return 0 on success or one of the client's negative
// error codes (the codes of standin/README.md), VEMO_CONTROL_BAD_ARGUMENT for
// an argument out of range.
#ifndef VEMO_STANDIN_CONTROL_H
#define VEMO_STANDIN_CONTROL_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define VEMO_CONTROL_BAD_ARGUMENT (-1003)

// The fourteen client operations, as the controls number them.
typedef enum VemoControlOperation {
    VEMO_OP_GET_CURRENT_CONTEXT = 0,
    VEMO_OP_BEGIN_CONTEXT,
    VEMO_OP_END_CONTEXT,
    VEMO_OP_CATALOG_NODE,
    VEMO_OP_UNCATALOG_NODE,
    VEMO_OP_CATALOG_DATABASE,
    VEMO_OP_UNCATALOG_DATABASE,
    VEMO_OP_OPEN_NODE_SCAN,
    VEMO_OP_GET_NEXT_NODE,
    VEMO_OP_CLOSE_NODE_SCAN,
    VEMO_OP_OPEN_DATABASE_SCAN,
    VEMO_OP_GET_NEXT_DATABASE,
    VEMO_OP_CLOSE_DATABASE_SCAN,
    VEMO_OP_GET_MESSAGE_TEXT,
    VEMO_OP_COUNT
} VemoControlOperation;

// The two directories.
typedef enum VemoControlDirectory {
    VEMO_DIRECTORY_NODE = 0,
    VEMO_DIRECTORY_DATABASE = 1
} VemoControlDirectory;

// The operation's number for its interface name ("clientCatalogNode"), or -1.
int vemoControlOperationByName(const char *name);
// The interface name of an operation, or NULL for a number out of range.
const char *vemoControlOperationName(int operation);

// Sets every control back to its default: no failures, the natural message
// text, true counts, no stop before a rename, the catalog folder chosen by
// the environment, and all call counters at 0. Contexts and scans stay.
void vemoControlReset(void);

// --- Catalog folder ---------------------------------------------------------
// Points this process at another catalog folder, ahead of VEMO_CATALOG_DIR and
// of the default. NULL or "" goes back to the environment and the default.
// The folder need not exist: the first change creates it.
int vemoControlSetCatalogFolder(const char *path);
// Copies the folder in use, NUL-terminated, into buffer (cut to size - 1).
// Gives the folder's full length in bytes.
size_t vemoControlCatalogFolder(char *buffer, size_t size);

// --- Failures ---------------------------------------------------------------
// Makes an operation fail with errorCode (non-zero, either sign) at its
// callNumber-th call counted from now (1: the next call). With fromThenOn it
// also fails every later call; otherwise once. The failing call does nothing
// else: it leaves errorCode in its status area and returns errorCode, or,
// with zeroResult (the two get-next operations only), returns 0. A later
// setting for the same operation replaces this one.
int vemoControlFailOperation(int operation, int32_t errorCode, uint32_t callNumber,
                             int fromThenOn, int zeroResult);
// Makes one of the four change operations (catalog or uncatalog a node or a
// database) carry out its change in full at its callNumber-th call counted
// from now, and then report errorCode (non-zero, either sign) all the same,
// once: as a client may when it fails after its change is in place. A call
// whose change itself fails reports that failure, and the setting is used up.
// It replaces any failure planned for the operation, as a later one replaces
// it.
int vemoControlLandThenFail(int operation, int32_t errorCode, uint32_t callNumber);
// Takes back a failure that has not fired yet (or a lasting one).
int vemoControlClearFailure(int operation);

// --- Message texts ----------------------------------------------------------
// clientGetMessageText's text comes out exactly length bytes long (0..511):
// the natural text cut, or padded with the digits "0123456789" repeated, the
// digit at each position p (counted from 0) being '0' + p % 10. -1: natural.
int vemoControlSetMessageLength(int length);
// Replaces the text of every message with these bytes (at most 511, no NUL
// among them; NULL for the natural texts). The length control still applies.
int vemoControlSetMessageText(const char *bytes, size_t length);

// --- Scans ------------------------------------------------------------------
// The count that the open call of a directory reports from now on, whatever
// the directory holds. A negative count goes back to the true count.
int vemoControlSetReportedCount(int directory, int64_t count);

// --- Raw directories --------------------------------------------------------
// Replaces a directory with the given entries, byte for byte (count entries
// of 360 bytes for the node directory, of 96 bytes for the database
// directory, one after another), through the same locked, atomic write as any
// change. Nothing in them is checked: the scans deliver them as they stand.
int vemoControlLayDownEntries(int directory, const unsigned char *entries, size_t count);

// --- Crashes ----------------------------------------------------------------
// What a change does after its new file is written and flushed, before the
// rename: VEMO_STOP_NONE goes on; VEMO_STOP_KILL kills the process (SIGKILL);
// VEMO_STOP_PAUSE stops it (SIGSTOP) so that another process can kill it
// there. The environment variable VEMO_STANDIN_STOP_BEFORE_RENAME ("kill" or
// "pause") does the same for a process that cannot call this.
typedef enum VemoControlStop {
    VEMO_STOP_NONE = 0,
    VEMO_STOP_KILL = 1,
    VEMO_STOP_PAUSE = 2
} VemoControlStop;
int vemoControlSetStopBeforeRename(int stop);

// --- Observation ------------------------------------------------------------
// Contexts begun and not yet ended, in this process.
size_t vemoControlLiveContexts(void);
// Scans opened and not yet closed, in this process.
size_t vemoControlOpenScans(void);
// Calls of an operation since the last reset (0 for an unknown operation).
uint64_t vemoControlCallCount(int operation);

#ifdef __cplusplus
}  // extern "C"
#endif

#endif  // VEMO_STANDIN_CONTROL_H
