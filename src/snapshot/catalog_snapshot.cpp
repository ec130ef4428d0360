#include "snapshot/catalog_snapshot.h"

#include <cstdint>
#include <cstring>
#include <new>

#include "bridge/token_length.h"
#include "snapshot/node_index.h"

namespace tarvocat {
namespace {

constexpr char kBlank = ' ';

// Every allocation here is a nothrow new: a failure is a null result that
// loses one entry, never an exception crossing into the virtual machine.
char *newText(std::size_t length) noexcept { return new (std::nothrow) char[length + 1]; }

void storeCopy(const char *bytes, std::size_t length, char **place) noexcept {
    char *copy = newText(length);
    if (copy != nullptr) {
        std::memcpy(copy, bytes, length);
        copy[length] = '\0';
    }
    *place = copy;
}

// A field of an entry as a NUL-terminated text of at most its width: the
// bounded copy keeps a full-width field from running on into the next one.
class BoundedField {
public:
    BoundedField(const unsigned char *record, vemo::Field field) noexcept {
        std::memcpy(text_, record + field.offset, field.width);
        text_[field.width] = '\0';
    }
    const char *text() const noexcept { return text_; }

private:
    static constexpr std::size_t kWidestField = vemo::node_entry::kHostName.width;
    static_assert(vemo::node_entry::kComment.width <= kWidestField);
    static_assert(vemo::node_entry::kServiceName.width <= kWidestField);
    static_assert(vemo::database_entry::kComment.width <= kWidestField);
    char text_[kWidestField + 1];
};

// Names, host names and service names hold no blank: their first word is
// the value, and the rule drops the blank padding.
void readToken(const unsigned char *record, vemo::Field field, char **place) noexcept {
    copyToken(BoundedField(record, field).text(), place);
}

void readWhole(const unsigned char *record, vemo::Field field, char **place) noexcept {
    copyWholeText(record + field.offset, field.width, place);
}

void freeNodeInfo(NodeInfo *node) noexcept {
    delete[] node->nodeName;
    delete[] node->comment;
    delete[] node->hostName;
    delete[] node->serviceName;
    freeDatabaseList(node->databases);
    delete node;
}

void freeDatabaseInfo(DatabaseInfo *database) noexcept {
    delete[] database->databaseName;
    delete[] database->alias;
    delete[] database->comment;
    delete[] database->path;
    delete database;
}

bool complete(const NodeInfo &node) noexcept {
    return node.nodeName && node.comment && node.hostName && node.serviceName;
}

bool complete(const DatabaseInfo &database) noexcept {
    return database.databaseName && database.alias && database.comment && database.path;
}

NodeInfo *newLocalSystemEntry() noexcept {
    NodeInfo *local = new (std::nothrow) NodeInfo{};
    if (local == nullptr) {
        return nullptr;
    }
    copyToken("", &local->nodeName);
    storeCopy(kLocalSystemComment, std::strlen(kLocalSystemComment), &local->comment);
    storeCopy(kLocalSystemHostName, std::strlen(kLocalSystemHostName), &local->hostName);
    copyToken("", &local->serviceName);
    if (!complete(*local)) {
        freeNodeInfo(local);
        return nullptr;
    }
    return local;
}

// The NodeInfo of one node directory entry, or null when an allocation for it
// failed (the entry is then left out).
NodeInfo *newNodeInfo(const NodeDirectoryEntry &entry) noexcept {
    NodeInfo *node = new (std::nothrow) NodeInfo{};
    if (node == nullptr) {
        return nullptr;
    }
    namespace field = vemo::node_entry;
    readToken(entry.bytes, field::kNodeName, &node->nodeName);
    readWhole(entry.bytes, field::kComment, &node->comment);
    readToken(entry.bytes, field::kHostName, &node->hostName);
    readToken(entry.bytes, field::kServiceName, &node->serviceName);
    if (!complete(*node)) {
        freeNodeInfo(node);
        return nullptr;
    }
    return node;
}

DatabaseInfo *newDatabaseInfo(const DatabaseDirectoryEntry &entry) noexcept {
    DatabaseInfo *database = new (std::nothrow) DatabaseInfo{};
    if (database == nullptr) {
        return nullptr;
    }
    namespace field = vemo::database_entry;
    readToken(entry.bytes, field::kDatabaseName, &database->databaseName);
    readToken(entry.bytes, field::kAlias, &database->alias);
    readWhole(entry.bytes, field::kComment, &database->comment);
    readWhole(entry.bytes, field::kPath, &database->path);
    if (!complete(*database)) {
        freeDatabaseInfo(database);
        return nullptr;
    }
    return database;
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
        const Entry *entry = nullptr;
        while (delivered(scan.next(handle, &entry, &status), status)) {
            visit(*entry);
        }
    }
    scan.close(handle, &status);
    return true;
}

}  // namespace

void copyToken(const char *source, char **place) noexcept {
    const std::size_t length = tokenLength(source);
    storeCopy(length == 0 ? "" : source, length, place);
}

void copyWholeText(const unsigned char *field, std::size_t width, char **place) noexcept {
    const char *bytes = reinterpret_cast<const char *>(field);
    std::size_t length = strnlen(bytes, width);
    while (length > 0 && bytes[length - 1] == kBlank) {
        --length;
    }
    storeCopy(bytes, length, place);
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
        const BoundedField nodeName(entry.bytes, vemo::database_entry::kNodeName);
        NodeIndex::Slot *slot = index.find(nodeName.text());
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
        freeDatabaseInfo(first);
        first = next;
    }
}

void freeCatalogSnapshot(CatalogSnapshot *snapshot) noexcept {
    while (snapshot != nullptr) {
        NodeInfo *next = snapshot->next;
        freeNodeInfo(snapshot);
        snapshot = next;
    }
}

}  // namespace tarvocat
