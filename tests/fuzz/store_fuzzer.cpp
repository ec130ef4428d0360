// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0
//
// A libFuzzer target for the stand-in client's store: sequences of
// operations on its two directories, with its system calls failing and
// crashes between its writes.
//
// Each input is a sequence of operations on a catalog folder of the run's
// own that does not exist yet (the first change makes it): catalog or uncatalog a node or a database (names from a small
// pool, so that they meet), and scans of either directory. An operation may
// carry a fault, through the stand-in's seam for its system calls
// (file_calls.h): the n-th open, fstat, read, writev, fsync or rename
// fails with an error, or the process stops there as a crash would. A model
// of both directories decides each result, and the run stops with a message
// and an abort when:
//   - an operation that met no fault gives another result than the model's
//     (a duplicate or a missing name refused, anything else made), or a
//     scan hands out other entries than the model holds;
//   - an operation that met a fault and reported success left the
//     directories other than the change made; one that reported a failure
//     left them other than they were; one that crashed left them neither
//     (the directories are read back after every fault);
//   - the folder holds another file than the lock, the two directory files
//     and the temporary files that crashes left, a successful change leaves
//     a temporary file of its directory behind, or an operation that did not
//     crash adds one;
//   - a scan or a context is left open.
//
// The input: operations until it ends, each an operation byte (bits 0-2:
// 0 catalog a node, 1 uncatalog a node, 2 catalog a database, 3 uncatalog a
// database, 4 scan the nodes, 5 scan the databases, 6 lay the node directory
// down anew through the controls, its entries in the reverse order, 7 as 5;
// bit
// 3: a fault byte follows; bits 4-7: the name, N0 to N15 or D0 to D15),
// then for a database to catalog a byte for its node (bits 0-3: N0 to N15;
// bit 4: a local database, on no node), then the fault byte (bits 0-2: the
// call: open, fstat, read, writev, fsync, rename, and 6, 7 as open; bits
// 3-4: its number, 1 to 4; bits 5-6: EIO, EACCES, ENOSPC, or a crash).
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "client/vemo_client.h"
#include "file_calls.h"
#include "fuzz_support.h"
#include "vemo_standin_control.h"

