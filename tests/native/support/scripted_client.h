// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// A scripted Vemo client for the native tests.
//
// Implements the fourteen client operations of vemo_client.h in place of the
// stand-in client. Every call is recorded in order with copies of its
// arguments, and a test scripts what each operation gives back: its result and
// error code (at the k-th call of an operation, at the n-th client call of all,
// or always), the thread's current context, the message text, the entries the
// scans deliver and the counts their opens report.
//
// The state is process-wide and not synchronised: the native tests drive the
// client from one thread. Call reset() before each test.
#ifndef TARVOCAT_TESTS_SCRIPTED_CLIENT_H
#define TARVOCAT_TESTS_SCRIPTED_CLIENT_H

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "client/vemo_client.h"

namespace scripted {

enum class Op {
    GetCurrentContext,
    BeginContext,
    EndContext,
    CatalogNode,
    UncatalogNode,
    CatalogDatabase,
    UncatalogDatabase,
    OpenNodeScan,
    GetNextNode,
    CloseNodeScan,
    OpenDatabaseScan,
    GetNextDatabase,
    CloseDatabaseScan,
    GetMessageText,
};

// The operation's name as the interface spells it, e.g. "clientCatalogNode".
const char *opName(Op op);

// A text argument: nullopt when the caller passed NULL.
using Text = std::optional<std::string>;

// One recorded call. Only the members that belong to the operation are set.
struct Call {
    Op op{};
    std::vector<unsigned char> nodeRecord;      // clientCatalogNode: the 46 bytes
    std::vector<unsigned char> protocolRecord;  // clientCatalogNode: the 271 bytes
    // Text arguments in the order of the operation's parameters:
    //   clientUncatalogNode: nodeName
    //   clientCatalogDatabase: dbName, dbAlias, nodeName, path, comment
    //   clientUncatalogDatabase: dbAlias
    //   clientOpenDatabaseScan: location
    //   clientGetMessageText: messageFile
    std::vector<Text> texts;
    char entryType = 0;
    unsigned short authentication = 0;
    bool principalNull = false;
    // Context operations: the address handed over, and the context stored
    // there on entry (clientEndContext ends that one).
    const void *contextAddress = nullptr;
    ClientContext contextOnEntry = nullptr;
    int options = 0;
    bool reservedNull = false;
    // Scans: the handle passed in (get-next and close), or written (open).
    unsigned int handle = 0;
    // clientGetMessageText.
    int bufferSize = 0;
    int lineWidth = 0;
    // Every call: the status area handed over, its error code on entry, and
    // the thread's current context at the time of the call.
    const ClientStatusArea *status = nullptr;
    int32_t errorCodeOnEntry = 0;
    ClientContext currentContext = nullptr;
    // What the call gave back.
    int result = 0;
    int32_t errorCode = 0;
};

// What a scripted failure gives back: the operation's result and the error
// code it leaves in the status area. A result of 0 with a non-zero error code
// is allowed (a get-next that fails only through its status area).
struct Outcome {
    int result;
    int32_t errorCode;
};

// The outcome of a scan that has delivered its last entry.
inline constexpr Outcome kEndOfScan{100, 100};

// The message text given when none was scripted.
inline constexpr const char *kDefaultMessage = "scripted client message";

void reset();

// --- Scripting outcomes -------------------------------------------------
// The k-th call (1-based) of op gives outcome, once.
void failAt(Op op, int k, Outcome outcome);
// Every call of op gives outcome.
void failAlways(Op op, Outcome outcome);
// The n-th client call (1-based, any operation) gives outcome, once.
void failCallNumber(std::size_t n, Outcome outcome);

// --- Contexts -------------------------------------------------------------
// The thread's current context, as clientGetCurrentContext reports it.
void setCurrentContext(ClientContext context);
ClientContext currentContext();
// A context the thread had before the call (never begun by the client).
ClientContext foreignContext();
std::size_t contextsBegun();
std::size_t contextsEnded();
// Contexts begun and not yet ended.
std::size_t contextsLive();
// Ends of contexts that were not begun by clientBeginContext or already ended.
std::size_t strayEnds();

// --- Texts and scans --------------------------------------------------------
// The text clientGetMessageText delivers (any length; the caller's buffer
// decides how much of it arrives).
void setMessageText(std::string text);
void setNodeEntries(std::vector<NodeDirectoryEntry> entries);
void setDatabaseEntries(std::vector<DatabaseDirectoryEntry> entries);
// The counts the open calls report; by default the number of entries.
void setOpenCounts(unsigned int nodes, unsigned int databases);
// The handles the open calls write.
inline constexpr unsigned int kNodeScanHandle = 0x4e31;
inline constexpr unsigned int kDatabaseScanHandle = 0x4431;
// Scans opened and not yet closed.
int openNodeScans();
int openDatabaseScans();

// Helpers that lay down an entry field by field (the rest of the entry is 0).
NodeDirectoryEntry nodeEntry(const std::string &name, const std::string &comment,
                             const std::string &host, const std::string &service);
DatabaseDirectoryEntry databaseEntry(const std::string &alias, const std::string &name,
                                     const std::string &path, const std::string &node,
                                     const std::string &comment);
// Copies bytes into a field, cut to its width.
void putField(unsigned char *record, vemo::Field field, const std::string &bytes);

// --- The record ---------------------------------------------------------
const std::vector<Call> &calls();
std::vector<Op> ops();
std::size_t count(Op op);
// The first recorded call of op; fails the test if there is none.
const Call &first(Op op);

}  // namespace scripted

#endif  // TARVOCAT_TESTS_SCRIPTED_CLIENT_H
