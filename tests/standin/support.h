// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// What the stand-in's tests share: a fresh catalog folder per test, a context
// on the test's thread, and the client calls written out once.
#ifndef TARVOCAT_TESTS_STANDIN_SUPPORT_H
#define TARVOCAT_TESTS_STANDIN_SUPPORT_H

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "client/vemo_client.h"
#include "errors.h"
#include "vemo_standin_control.h"

namespace standin_test {

using standin::Error;

// The message clientGetMessageText gives for a status area.
std::string messageOf(const ClientStatusArea &status);

// The outcome of one client call.
struct Outcome {
    int result = 0;
    ClientStatusArea status{};

    int32_t code() const { return vemo::statusErrorCode(status); }
    std::string message() const { return messageOf(status); }
};

inline int32_t codeOf(Error error) { return standin::code(error); }

// The records clientCatalogNode takes, filled as tarvocat fills them; texts
// longer than their area are cut (the client then sees the cut text).
struct NodeRecords {
    NodeCatalogRecord node{};
    TcpipProtocolRecord protocol{};
};
NodeRecords nodeRecords(const std::string &name, const std::string &host,
                        const std::string &service, const std::string &comment = "");

Outcome catalogNode(const NodeRecords &records);
Outcome catalogNode(const std::string &name, const std::string &host = "host.example",
                    const std::string &service = "41000", const std::string &comment = "");
Outcome uncatalogNode(const char *name);
// A database on a node when node is given, else a local one.
Outcome catalogDatabase(const char *name, const char *alias, const char *node = nullptr,
                        const char *path = nullptr, const char *comment = nullptr);
Outcome catalogDatabase(const char *name, const char *alias, char entryType, const char *node,
                        const char *path, const char *comment, const char *principal = nullptr);
Outcome uncatalogDatabase(const char *alias);

// A whole scan, asserted to succeed.
std::vector<NodeDirectoryEntry> scanNodes();
std::vector<DatabaseDirectoryEntry> scanDatabases();

// A field's text as a reader takes it: up to the first blank or NUL.
std::string token(const unsigned char *entry, vemo::Field field);
std::vector<std::string> nodeNames();
std::vector<std::string> aliases();

// A path inside the test's catalog folder.
std::string folderPath(const std::string &name);

// Each test gets a catalog folder of its own, every control reset and a
// context on its thread; afterwards no context or scan may be left over.
class CatalogTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    std::string folder_;
    ClientContext context_ = nullptr;
};

}  // namespace standin_test

#endif  // TARVOCAT_TESTS_STANDIN_SUPPORT_H
