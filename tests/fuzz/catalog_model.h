// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0
//
// What the two catalog targets share: the directories an input lays down,
// the plain model of the snapshot they must give, and the checks of a
// catalog list against it.
//
// The directories, from an input's entries: each a tag byte (bit 0: 0 a node
// entry, 1 a database entry; bit 1: the unused rest of each field is NUL
// rather than blank) and its fields in the order of the entry (node: name,
// comment, host name, service; database: alias, name, path, node name,
// comment), each a length byte and that many bytes, cut to the field. A
// database node-name length of 0xFF takes the name of the node picked by the
// next byte instead.
//
// The model works the snapshot out with plain walks: names and host and
// service names are their field's first word, a comment or a path is its
// field up to the first NUL with trailing blanks dropped, and a database
// joins the first node (in list order) of its name.
#ifndef TARVOCAT_TESTS_FUZZ_CATALOG_MODEL_H
#define TARVOCAT_TESTS_FUZZ_CATALOG_MODEL_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "client/vemo_client.h"
#include "fake_jni.h"
#include "fuzz_support.h"

namespace catalog_model {

struct Directories {
    std::vector<NodeDirectoryEntry> nodes;
    std::vector<DatabaseDirectoryEntry> databases;
};

// Reads entries until the input ends.
Directories readDirectories(fuzz::Reader &in);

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

// The entries the scans deliver: the nodes (the local-system entry first,
// with no databases yet), and each database with the node name it carries.
struct Delivered {
    std::vector<ModelNode> nodes;
    std::vector<std::pair<std::string, ModelDatabase>> databases;
};

// How the scans of the scripted client fail.
struct ScanFailures {
    bool nodeScanFails = false;      // the open, with -1
    bool databaseScanFails = false;  // the open, with -1
    std::uint8_t failingNode = 0;    // the get-next node call that fails (0: none)
    std::uint8_t failingDatabase = 0;
    bool statusOnly = false;  // get-next failures with a zero result, through the status area
};

// Lays the directories down in the scripted client (reset first) and plans
// the failures of its scans.
void scriptDirectories(const Directories &directories, const ScanFailures &failures);

// What the scans deliver of the directories when the get-next node and
// database calls numbered failingNode and failingDatabase fail (0: none),
// and when the database scan does not open.
Delivered deliveredEntries(const Directories &directories, std::uint8_t failingNode,
                           std::uint8_t failingDatabase, bool databaseScanFails);

// Each database joins the first of the nodes that bears its node name.
Model attach(Model nodes, const std::vector<std::pair<std::string, ModelDatabase>> &databases);

// After a failed allocation: the full model with some whole entries left
// out. The nodes are the local-system entry and some of the others in order;
// each database that is there joins the first node there of its name, and
// each node holds some of the databases that it would hold, in order.
bool leavesOutWholeEntriesOnly(const Model &got, const Delivered &entries);

// Stops the run unless catalog, a catalog list of the fake JNIEnv, holds
// exactly model: its maps, their keys, and each text converted from the
// model's by the fake's own checker.
void checkTree(const fakejni::Object *catalog, const Model &model);

// After a failed allocation, where the list alone is seen: stops the run
// unless catalog begins with the local-system entry and holds some of the
// nodes delivered, in order, each with some of the databases delivered, in
// order. (Which node a database joins, catalog_fuzzer judges on the
// snapshot itself: a text that is not plain ASCII reaches the list in a form
// that the fake's checker accepts for more than one original.)
void checkWholeEntriesLeftOut(const fakejni::Object *catalog, const Delivered &entries);

}  // namespace catalog_model

#endif  // TARVOCAT_TESTS_FUZZ_CATALOG_MODEL_H
