// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// The scripted client: the fourteen operations over one process-wide script.
#include "scripted_client.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <stdexcept>
#include <utility>

namespace scripted {
namespace {

// Context handles are never dereferenced; they only need to be distinct and
// recognisable. Begun contexts count up from one base, the foreign one sits
// apart from them.
constexpr std::uintptr_t kBegunContextBase = 0x7c000000;
// Begun handles climb in steps of 0x10 from 0x7c000000, so one would equal this value only at the
// 3,145,729th begin.
constexpr std::uintptr_t kForeignContext = 0x7f000010;

ClientContext contextHandle(std::uintptr_t value) {
    return reinterpret_cast<ClientContext>(value);
}

// The keys of `at` count the calls of this one operation from 1. An entry there wins over
// `always`, which covers the calls that have no entry of their own.
struct OpScript {
    std::optional<Outcome> always;
    std::map<int, Outcome> at;
};

// One scan's entries and the copy of the entry it has handed out. The copy is
// scribbled over before the next entry goes into it, so that a caller keeping
// a pointer past the next call reads garbage rather than the right bytes.
template <typename Entry>
struct Scan {
    std::vector<Entry> entries;
    std::size_t next = 0;
    // When set, this is what an open reports in place of the number of entries. It has no effect
    // on how many entries the scan hands out.
    std::optional<unsigned int> count;
    // Successful opens less closes. It is signed, so a close with no open before it shows as -1.
    int open = 0;
    Entry delivered{};

