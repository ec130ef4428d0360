// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// The scans of both directories: open, get-next, close.
#include "catalog_store.h"
#include "export.h"
#include "node_scan.h"
#include "operation_frame.h"
#include "scans.h"

using namespace standin;

namespace {

// These three tables are indexed by Directory, so their order must follow its enumerators: node
// first, then database.
constexpr VemoControlOperation kOpen[] = {VEMO_OP_OPEN_NODE_SCAN, VEMO_OP_OPEN_DATABASE_SCAN};
constexpr VemoControlOperation kNext[] = {VEMO_OP_GET_NEXT_NODE, VEMO_OP_GET_NEXT_DATABASE};
constexpr VemoControlOperation kClose[] = {VEMO_OP_CLOSE_NODE_SCAN, VEMO_OP_CLOSE_DATABASE_SCAN};

size_t index(Directory directory) { return static_cast<size_t>(directory); }

int openScan(Directory directory, unsigned int *handle, unsigned int *count,
             ClientStatusArea *status) {
    return runOperation(kOpen[index(directory)], NeedsContext::kYes, status, [&] {
        // Both pointers are checked before the directory is read, so a bad argument opens no scan
        // and writes to neither.
        if (handle == nullptr) return fail(Error::kBadArgument, "handle");
        if (count == nullptr) return fail(Error::kBadArgument, "count");
        EntryBytes entries;
        // The whole directory is read at opening, and the scan takes over these bytes rather than
        // going back to the file for each entry.
        if (Failure failure = store::readDirectory(directory, entries)) return failure;
        // Must be worked out before the entries are moved into the scan. The test controls may
        // report another count to the caller; the scan still holds all the entries.
        unsigned int entryCount = static_cast<unsigned int>(entries.size() / entrySize(directory));
        *count = controls::reportedCount(directory).value_or(entryCount);
        *handle = scans::open(directory, std::move(entries));
        return ok();
    });
}

// Entry must be the type that belongs to directory, because the bytes of the scan are cast to it
// unchecked.
template <typename Entry>
int nextEntry(Directory directory, unsigned int handle, const Entry **entry,
              ClientStatusArea *status) {
    // A caller that uses the entry after a failure finds nothing rather than
    // a stale entry.
    if (entry != nullptr) *entry = nullptr;
    return runOperation(kNext[index(directory)], NeedsContext::kYes, status, [&] {
        // Checked inside the frame, so that the call is counted and the status area names the
        // argument.
        if (entry == nullptr) return fail(Error::kBadArgument, "entry");
        const unsigned char *bytes = nullptr;
        switch (scans::next(handle, directory, bytes)) {
            case scans::Next::kEntry:
                *entry = reinterpret_cast<const Entry *>(bytes);
                return ok();
            // The end is an outcome with the positive code 100, a warning, and the entry stays
            // null. A loop must stop on any result other than 0, not just on negative ones.
            case scans::Next::kEnd:
                return fail(Error::kEndOfScan);
            case scans::Next::kUnknownHandle:
                break;
        }
        return fail(Error::kUnknownScan, std::to_string(handle));
    });
}

int closeScan(Directory directory, unsigned int handle, ClientStatusArea *status) {
    // Closing needs a current context as well, so a caller closes its scans before it ends its
    // last context. An unknown handle 7 gives "The scan handle 7 is not open."
    return runOperation(kClose[index(directory)], NeedsContext::kYes, status, [&] {
        if (scans::close(handle, directory)) return ok();
        return fail(Error::kUnknownScan, std::to_string(handle));
    });
}

}  // namespace

extern "C" {

VEMO_EXPORT int clientOpenNodeScan(unsigned int *handle, unsigned int *count,
                                   ClientStatusArea *status) {
    return openScan(Directory::kNode, handle, count, status);
}

// The frame runs here and not in the function of libvemonode.so that forwards to it, so a call is
// counted once.
VEMO_EXPORT int vemoStandinGetNextNode(unsigned int handle, const NodeDirectoryEntry **entry,
                                       ClientStatusArea *status) {
    return nextEntry(Directory::kNode, handle, entry, status);
}

VEMO_EXPORT int clientCloseNodeScan(unsigned int handle, ClientStatusArea *status) {
    return closeScan(Directory::kNode, handle, status);
}

VEMO_EXPORT int clientOpenDatabaseScan(const char *location, unsigned int *handle,
                                       unsigned int *count, ClientStatusArea *status) {
    // Any location but null is refused, even an empty one. The refusal runs in the frame under the
    // same operation, so it is counted like an ordinary opening, and a missing context or a
    // planned failure is reported before it.
    if (location != nullptr) {
        return runOperation(VEMO_OP_OPEN_DATABASE_SCAN, NeedsContext::kYes, status,
                            [&] { return fail(Error::kLocationNotSupported, location); });
    }
    return openScan(Directory::kDatabase, handle, count, status);
}

VEMO_EXPORT int clientGetNextDatabase(unsigned int handle, const DatabaseDirectoryEntry **entry,
                                      ClientStatusArea *status) {
    return nextEntry(Directory::kDatabase, handle, entry, status);
}

VEMO_EXPORT int clientCloseDatabaseScan(unsigned int handle, ClientStatusArea *status) {
    return closeScan(Directory::kDatabase, handle, status);
}

}  // extern "C"
