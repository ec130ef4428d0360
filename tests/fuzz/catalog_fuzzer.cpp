// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// A libFuzzer target for the catalog snapshot and its export.
//
// Each input becomes the two directories the scripted client delivers (entry
// bytes laid down field by field: blanks and NULs anywhere, bytes outside
// 7-bit ASCII, fields filled to full width), the counts its open calls
// report, scan failures, a failing allocation and a failing JNI call. Then
// buildCatalogSnapshot runs and its snapshot is exported against the fake
// JNIEnv, and the run stops with a message and an abort when:
//   - the snapshot differs from the one a plain model of the directories
//     gives (or, after a failed allocation, is anything but that snapshot
//     with some whole entries left out);
//   - the export breaks a JNI rule, hands a text that is not valid modified
//     UTF-8 to the virtual machine, changes a text that already was, holds
//     more than 16 live references, or gives a list with an error pending;
//   - a scan is left open or a block of the library is left allocated.
//
// The input, byte by byte:
//   0  flags: 1 the node scan does not open, 2 the database scan does not
//      open, 4 get-next failures come through the status area alone (a zero
//      result), 8 the failing allocation is followed by every later one
//   1  the get-next node call that fails (0: none)
//   2  the get-next database call that fails (0: none)
//   3  the count the node scan's open call reports
//   4  the count the database scan's open call reports
//   5  the allocation that fails (0: none)
//   6  the failable JNI call that fails (0: none)
//   then entries until the input ends, each a tag byte (bit 0: 0 a node
//   entry, 1 a database entry; bit 1: the unused rest of each field is NUL
//   rather than blank) and its fields in the order of the entry (node: name,
//   comment, host name, service; database: alias, name, path, node name,
//   comment), each a length byte and that many bytes, cut to the field. A
//   database node-name length of 0xFF takes the name of the node picked by
//   the next byte instead.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "client/vemo_client.h"
#include "fake_jni.h"
#include "failing_heap.h"
#include "fuzz_support.h"
#include "scripted_client.h"
#include "snapshot/catalog_export.h"
#include "snapshot/catalog_snapshot.h"

