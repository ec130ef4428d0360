// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0
#include "catalog_model.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "scripted_client.h"

namespace catalog_model {
namespace {

using fuzz::fault;
using fuzz::require;

// Counts as a marker only once a node has been read. Before that, 0xFF is an ordinary length and
// 255 bytes are asked for.
constexpr std::uint8_t kNameOfANode = 0xFF;

// The whole field is filled first and the text copied over it, so a short text leaves filler
// behind it and a long one is cut with no terminator. In a field 8 wide, "AB" becomes AB and six
// fillers.
void layField(unsigned char *record, vemo::Field field, std::string_view bytes, char filler) {
    std::memset(record + field.offset, filler, field.width);
    std::memcpy(record + field.offset, bytes.data(), std::min(bytes.size(), field.width));
}

// The view spans the full width, filler included, and points into the record, so it must not
// outlive it.
std::string_view fieldBytes(const unsigned char *record, vemo::Field field) {
    return {reinterpret_cast<const char *>(record + field.offset), field.width};
}

NodeDirectoryEntry readNode(fuzz::Reader &in, char filler) {
    // Zeroed first, so any byte outside the fields laid below has a fixed value.
    NodeDirectoryEntry entry{};
    namespace f = vemo::node_entry;
    for (const vemo::Field field : {f::kNodeName, f::kComment, f::kHostName, f::kServiceName}) {
        // The inner call runs first, so the length byte is consumed before the bytes it counts.
        layField(entry.bytes, field, in.bytes(in.byte()), filler);
    }
    return entry;
}

DatabaseDirectoryEntry readDatabase(fuzz::Reader &in, char filler,
                                    const std::vector<NodeDirectoryEntry> &nodes) {
    DatabaseDirectoryEntry entry{};
    namespace f = vemo::database_entry;
    for (const vemo::Field field : {f::kAlias, f::kDatabaseName, f::kPath, f::kNodeName, f::kComment}) {
        const std::uint8_t length = in.byte();
        // The offset tells which field of the list this is. The picking byte is read only in this
        // branch, and its remainder keeps the index in range: with 3 nodes, byte 7 picks node 1.
        // Only nodes that came earlier in the input can be picked.
        if (field.offset == f::kNodeName.offset && length == kNameOfANode && !nodes.empty()) {
            const NodeDirectoryEntry &node = nodes[in.byte() % nodes.size()];
            layField(entry.bytes, field, fieldBytes(node.bytes, vemo::node_entry::kNodeName), filler);
        } else {
            layField(entry.bytes, field, in.bytes(length), filler);
        }
    }
    return entry;
}

// The delimiter set is given its length because a plain literal would stop at the NUL and leave
// only the blank. With neither byte present the find gives npos and the whole field is the word; a
// field that starts with a blank gives an empty one.
std::string firstWordOf(const unsigned char *record, vemo::Field field) {
    const std::string_view bytes = fieldBytes(record, field);
    return std::string(bytes.substr(0, bytes.find_first_of(std::string_view(" \0", 2))));
}

std::string wholeTextOf(const unsigned char *record, vemo::Field field) {
    std::string text(fieldBytes(record, field).substr(0, fieldBytes(record, field).find('\0')));
    // Runs after the cut at the NUL, so blanks just before that NUL go too. For a text of blanks
    // only, npos + 1 wraps to 0 and everything is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// The entries a scan delivers: up to the get-next call that fails.
template <typename Entry>
std::vector<Entry> delivered(const std::vector<Entry> &entries, std::uint8_t failingCall) {
    // Calls are numbered from 1, so when call 3 fails two entries came through. A number beyond
    // the entries leaves them all, and 0 is handled apart so that the subtraction cannot go below
    // zero.
    const std::size_t count = failingCall == 0 ? entries.size()
                                               : std::min<std::size_t>(entries.size(), failingCall - 1);
    return {entries.begin(), entries.begin() + static_cast<std::ptrdiff_t>(count)};
}

Model withoutDatabases(Model model) {
    for (ModelNode &node : model) {
        node.databases.clear();
    }
    return model;
}

// Takes the earliest match for each item, which is enough to decide the question. A, C is found in
// A, B, C, but C, A is not; a repeated item needs as many occurrences in the whole, and an empty
// part always passes.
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

// Every String of the tree, judged by the fake's own checker and not by the
// library's converter.
const char *textFault(const fakejni::Object *value, const std::string &text) {
    // The kind is tested before the text is read, so an object of another kind is reported as
    // missing too.
    if (value == nullptr || value->kind != fakejni::Object::Kind::String) {
        return "a value is missing";
    }
    return fakejni::conversionFault(value->text, text);
}

void checkText(const fakejni::Object *value, const std::string &text) {
    if (const char *wrong = textFault(value, text)) {
        fault(wrong);
    }
}

// Unlike checkText, a mismatch here only yields false, so a caller can go on to the next
// candidate. Key counts and the database list are left to the caller.
bool holds(const fakejni::Object *map, const ModelNode &node) {
    return textFault(map->get("NODE NAME"), node.name) == nullptr &&
           textFault(map->get("HOST NAME"), node.hostName) == nullptr &&
           textFault(map->get("SERVICE"), node.serviceName) == nullptr &&
           textFault(map->get("COMMENT"), node.comment) == nullptr;
}

bool holds(const fakejni::Object *map, const ModelDatabase &database) {
    return textFault(map->get("DATABASE NAME"), database.name) == nullptr &&
           textFault(map->get("DATABASE ALIAS"), database.alias) == nullptr &&
           textFault(map->get("COMMENT"), database.comment) == nullptr &&
           textFault(map->get("PATH"), database.path) == nullptr;
}

}  // namespace

Directories readDirectories(fuzz::Reader &in) {
    Directories directories;
    // Every pass takes at least the tag byte, which moves the reader on.
    while (!in.atEnd()) {
        const std::uint8_t tag = in.byte();
        const char filler = (tag & 2) != 0 ? '\0' : ' ';
        if ((tag & 1) == 0) {
            directories.nodes.push_back(readNode(in, filler));
        } else {
            // Passes the nodes read so far, so the order of entries in the input decides which
            // names a database can borrow.
            directories.databases.push_back(readDatabase(in, filler, directories.nodes));
        }
    }
    return directories;
}

void scriptDirectories(const Directories &directories, const ScanFailures &failures) {
    using scripted::Op;
    scripted::reset();
    scripted::setNodeEntries(directories.nodes);
    scripted::setDatabaseEntries(directories.databases);
    constexpr scripted::Outcome kFailure{-1, -1};
    if (failures.nodeScanFails) {
        scripted::failAlways(Op::OpenNodeScan, kFailure);
    }
    if (failures.databaseScanFails) {
        scripted::failAlways(Op::OpenDatabaseScan, kFailure);
    }
    // One outcome serves both get-next calls; the open failures above keep -1 whatever statusOnly
    // says.
    const scripted::Outcome getNextFailure = failures.statusOnly ? scripted::Outcome{0, -7} : kFailure;
    if (failures.failingNode != 0) {
        scripted::failAt(Op::GetNextNode, failures.failingNode, getNextFailure);
    }
    if (failures.failingDatabase != 0) {
        scripted::failAt(Op::GetNextDatabase, failures.failingDatabase, getNextFailure);
    }
}

Delivered deliveredEntries(const Directories &directories, std::uint8_t failingNode,
                           std::uint8_t failingDatabase, bool databaseScanFails) {
    namespace n = vemo::node_entry;
    namespace d = vemo::database_entry;
    // Added outside the scan, so nodes[0] exists even when the first get-next node call fails.
    Delivered entries{{{"", "Local system", "localhost", "", {}}}, {}};
    entries.nodes.reserve(directories.nodes.size() + 1);
    entries.databases.reserve(directories.databases.size());
    for (const NodeDirectoryEntry &entry : delivered(directories.nodes, failingNode)) {
        entries.nodes.push_back({firstWordOf(entry.bytes, n::kNodeName),
                                 wholeTextOf(entry.bytes, n::kComment),
                                 firstWordOf(entry.bytes, n::kHostName),
                                 firstWordOf(entry.bytes, n::kServiceName), {}});
    }
    // The nodes stay delivered when the database scan does not open; failingDatabase then has no
    // effect.
    if (databaseScanFails) {
        return entries;
    }
    for (const DatabaseDirectoryEntry &entry : delivered(directories.databases, failingDatabase)) {
        entries.databases.emplace_back(
            firstWordOf(entry.bytes, d::kNodeName),
            ModelDatabase{firstWordOf(entry.bytes, d::kDatabaseName),
                          firstWordOf(entry.bytes, d::kAlias), wholeTextOf(entry.bytes, d::kComment),
                          wholeTextOf(entry.bytes, d::kPath)});
    }
    return entries;
}

// Appends, so nodes should arrive without databases, and each list keeps scan order. The break
// gives a database to one node only: with nodes A, B, A, one for A goes to the first. A database
// whose name matches no node is dropped.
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

bool leavesOutWholeEntriesOnly(const Model &got, const Delivered &entries) {
    // The delivered nodes carry no databases, so these must be stripped before the two can compare
    // equal.
    const Model nodes = withoutDatabases(got);
    if (nodes.empty() || nodes[0] != entries.nodes[0] || !isSubsequence(nodes, entries.nodes)) {
        return false;
    }
    // Joins against the nodes that are there, not all those delivered: if the first of two nodes
    // with one name was left out, its databases are expected under the second.
    const Model wouldHold = attach(nodes, entries.databases);
    for (std::size_t i = 0; i < got.size(); ++i) {
        if (!isSubsequence(got[i].databases, wouldHold[i].databases)) {
            return false;
        }
    }
    return true;
}

void checkTree(const fakejni::Object *catalog, const Model &model) {
    // Comes before the loop, which indexes both lists by the same position.
    require(catalog->elements.size() == model.size(), "the list does not hold every node");
    for (std::size_t i = 0; i < model.size(); ++i) {
        const fakejni::Object *map = catalog->elements[i];
        const ModelNode &node = model[i];
        checkText(map->get("NODE NAME"), node.name);
        checkText(map->get("HOST NAME"), node.hostName);
        checkText(map->get("SERVICE"), node.serviceName);
        checkText(map->get("COMMENT"), node.comment);
        const fakejni::Object *databases = map->get("DATABASES");
        // A node without databases must lack the DATABASES key altogether, not hold an empty list:
        // the four texts are already found, so a count of 4 leaves no room for it.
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

void checkWholeEntriesLeftOut(const fakejni::Object *catalog, const Delivered &entries) {
    // Tested apart because the walk below would accept a list that skips this entry.
    require(!catalog->elements.empty() && holds(catalog->elements[0], entries.nodes[0]),
            "the list does not begin with the local-system entry");
    std::size_t nextNode = 0;
    for (const fakejni::Object *map : catalog->elements) {
        // The cursor only moves forward and steps past each match, so maps out of order fail and
        // one delivered node cannot account for two maps.
        while (nextNode < entries.nodes.size() && !holds(map, entries.nodes[nextNode])) {
            ++nextNode;
        }
        require(nextNode < entries.nodes.size(), "a node map that is none of the nodes delivered, in order");
        ++nextNode;
        const fakejni::Object *databases = map->get("DATABASES");
        require(map->entries.size() == (databases == nullptr ? 4u : 5u), "a node map's keys");
        if (databases == nullptr) {
            continue;
        }
        require(!databases->elements.empty(), "an empty database list");
        // Starts over for each node, since databases of different nodes may be interleaved in the
        // scan. With d0, d1, d2 delivered, one node may hold d0, d2 and the next d1, but d2, d0
        // within a node fails.
        std::size_t nextDatabase = 0;
        for (const fakejni::Object *database : databases->elements) {
            require(database->entries.size() == 4, "a database map's keys");
            while (nextDatabase < entries.databases.size() &&
                   !holds(database, entries.databases[nextDatabase].second)) {
                ++nextDatabase;
            }
            require(nextDatabase < entries.databases.size(),
                    "a database map that is none of the databases delivered, in order");
            ++nextDatabase;
        }
    }
}

}  // namespace catalog_model