    // The index must be below entries.size(); getNext() checks that before it calls. Each delivery
    // returns the same address, so a pointer kept from an earlier call then shows the newer entry.
    const Entry *deliver(std::size_t index) {
        std::memset(delivered.bytes, 0xEE, sizeof delivered.bytes);
        delivered = entries[index];
        return &delivered;
    }
    unsigned int reportedCount() const {
        return count.value_or(static_cast<unsigned int>(entries.size()));
    }
};

// What the operations share: the script a test sets up beforehand, and the record and context
// bookkeeping it reads afterwards. Nothing here is locked, so calls from several threads must not
// overlap.
struct State {
    std::vector<Call> calls;
    std::map<Op, OpScript> scripts;
    std::map<Op, int> callsOf;
    // Keyed by the position of a call among the calls of all operations since the last reset,
    // counted from 1.
    std::map<std::size_t, Outcome> byCallNumber;
    ClientContext current = nullptr;
    // A context moves from `live` to `ended` when it is ended successfully. One that was merely
    // set as current is in neither list.
    std::vector<ClientContext> live;
    std::vector<ClientContext> ended;
    // Counts successful begins and also numbers their handles, so a handle is not given out again
    // before a reset.
    std::size_t begun = 0;
    std::size_t strayEnds = 0;
    std::string message = kDefaultMessage;
    Scan<NodeDirectoryEntry> nodes;
    Scan<DatabaseDirectoryEntry> databases;
};

// Built on first use. reset() assigns into this same instance, so a reference to the state itself
// stays good across a reset, though references to its records do not.
State &state() {
    static State instance;
    return instance;
}

// The outcome scripted for this call, if any: a call-number script first,
// then the k-th call of the operation, then "always".
std::optional<Outcome> scriptedOutcome(Op op) {
    State &s = state();
    // record() must have run already: the call being answered is then the last one in `calls`,
    // which makes the size its 1-based number.
    const std::size_t number = s.calls.size();
    // Counted before the call-number script is looked at, so a call failed by number still uses up
    // its turn. If call number 1 is an operation's first and fails that way, that operation's next
    // call is k = 2.
    const int k = ++s.callsOf[op];
    if (auto it = s.byCallNumber.find(number); it != s.byCallNumber.end()) {
        return it->second;
    }
    // Indexing creates an empty script for an operation that has none, and its `always` then gives
    // no outcome.
    OpScript &script = s.scripts[op];
    if (auto it = script.at.find(k); it != script.at.end()) {
        return it->second;
    }
    return script.always;
}

// Starts the record of a call and gives its scripted outcome.
Call &record(Op op, ClientStatusArea *status) {
    State &s = state();
    Call call;
    call.op = op;
    call.status = status;
    // Read here because finish() clears the area. This is how a test sees whether the caller
    // passed in an area still holding an earlier error.
    call.errorCodeOnEntry = status ? vemo::statusErrorCode(*status) : 0;
    call.currentContext = s.current;
    s.calls.push_back(std::move(call));
    // The reference lasts until the next record is added, which may move the vector's storage.
    // Each operation therefore makes one record and is done with it before it returns.
    return s.calls.back();
}

// Ends the call: fills the status area with the outcome and gives the result.
int finish(Call &call, Outcome outcome, ClientStatusArea *status) {
    // A null status area is accepted; the outcome then reaches the caller through the result
    // alone, while the record still gets both codes.
    if (status) {
        std::memset(status->bytes, 0, sizeof status->bytes);
        vemo::setStatusErrorCode(*status, outcome.errorCode);
    }
    call.result = outcome.result;
    call.errorCode = outcome.errorCode;
    return outcome.result;
}

constexpr Outcome kSuccess{0, 0};

// Keeps a null argument apart from an empty text, so a test can tell which of the two the caller
// passed.
Text copyText(const char *text) {
    return text ? Text(text) : std::nullopt;
}

// The handle is recorded but not compared with the one given at open, so checking it is up to the
// test. The status area is filled on each path, also at the end of the scan.
template <typename Entry>
int getNext(Op op, Scan<Entry> &scan, unsigned int handle, const Entry **entry,
            ClientStatusArea *status) {
    Call &call = record(op, status);
    call.handle = handle;
    const std::optional<Outcome> failure = scriptedOutcome(op);
    const bool more = scan.next < scan.entries.size();
    // Tested before the end of the scan, so a scripted failure wins there too. The position does
    // not move: with entries A and B and the second call failing, that call points at B and the
    // third delivers B again.
    if (failure) {
        // A failing call still points at the entry that would have come, so
        // that a caller using it regardless is caught by its content.
        if (entry && more) {
            *entry = scan.deliver(scan.next);
        }
        return finish(call, *failure, status);
    }
    // At the end `*entry` is left as the caller had it, and further calls keep giving the same end
    // result.
    if (!more) {
        return finish(call, kEndOfScan, status);
    }
    *entry = scan.deliver(scan.next++);
    return finish(call, kSuccess, status);
}

// A scripted failure leaves `*handle`, `*count` and the number of open scans as they were, so a
// caller must not close after it.
template <typename Entry>
int openScan(Op op, Scan<Entry> &scan, unsigned int handleValue, unsigned int *handle,
             unsigned int *count, ClientStatusArea *status) {
    Call &call = record(op, status);
    const std::optional<Outcome> failure = scriptedOutcome(op);
    if (failure) {
        return finish(call, *failure, status);
    }
    // Each successful open starts again at the first entry. The position is shared by all scans of
    // this kind, so opening a second one also rewinds the first.
    scan.next = 0;
    ++scan.open;
    *handle = handleValue;
    *count = scan.reportedCount();
    call.handle = handleValue;
    return finish(call, kSuccess, status);
}

template <typename Entry>
int closeScan(Op op, Scan<Entry> &scan, unsigned int handle, ClientStatusArea *status) {
    Call &call = record(op, status);
    call.handle = handle;
    const std::optional<Outcome> failure = scriptedOutcome(op);
    // Goes down even when the close is scripted to fail, so a caller that tried to close is not
    // reported as leaving the scan open.
    --scan.open;
    return finish(call, failure.value_or(kSuccess), status);
}

// A directory change: records its arguments through fill, then gives the
// scripted outcome.
template <typename Fill>
int directoryChange(Op op, ClientStatusArea *status, Fill fill) {
    // The arguments are stored before the outcome is looked up, so they can be inspected for a
    // failing call too. `fill` runs within this call, which lets the callers' lambdas capture
    // their parameters by reference.
    Call &call = record(op, status);
    fill(call);
    return finish(call, scriptedOutcome(op).value_or(kSuccess), status);
}

}  // namespace

const char *opName(Op op) {
    switch (op) {
    case Op::GetCurrentContext: return "clientGetCurrentContext";
    case Op::BeginContext: return "clientBeginContext";
    case Op::EndContext: return "clientEndContext";
    case Op::CatalogNode: return "clientCatalogNode";
    case Op::UncatalogNode: return "clientUncatalogNode";
    case Op::CatalogDatabase: return "clientCatalogDatabase";
    case Op::UncatalogDatabase: return "clientUncatalogDatabase";
    case Op::OpenNodeScan: return "clientOpenNodeScan";
    case Op::GetNextNode: return "clientGetNextNode";
    case Op::CloseNodeScan: return "clientCloseNodeScan";
    case Op::OpenDatabaseScan: return "clientOpenDatabaseScan";
    case Op::GetNextDatabase: return "clientGetNextDatabase";
    case Op::CloseDatabaseScan: return "clientCloseDatabaseScan";
    case Op::GetMessageText: return "clientGetMessageText";
    }
    // Reached for a value that matches no case above. Leaving out a default lets compilers warn
    // when an enumerator is not handled.
    return "?";
}

// The record keeps the room it grew: the fuzzer resets the client for each
// input, and moving a long record as it grows again costs more than its calls.
void reset() {
    State &s = state();
    // The vector has to be taken out before the state is replaced, or its storage would go with
    // the old state. Clearing it destroys the records but keeps the capacity, and the last line
    // puts it back.
    std::vector<Call> calls = std::move(s.calls);
    calls.clear();
    s = State{};
    s.calls = std::move(calls);
}

// An outcome is not checked to be a failure. Even one with result 0 takes the failing path, so a
// begin scripted that way returns 0 without making a context.
void failAt(Op op, int k, Outcome outcome) { state().scripts[op].at[k] = outcome; }
void failAlways(Op op, Outcome outcome) { state().scripts[op].always = outcome; }
void failCallNumber(std::size_t n, Outcome outcome) { state().byCallNumber[n] = outcome; }

// Does not add the context to the live ones. Ending a context set this way counts as a stray end.
void setCurrentContext(ClientContext context) { state().current = context; }
ClientContext currentContext() { return state().current; }
ClientContext foreignContext() { return contextHandle(kForeignContext); }
std::size_t contextsBegun() { return state().begun; }
std::size_t contextsEnded() { return state().ended.size(); }
std::size_t contextsLive() { return state().live.size(); }
std::size_t strayEnds() { return state().strayEnds; }

void setMessageText(std::string text) { state().message = std::move(text); }
// Does not rewind the scan; the next successful open does. The count reported at open follows the
// new entries unless setOpenCounts() has fixed it.
void setNodeEntries(std::vector<NodeDirectoryEntry> entries) {
    state().nodes.entries = std::move(entries);
}
void setDatabaseEntries(std::vector<DatabaseDirectoryEntry> entries) {
    state().databases.entries = std::move(entries);
}
// Fixes both counts until the next reset, and 0 is a fixed count as well. With two node entries
// and a count of 5, the open reports 5 but the scan still ends after two.
void setOpenCounts(unsigned int nodes, unsigned int databases) {
    state().nodes.count = nodes;
    state().databases.count = databases;
}
int openNodeScans() { return state().nodes.open; }
int openDatabaseScans() { return state().databases.open; }

void putField(unsigned char *record, vemo::Field field, const std::string &bytes) {
    // A longer text is cut to the field's width, and no terminator is added. A shorter one leaves
    // the rest of the field as it was, which is zero in the entries built below.
    std::memcpy(record + field.offset, bytes.data(), std::min(bytes.size(), field.width));
}

NodeDirectoryEntry nodeEntry(const std::string &name, const std::string &comment,
                             const std::string &host, const std::string &service) {
    NodeDirectoryEntry entry{};
    putField(entry.bytes, vemo::node_entry::kNodeName, name);
    putField(entry.bytes, vemo::node_entry::kComment, comment);
    putField(entry.bytes, vemo::node_entry::kHostName, host);
    putField(entry.bytes, vemo::node_entry::kServiceName, service);
    return entry;
}

DatabaseDirectoryEntry databaseEntry(const std::string &alias, const std::string &name,
                                     const std::string &path, const std::string &node,
                                     const std::string &comment) {
    DatabaseDirectoryEntry entry{};
    putField(entry.bytes, vemo::database_entry::kAlias, alias);
    putField(entry.bytes, vemo::database_entry::kDatabaseName, name);
    putField(entry.bytes, vemo::database_entry::kPath, path);
    putField(entry.bytes, vemo::database_entry::kNodeName, node);
    putField(entry.bytes, vemo::database_entry::kComment, comment);
    return entry;
}

// This is the live record, not a copy: further client calls add to it and may move its elements,
// and reset() empties it.
const std::vector<Call> &calls() { return state().calls; }

std::vector<Op> ops() {
    std::vector<Op> result;
    for (const Call &call : state().calls) {
        result.push_back(call.op);
    }
    return result;
}

// Counts calls made, including those that were scripted to fail.
std::size_t count(Op op) {
    const auto &all = state().calls;
    return static_cast<std::size_t>(
        std::count_if(all.begin(), all.end(), [op](const Call &c) { return c.op == op; }));
}

// The reference is good until the next client call or reset. Throwing when there is no such call
// makes a test fail with the operation's name instead of reading a missing record.
const Call &first(Op op) {
    for (const Call &call : state().calls) {
        if (call.op == op) {
            return call;
        }
    }
    throw std::out_of_range(std::string("no call of ") + opName(op));
}

}  // namespace scripted