namespace {

using scripted::Op;

using fuzz::fault;
using fuzz::require;

// ---- The input ---------------------------------------------------------------

enum Flag : std::uint8_t {
    kNodeScanFails = 1,
    kDatabaseScanFails = 2,
    kStatusOnlyFailures = 4,
    kAllocationsFailFromThenOn = 8,
};

constexpr std::size_t kHeaderSize = 7;
constexpr std::uint8_t kNameOfANode = 0xFF;

struct Plan {
    std::uint8_t flags = 0;
    std::uint8_t failingNode = 0;
    std::uint8_t failingDatabase = 0;
    std::uint8_t nodeCount = 0;
    std::uint8_t databaseCount = 0;
    std::uint8_t failingAllocation = 0;
    std::uint8_t failingJniCall = 0;
    std::vector<NodeDirectoryEntry> nodes;
    std::vector<DatabaseDirectoryEntry> databases;
};

using fuzz::Reader;

void layField(unsigned char *record, vemo::Field field, std::string_view bytes, char filler) {
    std::memset(record + field.offset, filler, field.width);
    std::memcpy(record + field.offset, bytes.data(), std::min(bytes.size(), field.width));
}

std::string_view fieldBytes(const unsigned char *record, vemo::Field field) {
    return {reinterpret_cast<const char *>(record + field.offset), field.width};
}

NodeDirectoryEntry readNode(Reader &in, char filler) {
    NodeDirectoryEntry entry{};
    namespace f = vemo::node_entry;
    for (const vemo::Field field : {f::kNodeName, f::kComment, f::kHostName, f::kServiceName}) {
        layField(entry.bytes, field, in.bytes(in.byte()), filler);
    }
    return entry;
}

DatabaseDirectoryEntry readDatabase(Reader &in, char filler, const std::vector<NodeDirectoryEntry> &nodes) {
    DatabaseDirectoryEntry entry{};
    namespace f = vemo::database_entry;
    for (const vemo::Field field : {f::kAlias, f::kDatabaseName, f::kPath, f::kNodeName, f::kComment}) {
        const std::uint8_t length = in.byte();
        if (field.offset == f::kNodeName.offset && length == kNameOfANode && !nodes.empty()) {
            const NodeDirectoryEntry &node = nodes[in.byte() % nodes.size()];
            layField(entry.bytes, field, fieldBytes(node.bytes, vemo::node_entry::kNodeName), filler);
        } else {
            layField(entry.bytes, field, in.bytes(length), filler);
        }
    }
    return entry;
}

Plan readPlan(const std::uint8_t *data, std::size_t size) {
    Reader in(data, size);
    Plan plan;
    plan.flags = in.byte();
    plan.failingNode = in.byte();
    plan.failingDatabase = in.byte();
    plan.nodeCount = in.byte();
    plan.databaseCount = in.byte();
    plan.failingAllocation = in.byte();
    plan.failingJniCall = in.byte();
    while (!in.atEnd()) {
        const std::uint8_t tag = in.byte();
        const char filler = (tag & 2) != 0 ? '\0' : ' ';
        if ((tag & 1) == 0) {
            plan.nodes.push_back(readNode(in, filler));
        } else {
            plan.databases.push_back(readDatabase(in, filler, plan.nodes));
        }
    }
    return plan;
}

void scriptClient(const Plan &plan) {
    scripted::reset();
    scripted::setNodeEntries(plan.nodes);
    scripted::setDatabaseEntries(plan.databases);
    scripted::setOpenCounts(plan.nodeCount, plan.databaseCount);
    const scripted::Outcome failure =
        (plan.flags & kStatusOnlyFailures) != 0 ? scripted::Outcome{0, -7} : scripted::Outcome{-1, -1};
    if ((plan.flags & kNodeScanFails) != 0) {
        scripted::failAlways(Op::OpenNodeScan, {-1, -1});
    }
    if ((plan.flags & kDatabaseScanFails) != 0) {
        scripted::failAlways(Op::OpenDatabaseScan, {-1, -1});
    }
    if (plan.failingNode != 0) {
        scripted::failAt(Op::GetNextNode, plan.failingNode, failure);
    }
    if (plan.failingDatabase != 0) {
        scripted::failAt(Op::GetNextDatabase, plan.failingDatabase, failure);
    }
}

// ---- The model -----------------------------------------------------------------
// What the snapshot must hold, worked out from the directories with plain
// walks: names and host and service names are their field's first word, a
// comment or a path is its field up to the first NUL with trailing blanks
// dropped, and a database joins the first node (in list order) of its name.

struct ModelDatabase {
    std::string name, alias, comment, path;
    bool operator==(const ModelDatabase &) const = default;
};

struct ModelNode {
    std::string name, comment, hostName, serviceName;
    std::vector<ModelDatabase> databases;
    bool operator==(const ModelNode &) const = default;
};

using Model = std::vector<ModelNode>;

std::string firstWordOf(const unsigned char *record, vemo::Field field) {
    const std::string_view bytes = fieldBytes(record, field);
    return std::string(bytes.substr(0, bytes.find_first_of(std::string_view(" \0", 2))));
}

std::string wholeTextOf(const unsigned char *record, vemo::Field field) {
    std::string text(fieldBytes(record, field).substr(0, fieldBytes(record, field).find('\0')));
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// The entries a scan delivers: up to the get-next call that fails.
template <typename Entry>
std::vector<Entry> delivered(const std::vector<Entry> &entries, std::uint8_t failingCall) {
    const std::size_t count = failingCall == 0 ? entries.size()
                                               : std::min<std::size_t>(entries.size(), failingCall - 1);
    return {entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(count)};
}

// The entries the scans deliver: the nodes (the local-system entry first,
// with no databases yet), and each database with the node name it carries.
struct Delivered {
    std::vector<ModelNode> nodes;
    std::vector<std::pair<std::string, ModelDatabase>> databases;
};

Delivered deliveredEntries(const Plan &plan) {
    namespace n = vemo::node_entry;
    namespace d = vemo::database_entry;
    Delivered entries{{{"", "Local system", "localhost", "", {}}}, {}};
    entries.nodes.reserve(plan.nodes.size() + 1);
    entries.databases.reserve(plan.databases.size());
    for (const NodeDirectoryEntry &entry : delivered(plan.nodes, plan.failingNode)) {
        entries.nodes.push_back({firstWordOf(entry.bytes, n::kNodeName),
                                 wholeTextOf(entry.bytes, n::kComment),
                                 firstWordOf(entry.bytes, n::kHostName),
                                 firstWordOf(entry.bytes, n::kServiceName), {}});
    }
    if ((plan.flags & kDatabaseScanFails) != 0) {
        return entries;
    }
    for (const DatabaseDirectoryEntry &entry : delivered(plan.databases, plan.failingDatabase)) {
        entries.databases.emplace_back(
            firstWordOf(entry.bytes, d::kNodeName),
            ModelDatabase{firstWordOf(entry.bytes, d::kDatabaseName),
                          firstWordOf(entry.bytes, d::kAlias), wholeTextOf(entry.bytes, d::kComment),
                          wholeTextOf(entry.bytes, d::kPath)});
    }
    return entries;
}

// Each database joins the first of these nodes that bears its node name.
Model attach(Model nodes, const std::vector<std::pair<std::string, ModelDatabase>> &databases) {
    for (const auto &[nodeName, database] : databases) {
        for (ModelNode &node : nodes) {
            if (node.name == nodeName) {
                node.databases.push_back(database);
                break;
            }
        }
    }
    return nodes;
}

Model withoutDatabases(Model model) {
    for (ModelNode &node : model) {
        node.databases.clear();
    }
    return model;
}

std::string textOf(const char *text, const char *what) {
    if (text == nullptr) {
        fault(std::string("an absent text in the snapshot: ") + what);
    }
    return text;
}

Model modelOfSnapshot(const tarvocat::CatalogSnapshot *snapshot) {
    Model model;
    for (const tarvocat::NodeInfo *node = snapshot; node != nullptr; node = node->next) {
        ModelNode &m = model.emplace_back();
        m = {textOf(node->nodeName, "node name"), textOf(node->comment, "node comment"),
             textOf(node->hostName, "host name"), textOf(node->serviceName, "service name"), {}};
        for (const tarvocat::DatabaseInfo *database = node->databases; database != nullptr;
             database = database->next) {
            m.databases.push_back({textOf(database->databaseName, "database name"),
                                   textOf(database->alias, "alias"),
                                   textOf(database->comment, "database comment"),
                                   textOf(database->path, "path")});
        }
    }
    return model;
}

template <typename T>
bool isSubsequence(const std::vector<T> &part, const std::vector<T> &whole) {
    std::size_t at = 0;
    for (const T &item : whole) {
        if (at < part.size() && part[at] == item) {
            ++at;
        }
    }
    return at == part.size();
}

// After a failed allocation: some whole entries left out. The nodes are the
// local-system entry and some of the others in order; each database that is
// there joins the first node there of its name (so one whose first node of
// that name was left out joins the next), and each node holds some of the
// databases that it would hold, in order.
bool leavesOutWholeEntriesOnly(const Model &got, const Delivered &entries) {
    const Model nodes = withoutDatabases(got);
    if (nodes.empty() || nodes[0] != entries.nodes[0] || !isSubsequence(nodes, entries.nodes)) {
        return false;
    }
    const Model wouldHold = attach(nodes, entries.databases);
    for (std::size_t i = 0; i < got.size(); ++i) {
        if (!isSubsequence(got[i].databases, wouldHold[i].databases)) {
            return false;
        }
    }
    return true;
}

// got: the snapshot as a model (modelOfSnapshot), worked out once for both checks.
void checkSnapshot(const Plan &plan, const tarvocat::CatalogSnapshot *snapshot, const Model &got,
                   bool allocationFailed) {
    if ((plan.flags & kNodeScanFails) != 0) {
        require(snapshot == nullptr, "a snapshot although the node scan did not open");
        require(scripted::count(Op::OpenDatabaseScan) == 0, "the database scan opened without nodes");
        return;
    }
    if (snapshot == nullptr) {
        require(allocationFailed, "no snapshot, and nothing failed");
        return;
    }
    const Delivered entries = deliveredEntries(plan);
    if (allocationFailed) {
        require(leavesOutWholeEntriesOnly(got, entries), "a failed allocation lost more than whole entries");
    } else {
        require(got == attach(entries.nodes, entries.databases), "the snapshot is not the model's");
    }
}

// ---- The export --------------------------------------------------------------

// Every String of the tree, walked with the snapshot, judged by the fake's
// own checker and not by the library's converter.
void checkText(const fakejni::Object *value, const std::string &text) {
    require(value != nullptr && value->kind == fakejni::Object::Kind::String, "a value is missing");
    if (const char *wrong = fakejni::conversionFault(value->text, text)) {
        fault(wrong);
    }
}

void checkTree(const fakejni::Object *catalog, const Model &model) {
    require(catalog->elements.size() == model.size(), "the list does not hold every node");
    for (std::size_t i = 0; i < model.size(); ++i) {
        const fakejni::Object *map = catalog->elements[i];
        const ModelNode &node = model[i];
        checkText(map->get("NODE NAME"), node.name);
        checkText(map->get("HOST NAME"), node.hostName);
        checkText(map->get("SERVICE"), node.serviceName);
        checkText(map->get("COMMENT"), node.comment);
        const fakejni::Object *databases = map->get("DATABASES");
        require(map->entries.size() == (node.databases.empty() ? 4u : 5u), "a node map's keys");
        if (node.databases.empty()) {
            continue;
        }
        require(databases->elements.size() == node.databases.size(), "a database list");
        for (std::size_t j = 0; j < node.databases.size(); ++j) {
            const fakejni::Object *database = databases->elements[j];
            require(database->entries.size() == 4, "a database map's keys");
            checkText(database->get("DATABASE NAME"), node.databases[j].name);
            checkText(database->get("DATABASE ALIAS"), node.databases[j].alias);
            checkText(database->get("COMMENT"), node.databases[j].comment);
            checkText(database->get("PATH"), node.databases[j].path);
        }
    }
}

// One fake for the whole run, reset for each input: a new one would grow
// its storage again every time.
fakejni::FakeJni &freshJni() {
    static fakejni::FakeJni jni;
    jni.reset();
    return jni;
}

void checkExport(const Plan &plan, const tarvocat::CatalogSnapshot *snapshot, const Model &model) {
    fakejni::FakeJni &jni = freshJni();
    if (plan.failingJniCall != 0) {
        jni.failAt(plan.failingJniCall);
    }
    const jobject catalog = tarvocat::exportCatalogSnapshot(jni.env(), snapshot);
    for (const std::string &violation : jni.violations()) {
        fault("the export broke a rule: " + violation);
    }
    require(jni.peakOverCapacity() == 0, "more live local references than the 16 granted");
    if (catalog == nullptr) {
        const auto &calls = jni.calls();
        require(std::any_of(calls.begin(), calls.end(),
                            [](const fakejni::JniCall &c) { return c.failedByInjection; }),
                "no list, and no JNI call failed");
        require(jni.pending() != nullptr, "no list and no error");
        require(jni.localsLive() == 0, "a failed export left references live");
        return;
    }
    require(jni.pending() == nullptr, "a list with an error pending");
    require(jni.localsLive() == 1, "references other than the list left live");
    checkTree(jni.object(catalog), model);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < kHeaderSize) {
        return -1;  // not kept in the corpus
    }
    const Plan plan = readPlan(data, size);
    scriptClient(plan);
    failing_heap::Watch watch;
    if (plan.failingAllocation != 0) {
        (plan.flags & kAllocationsFailFromThenOn) != 0 ? watch.failFrom(plan.failingAllocation)
                                                       : watch.failAt(plan.failingAllocation);
    }
    tarvocat::CatalogSnapshot *snapshot = tarvocat::buildCatalogSnapshot();
    const bool allocationFailed = watch.failures() > 0;
    require(scripted::openNodeScans() == 0 && scripted::openDatabaseScans() == 0, "a scan left open");
    const Model model = snapshot != nullptr ? modelOfSnapshot(snapshot) : Model{};
    checkSnapshot(plan, snapshot, model, allocationFailed);
    if (snapshot != nullptr) {
        checkExport(plan, snapshot, model);
    }
    tarvocat::freeCatalogSnapshot(snapshot);
    require(watch.held() == 0, "blocks of the snapshot left allocated");
    return 0;
}
