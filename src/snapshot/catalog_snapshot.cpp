#include "snapshot/catalog_snapshot.h"

#include <array>
#include <cstring>
#include <new>
#include <string_view>
#include <type_traits>

#include "bridge/modified_utf8.h"
#include "snapshot/node_index.h"
#include "snapshot/snapshot_memory.h"

namespace tarvocat {
namespace {

// Each text of a snapshot is preceded by a byte that says whether the text
// is plain ASCII, found as it was copied, so that the export need not look
// at the text again before it hands it over.
enum TextMark : char { kPlainAscii = 'A', kNotPlainAscii = 'N' };
constexpr std::size_t kMarkedTextOverhead = 2;  // the mark and the NUL

// Copies text with its mark and its NUL to place, in the record's memory,
// and moves place behind them. Gives where the text begins.
char *copyToken(FieldText field, char *&place) noexcept {
    *place++ = field.plainAscii ? kPlainAscii : kNotPlainAscii;
    char *copy = place;
    std::memcpy(copy, field.text.data(), field.text.size());
    copy[field.text.size()] = '\0';
    place = copy + field.text.size() + 1;
    return copy;
}

// The local-system entry opens the snapshot, and its memory follows it: so
// the snapshot, handed over as its first record, leads to everything it
// owns. NodeInfo comes first, so the two addresses are one.
struct SnapshotHead {
    NodeInfo localSystem;
    SnapshotMemory memory;
};
static_assert(std::is_standard_layout_v<SnapshotHead>);

SnapshotHead &headOf(CatalogSnapshot *snapshot) noexcept {
    return *reinterpret_cast<SnapshotHead *>(snapshot);
}

template <std::size_t N>
std::size_t textsSize(const std::array<FieldText, N> &texts) noexcept {
    std::size_t size = 0;
    for (const FieldText &field : texts) {
        size += field.text.size() + kMarkedTextOverhead;
    }
    return size;
}

// Fills the text fields of record from texts, placed from place on.
template <typename Record, std::size_t N>
void fillTexts(Record &record, const std::array<FieldText, N> &texts,
               const std::array<char *Record::*, N> &fields, char *place) noexcept {
    for (std::size_t i = 0; i < N; ++i) {
        record.*fields[i] = copyToken(texts[i], place);
    }
}

// A record and its texts, side by side in the snapshot's memory: an entry is
// either whole or absent. Null when the memory could not be had (the entry
// is then left out).
template <typename Record, std::size_t N>
Record *newRecord(SnapshotMemory &memory, const std::array<FieldText, N> &texts,
                  const std::array<char *Record::*, N> &fields) noexcept {
    static_assert(std::is_trivially_destructible_v<Record>);
    void *block = memory.allocateRecord(sizeof(Record) + textsSize(texts));
    if (block == nullptr) {
        return nullptr;
    }
    Record *record = new (block) Record{};
    fillTexts(*record, texts, fields, static_cast<char *>(block) + sizeof(Record));
    return record;
}

const char *fieldBytes(const unsigned char *record, vemo::Field field) noexcept {
    return reinterpret_cast<const char *>(record + field.offset);
}

// Names, host names and service names hold no blank: their first word is
// the value, and the rule drops the blank padding.
FieldText fieldWord(const unsigned char *record, vemo::Field field) noexcept {
    return readFirstWord(fieldBytes(record, field), field.width);
}

// Comments and paths may hold blanks: they are read whole.
FieldText fieldWholeText(const unsigned char *record, vemo::Field field) noexcept {
    return readWholeText(fieldBytes(record, field), field.width);
}

constexpr std::array<char *NodeInfo::*, 4> kNodeTexts{
    &NodeInfo::nodeName, &NodeInfo::comment, &NodeInfo::hostName, &NodeInfo::serviceName};
constexpr std::array<char *DatabaseInfo::*, 4> kDatabaseTexts{
    &DatabaseInfo::databaseName, &DatabaseInfo::alias, &DatabaseInfo::comment,
    &DatabaseInfo::path};

// The head with the local-system entry and its texts, in one allocation of
// its own; null when it could not be had.
CatalogSnapshot *newSnapshot() noexcept {
    const auto fixed = [](std::string_view text) { return FieldText{text, isPlainAscii(text)}; };
    const std::array<FieldText, 4> texts{fixed(""), fixed(kLocalSystemComment),
                                         fixed(kLocalSystemHostName), fixed("")};
    void *block = ::operator new(sizeof(SnapshotHead) + textsSize(texts), std::nothrow);
    if (block == nullptr) {
        return nullptr;
    }
    SnapshotHead *head = new (block) SnapshotHead{};
    fillTexts(head->localSystem, texts, kNodeTexts, static_cast<char *>(block) + sizeof(SnapshotHead));
    return &head->localSystem;
}

// The NodeInfo of one node directory entry, or null when it could not be
// allocated (the entry is then left out).
NodeInfo *newNodeInfo(SnapshotMemory &memory, const NodeDirectoryEntry &entry) noexcept {
    namespace field = vemo::node_entry;
    const unsigned char *bytes = entry.bytes;
    return newRecord<NodeInfo, 4>(
        memory,
        {fieldWord(bytes, field::kNodeName), fieldWholeText(bytes, field::kComment),
         fieldWord(bytes, field::kHostName), fieldWord(bytes, field::kServiceName)},
        kNodeTexts);
}

DatabaseInfo *newDatabaseInfo(SnapshotMemory &memory, const DatabaseDirectoryEntry &entry) noexcept {
    namespace field = vemo::database_entry;
    const unsigned char *bytes = entry.bytes;
    return newRecord<DatabaseInfo, 4>(
        memory,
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

bool copiedAsPlainAscii(const char *text) noexcept { return text[-1] == kPlainAscii; }

CatalogSnapshot *buildCatalogSnapshot() noexcept {
    CatalogSnapshot *snapshot = nullptr;
    NodeInfo *last = nullptr;  // appends need no walk
    const auto makeLocalSystemEntry = [&] {
        snapshot = last = newSnapshot();
        return snapshot != nullptr;
    };
    const auto appendNode = [&](const NodeDirectoryEntry &entry) {
        if (NodeInfo *node = newNodeInfo(headOf(snapshot).memory, entry)) {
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
    SnapshotMemory &memory = headOf(snapshot).memory;
    NodeIndex index(snapshot, memory);
    const auto attach = [&](const DatabaseDirectoryEntry &entry) {
        NodeIndex::Slot *slot =
            index.find(fieldWord(entry.bytes, vemo::database_entry::kNodeName).text);
        if (slot == nullptr) {
            return;  // cataloged on a node the node directory lacks: dropped
        }
        if (DatabaseInfo *database = newDatabaseInfo(memory, entry)) {
            NodeIndex::append(*slot, database);
        }
    };
    runScan(kDatabaseScan, [] { return true; }, attach);
}

void freeCatalogSnapshot(CatalogSnapshot *snapshot) noexcept {
    if (snapshot == nullptr) {
        return;
    }
    SnapshotHead &head = headOf(snapshot);
    head.~SnapshotHead();  // gives back every record but the head's
    ::operator delete(&head);
}

}  // namespace tarvocat
