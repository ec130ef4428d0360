// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

#include "snapshot/catalog_snapshot.h"

#include <array>
#include <cstring>
#include <new>
#include <string_view>
#include <type_traits>

#include "bridge/token_length.h"
#include "snapshot/node_index.h"

namespace tarvocat {
namespace {

constexpr char kBlank = ' ';

// Copies one text of a record (a name's first word, a comment's or path's
// whole text) with its NUL into its place in the record's block, and gives
// the place behind it.
char *copyToken(std::string_view text, char *place) noexcept {
    std::memcpy(place, text.data(), text.size());
    place[text.size()] = '\0';
    return place + text.size() + 1;
}

// A record and its texts share one heap block: the record first, its texts
// behind it, each with its NUL. One allocation per entry keeps a large
// snapshot quick to build, to walk and to free, and an entry is either whole
// or absent. The block comes from nothrow new: a failure is a null result
// that loses one entry, never an exception crossing into the virtual machine.
template <typename Record, std::size_t N>
Record *newRecord(const std::array<std::string_view, N> &texts,
                  const std::array<char *Record::*, N> &fields) noexcept {
    static_assert(std::is_trivially_destructible_v<Record>);
    std::size_t size = sizeof(Record);
    for (const std::string_view text : texts) {
        size += text.size() + 1;
    }
    void *block = ::operator new(size, std::nothrow);
    if (block == nullptr) {
        return nullptr;
    }
    Record *record = new (block) Record{};
    char *place = static_cast<char *>(block) + sizeof(Record);
    for (std::size_t i = 0; i < N; ++i) {
        record->*fields[i] = place;
        place = copyToken(texts[i], place);
    }
    return record;
}

void freeRecord(void *record) noexcept { ::operator delete(record); }

const char *fieldBytes(const unsigned char *record, vemo::Field field) noexcept {
    return reinterpret_cast<const char *>(record + field.offset);
}

// Names, host names and service names hold no blank: their first word is
// the value, and the rule drops the blank padding.
std::string_view fieldWord(const unsigned char *record, vemo::Field field) noexcept {
    return firstWord(fieldBytes(record, field), field.width);
}

// Comments and paths may hold blanks: they are read whole.
std::string_view fieldWholeText(const unsigned char *record, vemo::Field field) noexcept {
    return wholeText(fieldBytes(record, field), field.width);
}

constexpr std::array<char *NodeInfo::*, 4> kNodeTexts{
    &NodeInfo::nodeName, &NodeInfo::comment, &NodeInfo::hostName, &NodeInfo::serviceName};
constexpr std::array<char *DatabaseInfo::*, 4> kDatabaseTexts{
    &DatabaseInfo::databaseName, &DatabaseInfo::alias, &DatabaseInfo::comment,
    &DatabaseInfo::path};

NodeInfo *newLocalSystemEntry() noexcept {
    return newRecord<NodeInfo, 4>({"", kLocalSystemComment, kLocalSystemHostName, ""},
                                  kNodeTexts);
}

// The NodeInfo of one node directory entry, or null when it could not be
// allocated (the entry is then left out).
NodeInfo *newNodeInfo(const NodeDirectoryEntry &entry) noexcept {
    namespace field = vemo::node_entry;
    const unsigned char *bytes = entry.bytes;
    return newRecord<NodeInfo, 4>(
        {fieldWord(bytes, field::kNodeName), fieldWholeText(bytes, field::kComment),
         fieldWord(bytes, field::kHostName), fieldWord(bytes, field::kServiceName)},
        kNodeTexts);
}

DatabaseInfo *newDatabaseInfo(const DatabaseDirectoryEntry &entry) noexcept {
    namespace field = vemo::database_entry;
    const unsigned char *bytes = entry.bytes;
    return newRecord<DatabaseInfo, 4>(
        {fieldWord(bytes, field::kDatabaseName), fieldWord(bytes, field::kAlias),
         fieldWholeText(bytes, field::kComment), fieldWholeText(bytes, field::kPath)},
        kDatabaseTexts);
}

// A get-next call delivers an entry only when both its result and its error
// code are zero; anything else ends the scan.
bool delivered(int result, const ClientStatusArea &status) noexcept {
    return result == 0 && vemo::statusErrorCode(status) == 0;
}

// The three calls of one directory scan.
template <typename Entry>
struct DirectoryScan {
    int (*open)(unsigned int *handle, unsigned int *count, ClientStatusArea *status);
    int (*next)(unsigned int handle, const Entry **entry, ClientStatusArea *status);
    int (*close)(unsigned int handle, ClientStatusArea *status);
};

int openSystemDatabaseScan(unsigned int *handle, unsigned int *count,
                           ClientStatusArea *status) {
    return clientOpenDatabaseScan(nullptr, handle, count, status);  // null: the system directory
}

constexpr DirectoryScan<NodeDirectoryEntry> kNodeScan{clientOpenNodeScan, clientGetNextNode,
                                                      clientCloseNodeScan};
constexpr DirectoryScan<DatabaseDirectoryEntry> kDatabaseScan{
    openSystemDatabaseScan, clientGetNextDatabase, clientCloseDatabaseScan};

// Runs a scan with a status area of its own. Gives false, having called
// nothing more, when the scan does not open. Otherwise calls opened() and,
// when it gives true, hands each delivered entry to visit; then closes the
// scan, whose result is of no use to anyone. The count the open call gives
// is not used: the scan runs until the client ends it.
template <typename Entry, typename Opened, typename Visit>
bool runScan(const DirectoryScan<Entry> &scan, Opened opened, Visit visit) noexcept {
    ClientStatusArea status{};
    unsigned int handle = 0;
    unsigned int count = 0;
    if (scan.open(&handle, &count, &status) != 0) {
        return false;
    }
    if (opened()) {
        for (;;) {
            const Entry *entry = nullptr;
            // A client that reports an entry but hands none over ends its
            // scan, not the virtual machine.
            if (!delivered(scan.next(handle, &entry, &status), status) || entry == nullptr) {
                break;
            }
            visit(*entry);
        }
    }
    scan.close(handle, &status);
    return true;
}

}  // namespace

std::string_view firstWord(const char *bytes, std::size_t width) noexcept {
    return {bytes, tokenLength(bytes, width)};
}

std::string_view wholeText(const char *bytes, std::size_t width) noexcept {
    std::size_t length = strnlen(bytes, width);
    while (length > 0 && bytes[length - 1] == kBlank) {
        --length;
    }
    return {bytes, length};
}

CatalogSnapshot *buildCatalogSnapshot() noexcept {
    CatalogSnapshot *snapshot = nullptr;
    NodeInfo *last = nullptr;  // appends need no walk
    const auto makeLocalSystemEntry = [&] {
        snapshot = last = newLocalSystemEntry();
        return snapshot != nullptr;
    };
    const auto appendNode = [&](const NodeDirectoryEntry &entry) {
        if (NodeInfo *node = newNodeInfo(entry)) {
            last->next = node;
            last = node;
        }
    };
    if (!runScan(kNodeScan, makeLocalSystemEntry, appendNode) || snapshot == nullptr) {
        return nullptr;
    }
    attachDatabases(snapshot);
    return snapshot;
}

void attachDatabases(CatalogSnapshot *snapshot) noexcept {
    NodeIndex index(snapshot);
    const auto attach = [&](const DatabaseDirectoryEntry &entry) {
        NodeIndex::Slot *slot =
            index.find(fieldWord(entry.bytes, vemo::database_entry::kNodeName));
        if (slot == nullptr) {
            return;  // cataloged on a node the node directory lacks: dropped
        }
        if (DatabaseInfo *database = newDatabaseInfo(entry)) {
            NodeIndex::append(*slot, database);
        }
    };
    runScan(kDatabaseScan, [] { return true; }, attach);
}

void freeDatabaseList(DatabaseInfo *first) noexcept {
    while (first != nullptr) {
        DatabaseInfo *next = first->next;
        freeRecord(first);
        first = next;
    }
}

void freeCatalogSnapshot(CatalogSnapshot *snapshot) noexcept {
    while (snapshot != nullptr) {
        NodeInfo *next = snapshot->next;
        freeDatabaseList(snapshot->databases);
        freeRecord(snapshot);
        snapshot = next;
    }
}

}  // namespace tarvocat