using scripted::Call;
using scripted::Op;
using scripted::Outcome;

extern "C" {

int clientGetCurrentContext(ClientContext *context, void *reserved, ClientStatusArea *status) {
    auto &s = scripted::state();
    Call &call = scripted::record(Op::GetCurrentContext, status);
    call.contextAddress = context;
    call.reservedNull = reserved == nullptr;
    // On failure `*context` is not written, so the caller's variable keeps its earlier value.
    if (auto failure = scripted::scriptedOutcome(Op::GetCurrentContext)) {
        return scripted::finish(call, *failure, status);
    }
    *context = s.current;
    return scripted::finish(call, scripted::kSuccess, status);
}

int clientBeginContext(ClientContext *context, int options, void *reserved,
                       ClientStatusArea *status) {
    auto &s = scripted::state();
    Call &call = scripted::record(Op::BeginContext, status);
    call.contextAddress = context;
    // Read before it is overwritten, so `context` must point at an initialised variable.
    call.contextOnEntry = *context;
    call.options = options;
    call.reservedNull = reserved == nullptr;
    if (auto failure = scripted::scriptedOutcome(Op::BeginContext)) {
        return scripted::finish(call, *failure, status);
    }
    ++s.begun;
    // The count has just been raised, so the first handle is 0x7c000010 and the second 0x7c000020.
    ClientContext made = scripted::contextHandle(scripted::kBegunContextBase + 0x10 * s.begun);
    s.live.push_back(made);
    // The new context replaces whichever was current; an earlier one that was begun here stays
    // live until it is ended.
    s.current = made;
    *context = made;
    return scripted::finish(call, scripted::kSuccess, status);
}

int clientEndContext(ClientContext *context, int options, void *reserved,
                     ClientStatusArea *status) {
    auto &s = scripted::state();
    Call &call = scripted::record(Op::EndContext, status);
    call.contextAddress = context;
    call.contextOnEntry = *context;
    call.options = options;
    call.reservedNull = reserved == nullptr;
    // A failed end changes nothing: the context stays live and, if it was current, stays current.
    if (auto failure = scripted::scriptedOutcome(Op::EndContext)) {
        return scripted::finish(call, *failure, status);
    }
    // Handles are not reused, so ending the same context twice counts as a stray end the second
    // time. So does ending one that was not begun here.
    auto it = std::find(s.live.begin(), s.live.end(), *context);
    if (it == s.live.end()) {
        ++s.strayEnds;
    } else {
        s.live.erase(it);
        s.ended.push_back(*context);
    }
    // Applies to stray ends too. No earlier context becomes current again, and the caller's
    // variable is not cleared.
    if (s.current == *context) {
        s.current = nullptr;
    }
    return scripted::finish(call, scripted::kSuccess, status);
}

int clientCatalogNode(const NodeCatalogRecord *node, const TcpipProtocolRecord *protocol,
                      ClientStatusArea *status) {
    return scripted::directoryChange(Op::CatalogNode, status, [&](Call &call) {
        // Both records are copied whole, byte for byte, so a test can examine them after the
        // caller's own structures are gone. Neither pointer may be null.
        call.nodeRecord.assign(node->bytes, node->bytes + sizeof node->bytes);
        call.protocolRecord.assign(protocol->bytes, protocol->bytes + sizeof protocol->bytes);
    });
}

int clientUncatalogNode(const char *nodeName, ClientStatusArea *status) {
    return scripted::directoryChange(Op::UncatalogNode, status, [&](Call &call) {
        call.texts = {scripted::copyText(nodeName)};
    });
}

int clientCatalogDatabase(const char *dbName, const char *dbAlias, char entryType,
                          const char *nodeName, const char *path, const char *comment,
                          unsigned short authentication, const char *principal,
                          ClientStatusArea *status) {
    return scripted::directoryChange(Op::CatalogDatabase, status, [&](Call &call) {
        // Tests find these by position: name, alias, node, path, comment. The name comes before
        // the alias.
        call.texts = {scripted::copyText(dbName), scripted::copyText(dbAlias),
                      scripted::copyText(nodeName), scripted::copyText(path),
                      scripted::copyText(comment)};
        call.entryType = entryType;
        call.authentication = authentication;
        // Just whether a principal was passed is kept, not its text.
        call.principalNull = principal == nullptr;
    });
}

int clientUncatalogDatabase(const char *dbAlias, ClientStatusArea *status) {
    return scripted::directoryChange(Op::UncatalogDatabase, status, [&](Call &call) {
        call.texts = {scripted::copyText(dbAlias)};
    });
}

int clientOpenNodeScan(unsigned int *handle, unsigned int *count, ClientStatusArea *status) {
    return scripted::openScan(Op::OpenNodeScan, scripted::state().nodes,
                              scripted::kNodeScanHandle, handle, count, status);
}

int clientGetNextNode(unsigned int handle, const NodeDirectoryEntry **entry,
                      ClientStatusArea *status) {
    return scripted::getNext(Op::GetNextNode, scripted::state().nodes, handle, entry, status);
}

int clientCloseNodeScan(unsigned int handle, ClientStatusArea *status) {
    return scripted::closeScan(Op::CloseNodeScan, scripted::state().nodes, handle, status);
}

int clientOpenDatabaseScan(const char *location, unsigned int *handle, unsigned int *count,
                           ClientStatusArea *status) {
    const int result = scripted::openScan(Op::OpenDatabaseScan, scripted::state().databases,
                                          scripted::kDatabaseScanHandle, handle, count, status);
    // openScan() keeps its record to itself, so the location is added afterwards to the last call,
    // which is still this one. That happens for a failed open as well.
    scripted::state().calls.back().texts = {scripted::copyText(location)};
    return result;
}

int clientGetNextDatabase(unsigned int handle, const DatabaseDirectoryEntry **entry,
                          ClientStatusArea *status) {
    return scripted::getNext(Op::GetNextDatabase, scripted::state().databases, handle, entry,
                             status);
}

int clientCloseDatabaseScan(unsigned int handle, ClientStatusArea *status) {
    return scripted::closeScan(Op::CloseDatabaseScan, scripted::state().databases, handle,
                               status);
}

// Leaves the scripted text in the buffer whatever the outcome, cut to the
// buffer as the interface promises. It does not touch the status area: the
// caller's failure must still be readable there afterwards.
int clientGetMessageText(char *buffer, int bufferSize, int lineWidth, const char *messageFile,
                         ClientStatusArea *status) {
    auto &s = scripted::state();
    Call &call = scripted::record(Op::GetMessageText, status);
    call.bufferSize = bufferSize;
    call.lineWidth = lineWidth;
    call.texts = {scripted::copyText(messageFile)};
    if (bufferSize > 0) {
        // One byte is kept for the terminator: a size of 5 takes at most 4 bytes of text, and a
        // size of 1 gives an empty text. With a size of 0 or less the buffer is not touched.
        const std::size_t n = std::min(s.message.size(), static_cast<std::size_t>(bufferSize - 1));
        std::memcpy(buffer, s.message.data(), n);
        buffer[n] = '\0';
    }
    const Outcome outcome = scripted::scriptedOutcome(Op::GetMessageText).value_or(scripted::kSuccess);
    // Set by hand because finish() would clear the status area.
    call.result = outcome.result;
    call.errorCode = outcome.errorCode;
    return outcome.result;
}

}  // extern "C"