namespace {

using fuzz::fault;
using fuzz::require;
using standin::file_calls::Call;

// ---- The input ------------------------------------------------------------------

enum class Kind {
    kCatalogNode,
    kUncatalogNode,
    kCatalogDatabase,
    kUncatalogDatabase,
    kScanNodes,
    kScanDatabases,
    kLayDownNodes,
};
constexpr Kind kKinds[] = {Kind::kCatalogNode,       Kind::kUncatalogNode, Kind::kCatalogDatabase,
                           Kind::kUncatalogDatabase, Kind::kScanNodes,     Kind::kScanDatabases,
                           Kind::kLayDownNodes,      Kind::kScanDatabases};
constexpr Call kCalls[] = {Call::kOpen, Call::kFstat,  Call::kRead, Call::kWritev,
                           Call::kFsync, Call::kRename, Call::kOpen, Call::kOpen};
constexpr int kCrash = 0;
constexpr int kErrors[] = {EIO, EACCES, ENOSPC, kCrash};
constexpr std::uint8_t kHasFault = 8;
constexpr std::uint8_t kLocal = 16;

struct Fault {
    Call call;
    unsigned number;
    int error;
};

struct Operation {
    Kind kind;
    unsigned name;
    unsigned node = 0;
    bool local = false;
    std::optional<Fault> fault;
};

std::vector<Operation> readOperations(const std::uint8_t *data, std::size_t size) {
    fuzz::Reader in(data, size);
    std::vector<Operation> operations;
    while (!in.atEnd()) {
        const std::uint8_t op = in.byte();
        Operation operation{kKinds[op & 7], static_cast<unsigned>(op >> 4), 0, false, std::nullopt};
        if (operation.kind == Kind::kCatalogDatabase) {
            const std::uint8_t node = in.byte();
            operation.node = node & 15;
            operation.local = (node & kLocal) != 0;
        }
        if ((op & kHasFault) != 0) {
            const std::uint8_t fault = in.byte();
            operation.fault = Fault{kCalls[fault & 7], 1u + ((fault >> 3) & 3), kErrors[(fault >> 5) & 3]};
        }
        operations.push_back(operation);
    }
    return operations;
}

// ---- The model ------------------------------------------------------------------

struct Node {
    std::string name, comment, host, service;
    bool operator==(const Node &) const = default;
};

struct Database {
    std::string alias, name, node, comment;
    bool operator==(const Database &) const = default;
};

struct Catalog {
    std::vector<Node> nodes;
    std::vector<Database> databases;
    bool operator==(const Catalog &) const = default;
};

std::string numbered(const char *prefix, unsigned n) { return prefix + std::to_string(n); }

Node nodeOf(unsigned n) {
    return {numbered("N", n), numbered("node ", n), numbered("h", n) + ".example.org", numbered("5", n)};
}

Database databaseOf(const Operation &op) {
    return {numbered("D", op.name), numbered("DB", op.name), op.local ? "" : numbered("N", op.node),
            numbered("db ", op.name)};
}

constexpr std::int32_t kDuplicateNode = -1016;
constexpr std::int32_t kNodeNotFound = -1017;
constexpr std::int32_t kDuplicateAlias = -1026;
constexpr std::int32_t kAliasNotFound = -1027;

template <typename Entry, typename Key>
auto findIn(std::vector<Entry> &entries, Key key) {
    return std::find_if(entries.begin(), entries.end(), [&](const Entry &e) { return key(e); });
}

// The change an operation makes to catalog, and the error code it gives (0
// for success, or a refusal, when catalog stays as it is).
std::int32_t applyTo(Catalog &catalog, const Operation &op) {
    switch (op.kind) {
    case Kind::kCatalogNode: {
        const Node node = nodeOf(op.name);
        if (findIn(catalog.nodes, [&](const Node &n) { return n.name == node.name; }) != catalog.nodes.end()) {
            return kDuplicateNode;
        }
        catalog.nodes.push_back(node);
        return 0;
    }
    case Kind::kUncatalogNode: {
        const auto at = findIn(catalog.nodes, [&](const Node &n) { return n.name == numbered("N", op.name); });
        if (at == catalog.nodes.end()) {
            return kNodeNotFound;
        }
        catalog.nodes.erase(at);
        return 0;
    }
    case Kind::kCatalogDatabase: {
        const Database database = databaseOf(op);
        if (findIn(catalog.databases, [&](const Database &d) { return d.alias == database.alias; }) !=
            catalog.databases.end()) {
            return kDuplicateAlias;
        }
        catalog.databases.push_back(database);
        return 0;
    }
    case Kind::kUncatalogDatabase: {
        const auto at = findIn(catalog.databases,
                               [&](const Database &d) { return d.alias == numbered("D", op.name); });
        if (at == catalog.databases.end()) {
            return kAliasNotFound;
        }
        catalog.databases.erase(at);
        return 0;
    }
    case Kind::kLayDownNodes:
        std::reverse(catalog.nodes.begin(), catalog.nodes.end());
        return 0;
    case Kind::kScanNodes:
    case Kind::kScanDatabases:
        break;
    }
    return 0;
}

bool isScan(Kind kind) { return kind == Kind::kScanNodes || kind == Kind::kScanDatabases; }
bool changesNodes(Kind kind) {
    return kind == Kind::kCatalogNode || kind == Kind::kUncatalogNode || kind == Kind::kLayDownNodes;
}

// ---- The client -----------------------------------------------------------------

void putArea(unsigned char *record, vemo::Field field, const std::string &text) {
    std::memcpy(record + field.offset, text.data(), std::min(text.size(), field.width - 1));
}

std::int32_t catalogNode(const Node &node) {
    NodeCatalogRecord record{};
    TcpipProtocolRecord protocol{};
    namespace nr = vemo::node_record;
    record.bytes[nr::kIdentifier.offset] = nr::kIdentifierValue & 0xFF;
    record.bytes[nr::kIdentifier.offset + 1] = nr::kIdentifierValue >> 8;
    record.bytes[nr::kProtocol.offset] = nr::kProtocolTcpip;
    putArea(record.bytes, nr::kComment, node.comment);
    putArea(record.bytes, nr::kNodeName, node.name);
    putArea(protocol.bytes, vemo::tcpip_record::kHostName, node.host);
    putArea(protocol.bytes, vemo::tcpip_record::kServiceName, node.service);
    ClientStatusArea status{};
    clientCatalogNode(&record, &protocol, &status);
    return vemo::statusErrorCode(status);
}

std::int32_t catalogDatabase(const Database &database) {
    ClientStatusArea status{};
    const bool local = database.node.empty();
    clientCatalogDatabase(database.name.c_str(), database.alias.c_str(),
                          local ? vemo::kEntryTypeLocal : vemo::kEntryTypeRemote,
                          local ? nullptr : database.node.c_str(), nullptr, database.comment.c_str(), 255,
                          nullptr, &status);
    return vemo::statusErrorCode(status);
}

// The entries a node scan of these nodes hands out, blank-padded, as the
// stand-in writes them.
std::int32_t layDownNodes(const std::vector<Node> &nodes) {
    namespace f = vemo::node_entry;
    std::vector<unsigned char> bytes(nodes.size() * f::kSize, 0);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        unsigned char *entry = bytes.data() + i * f::kSize;
        const std::pair<vemo::Field, const std::string *> fields[] = {
            {f::kNodeName, &nodes[i].name}, {f::kComment, &nodes[i].comment},
            {f::kHostName, &nodes[i].host}, {f::kServiceName, &nodes[i].service}};
        for (const auto &[field, text] : fields) {
            std::memset(entry + field.offset, ' ', field.width);
            std::memcpy(entry + field.offset, text->data(), text->size());
        }
    }
    return vemoControlLayDownEntries(VEMO_DIRECTORY_NODE, bytes.data(), nodes.size());
}

std::string_view fieldOf(const unsigned char *entry, vemo::Field field) {
    std::string_view text(reinterpret_cast<const char *>(entry + field.offset), field.width);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// Both directories as a scan hands them out; nullopt when a scan failed.
template <typename Entry, typename Record>
std::optional<std::vector<Record>> scan(bool nodes, Record (*read)(const unsigned char *)) {
    ClientStatusArea status{};
    unsigned int handle = 0, count = 0;
    const int opened = nodes ? clientOpenNodeScan(&handle, &count, &status)
                             : clientOpenDatabaseScan(nullptr, &handle, &count, &status);
    if (opened != 0) {
        return std::nullopt;
    }
    std::vector<Record> records;
    for (;;) {
        const Entry *entry = nullptr;
        const int next = nodes ? clientGetNextNode(handle, reinterpret_cast<const NodeDirectoryEntry **>(&entry), &status)
                               : clientGetNextDatabase(handle, reinterpret_cast<const DatabaseDirectoryEntry **>(&entry), &status);
        if (next != 0) {
            break;
        }
        records.push_back(read(entry->bytes));
    }
    require(vemo::statusErrorCode(status) == 100, "a scan ended otherwise than at its end");
    require(records.size() == count, "a scan's count is not its entries'");
    nodes ? clientCloseNodeScan(handle, &status) : clientCloseDatabaseScan(handle, &status);
    return records;
}

Node readNode(const unsigned char *entry) {
    namespace f = vemo::node_entry;
    return {std::string(fieldOf(entry, f::kNodeName)), std::string(fieldOf(entry, f::kComment)),
            std::string(fieldOf(entry, f::kHostName)), std::string(fieldOf(entry, f::kServiceName))};
}

Database readDatabase(const unsigned char *entry) {
    namespace f = vemo::database_entry;
    return {std::string(fieldOf(entry, f::kAlias)), std::string(fieldOf(entry, f::kDatabaseName)),
            std::string(fieldOf(entry, f::kNodeName)), std::string(fieldOf(entry, f::kComment))};
}

std::optional<std::vector<Node>> scanNodes() { return scan<NodeDirectoryEntry, Node>(true, readNode); }
std::optional<std::vector<Database>> scanDatabases() {
    return scan<DatabaseDirectoryEntry, Database>(false, readDatabase);
}

Catalog readBack() {
    const auto nodes = scanNodes();
    const auto databases = scanDatabases();
    require(nodes && databases, "the directories could not be read back");
    return {*nodes, *databases};
}

// Carries the operation out; gives its error code (a scan: 0 when it gives
// the model's entries, its open's code otherwise).
std::int32_t carryOut(const Operation &op, const Catalog &model) {
    switch (op.kind) {
    case Kind::kCatalogNode:
        return catalogNode(nodeOf(op.name));
    case Kind::kUncatalogNode: {
        ClientStatusArea status{};
        clientUncatalogNode(numbered("N", op.name).c_str(), &status);
        return vemo::statusErrorCode(status);
    }
    case Kind::kCatalogDatabase:
        return catalogDatabase(databaseOf(op));
    case Kind::kUncatalogDatabase: {
        ClientStatusArea status{};
        clientUncatalogDatabase(numbered("D", op.name).c_str(), &status);
        return vemo::statusErrorCode(status);
    }
    case Kind::kLayDownNodes: {
        std::vector<Node> reversed = model.nodes;
        std::reverse(reversed.begin(), reversed.end());
        return layDownNodes(reversed);
    }
    case Kind::kScanNodes:
    case Kind::kScanDatabases:
        break;
    }
    if (op.kind == Kind::kScanNodes) {
        const auto nodes = scanNodes();
        require(!nodes || *nodes == model.nodes, "a node scan gives other entries than the model holds");
        return nodes ? 0 : -1;
    }
    const auto databases = scanDatabases();
    require(!databases || *databases == model.databases, "a database scan gives other entries than the model holds");
    return databases ? 0 : -1;
}

// ---- The folder -----------------------------------------------------------------

class ScratchCatalog {
public:
    ScratchCatalog() {
        std::string pattern = std::string(access("/dev/shm", W_OK | X_OK) == 0 ? "/dev/shm" : "/tmp") +
                              "/tarvocat-store-fuzz.XXXXXX";
        require(mkdtemp(pattern.data()) != nullptr, "no scratch catalog folder");
        parent_ = pattern;
        folder_ = parent_ + "/catalog";
        require(vemoControlSetCatalogFolder(folder_.c_str()) == 0, "the catalog folder was refused");
        ClientStatusArea status{};
        require(clientBeginContext(&context_, 0, nullptr, &status) == 0, "no context could be begun");
    }
    ~ScratchCatalog() {
        remove();
        rmdir(parent_.c_str());
    }

    std::set<std::string> files() const {
        std::set<std::string> names;
        if (DIR *listing = opendir(folder_.c_str())) {
            while (const dirent *item = readdir(listing)) {
                if (std::strcmp(item->d_name, ".") != 0 && std::strcmp(item->d_name, "..") != 0) {
                    names.insert(item->d_name);
                }
            }
            closedir(listing);
        }
        return names;
    }

    // The catalog folder gone, with all it holds.
    void remove() const {
        for (const std::string &name : files()) {
            unlink((folder_ + "/" + name).c_str());
        }
        rmdir(folder_.c_str());
    }

private:
    std::string parent_;
    std::string folder_;
    ClientContext context_ = nullptr;
};

ScratchCatalog &scratchCatalog() {
    static ScratchCatalog catalog;
    return catalog;
}

bool isTemporary(const std::string &name, const char *directoryFile) {
    const std::string prefix = std::string(directoryFile) + ".tmp.";
    return name.compare(0, prefix.size(), prefix) == 0;
}

std::set<std::string> temporaries(const std::set<std::string> &files) {
    std::set<std::string> found;
    for (const std::string &name : files) {
        if (isTemporary(name, "nodes.vcd") || isTemporary(name, "databases.vcd")) {
            found.insert(name);
        }
    }
    return found;
}

void checkFiles(const std::set<std::string> &before, const Operation &op, std::int32_t result, bool crashed) {
    const std::set<std::string> after = scratchCatalog().files();
    for (const std::string &name : after) {
        require(name == "catalog.lock" || name == "nodes.vcd" || name == "databases.vcd" ||
                    temporaries(after).count(name) != 0,
                "a file in the catalog folder that the store does not make");
    }
    if (crashed) {
        return;
    }
    const std::set<std::string> left = temporaries(after);
    require(std::includes(temporaries(before).begin(), temporaries(before).end(), left.begin(), left.end()),
            "an operation that did not crash left a temporary file");
    if (!isScan(op.kind) && result == 0) {
        const char *own = changesNodes(op.kind) ? "nodes.vcd" : "databases.vcd";
        for (const std::string &name : left) {
            require(!isTemporary(name, own), "a successful change left a temporary file of its directory");
        }
    }
}

void plan(const Fault &fault) {
    standin::file_calls::planFault(fault.call, fault.number, fault.error);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    const std::vector<Operation> operations = readOperations(data, size);
    scratchCatalog().remove();
    Catalog model;
    for (const Operation &op : operations) {
        const std::set<std::string> before = scratchCatalog().files();
        Catalog changed = model;
        const std::int32_t refusal = applyTo(changed, op);
        if (op.fault) {
            plan(*op.fault);
        }
        const std::int32_t result = carryOut(op, model);
        const bool struck = op.fault && standin::file_calls::faultStruck();
        standin::file_calls::clearFaults();
        const bool crashed = struck && op.fault->error == kCrash;
        if (!struck) {
            require(result == refusal, isScan(op.kind) ? "a scan failed with nothing failing"
                                                       : "a change gave another result than the model's");
            model = changed;
        } else if (!isScan(op.kind)) {
            const Catalog found = readBack();
            if (crashed) {
                require(found == model || found == changed, "a crash left the directories half changed");
            } else if (result == 0) {
                require(refusal == 0 && found == changed, "a change reported made is not what was asked");
            } else {
                require(found == model, "a change that failed changed the directories");
            }
            model = found;
        }
        checkFiles(before, op, result, crashed);
    }
    require(vemoControlOpenScans() == 0, "a scan left open");
    require(vemoControlLiveContexts() == 1, "a context left live, or the run's own ended");
    return 0;
}
