// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// Scans: the entries as written, a consistent view, handles, the end.
#include <thread>

#include "entries.h"
#include "support.h"

namespace standin_test {
namespace {

using Scans = CatalogTest;

// Returns the field at its full width, padding included, whereas token stops at the first blank
// and would hide wrong padding.
std::string bytesOf(const unsigned char *entry, vemo::Field field) {
    return std::string(reinterpret_cast<const char *>(entry + field.offset), field.width);
}

TEST_F(Scans, EntriesHoldTheirTextsBlankPadded) {
    ASSERT_EQ(catalogNode("SRV1", "db.example.com", "41000", "Main server").code(), 0);
    ASSERT_EQ(catalogDatabase("SALES", "SALESA", "SRV1", "/data", "Quarter").code(), 0);
    ASSERT_EQ(catalogDatabase("LOCALDB", "LOC").code(), 0);

    std::vector<NodeDirectoryEntry> nodes = scanNodes();
    ASSERT_EQ(nodes.size(), 1u);
    namespace ne = vemo::node_entry;
    const unsigned char *node = nodes[0].bytes;
    EXPECT_EQ(bytesOf(node, ne::kNodeName), "SRV1    ");
    // The counts of blanks fill each field to its width: 11 + 19 = 30 here, then 14 + 241 = 255
    // for the host and 5 + 9 = 14 for the service.
    EXPECT_EQ(bytesOf(node, ne::kComment), "Main server" + std::string(19, ' '));
    EXPECT_EQ(bytesOf(node, ne::kHostName), "db.example.com" + std::string(241, ' '));
    EXPECT_EQ(bytesOf(node, ne::kServiceName), "41000" + std::string(9, ' '));
    // The protocol is stored as a number, unlike the entry type of a database below, which is a
    // character.
    EXPECT_EQ(node[standin::entries::kNodeProtocol.offset], 3);

    std::vector<DatabaseDirectoryEntry> databases = scanDatabases();
    ASSERT_EQ(databases.size(), 2u);
    namespace de = vemo::database_entry;
    // Entries come in the order they were cataloged, so the remote one is first and the local one
    // second.
    const unsigned char *remote = databases[0].bytes;
    EXPECT_EQ(bytesOf(remote, de::kAlias), "SALESA  ");
    EXPECT_EQ(bytesOf(remote, de::kDatabaseName), "SALES   ");
    EXPECT_EQ(bytesOf(remote, de::kPath), "/data       ");
    EXPECT_EQ(bytesOf(remote, de::kNodeName), "SRV1    ");
    EXPECT_EQ(bytesOf(remote, de::kComment), "Quarter" + std::string(23, ' '));
    EXPECT_EQ(remote[standin::entries::kDatabaseEntryType.offset], '1');
    const unsigned char *local = databases[1].bytes;
    // Texts that were not given are stored as blanks, not as zero bytes.
    EXPECT_EQ(bytesOf(local, de::kNodeName), std::string(8, ' '));
    EXPECT_EQ(bytesOf(local, de::kPath), std::string(12, ' '));
    EXPECT_EQ(local[standin::entries::kDatabaseEntryType.offset], '0');
    // The helper passes vemo::kNoAuthentication for every entry, and this is the byte it leaves in
    // the entry.
    EXPECT_EQ(local[standin::entries::kDatabaseAuthentication.offset], 255);
}

TEST_F(Scans, AnOpenScanKeepsTheDirectoryAsItWas) {
    ASSERT_EQ(catalogNode("FIRST").code(), 0);
    ASSERT_EQ(catalogNode("SECOND").code(), 0);
    ClientStatusArea status{};
    unsigned handle = 0, count = 0;
    ASSERT_EQ(clientOpenNodeScan(&handle, &count, &status), 0);
    EXPECT_EQ(count, 2u);
    const NodeDirectoryEntry *entry = nullptr;
    ASSERT_EQ(clientGetNextNode(handle, &entry, &status), 0);
    // Kept to show that an entry already handed out stays readable while the directory changes.
    const NodeDirectoryEntry *first = entry;
    ASSERT_EQ(uncatalogNode("FIRST").code(), 0);
    ASSERT_EQ(catalogNode("THIRD").code(), 0);
    EXPECT_EQ(token(first->bytes, vemo::node_entry::kNodeName), "FIRST");
    // Neither change reaches the open scan: removing FIRST does not make it skip SECOND, and THIRD
    // does not appear before the end.
    ASSERT_EQ(clientGetNextNode(handle, &entry, &status), 0);
    EXPECT_EQ(token(entry->bytes, vemo::node_entry::kNodeName), "SECOND");
    EXPECT_EQ(clientGetNextNode(handle, &entry, &status), codeOf(Error::kEndOfScan));
    // The end also clears the caller's pointer, so the previous entry cannot be taken for a new
    // one.
    EXPECT_EQ(entry, nullptr);
    // The end stays the end.
    EXPECT_EQ(clientGetNextNode(handle, &entry, &status), codeOf(Error::kEndOfScan));
    EXPECT_EQ(clientCloseNodeScan(handle, &status), 0);
    // A scan opened after the changes sees both of them.
    EXPECT_EQ(nodeNames(), (std::vector<std::string>{"SECOND", "THIRD"}));
}

TEST_F(Scans, UnknownClosedAndMismatchedHandlesFailCleanly) {
    ClientStatusArea status{};
    const NodeDirectoryEntry *node = nullptr;
    const DatabaseDirectoryEntry *database = nullptr;
    EXPECT_EQ(clientGetNextNode(0, &node, &status), codeOf(Error::kUnknownScan));
    EXPECT_EQ(clientGetNextDatabase(12345, &database, &status), codeOf(Error::kUnknownScan));
    EXPECT_NE(messageOf(status).find("12345"), std::string::npos);
    EXPECT_EQ(clientCloseNodeScan(777, &status), codeOf(Error::kUnknownScan));

    unsigned handle = 0, count = 0;
    ASSERT_EQ(clientOpenNodeScan(&handle, &count, &status), 0);
    // Zero is not handed out as a handle, which is why the lookup of 0 above can count as unknown.
    EXPECT_NE(handle, 0u);
    // A node scan's handle means nothing to the database scan operations.
    EXPECT_EQ(clientGetNextDatabase(handle, &database, &status), codeOf(Error::kUnknownScan));
    EXPECT_EQ(clientCloseDatabaseScan(handle, &status), codeOf(Error::kUnknownScan));
    // Still succeeds, so the refused close through the database operation left the scan open.
    EXPECT_EQ(clientCloseNodeScan(handle, &status), 0);
    EXPECT_EQ(clientGetNextNode(handle, &node, &status), codeOf(Error::kUnknownScan));
    EXPECT_EQ(clientCloseNodeScan(handle, &status), codeOf(Error::kUnknownScan));

    EXPECT_EQ(clientOpenNodeScan(nullptr, &count, &status), codeOf(Error::kBadArgument));
    // The handle is already closed, yet the null pointer is what gets reported: arguments are
    // checked before the handle is looked up.
    EXPECT_EQ(clientGetNextNode(handle, nullptr, &status), codeOf(Error::kBadArgument));
    // The first argument is a location, and only null, as the scanDatabases helper passes, is used
    // for a successful scan.
    EXPECT_EQ(clientOpenDatabaseScan("/some/drive", &handle, &count, &status),
              codeOf(Error::kLocationNotSupported));
    // Without a status area the returned value is the only place for the code.
    EXPECT_EQ(clientOpenNodeScan(&handle, &count, nullptr), codeOf(Error::kBadArgument));
}

TEST_F(Scans, ScansRunOnSeveralThreadsAtOnceAndHandlesCrossThreads) {
    for (int i = 0; i < 20; ++i) ASSERT_EQ(catalogNode("N" + std::to_string(i)).code(), 0);
    constexpr int kThreads = 8;
    std::vector<std::vector<std::string>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is copied because the loop goes on changing it. Each thread writes
        // only its own element and the outer vector keeps its size, so no lock is needed.
        threads.emplace_back([t, &seen] {
            ClientStatusArea status{};
            ClientContext context = nullptr;
            // SetUp began a context on the main thread only; each further thread begins and ends
            // its own.
            clientBeginContext(&context, 0, nullptr, &status);
            // Only the last round's names are kept, but scanAll checks every round for errors and
            // for a matching count.
            for (int round = 0; round < 5; ++round) seen[t] = nodeNames();
            clientEndContext(&context, 0, nullptr, &status);
        });
    }
    for (auto &thread : threads) thread.join();
    std::vector<std::string> expected = nodeNames();
    // Without this check, scans that all came back empty would agree with each other and pass.
    ASSERT_EQ(expected.size(), 20u);
    for (const auto &names : seen) EXPECT_EQ(names, expected);

    // Opened here, read and closed on another thread.
    ClientStatusArea status{};
    unsigned handle = 0, count = 0;
    ASSERT_EQ(clientOpenNodeScan(&handle, &count, &status), 0);
    std::thread other([handle] {
        ClientStatusArea s{};
        ClientContext context = nullptr;
        clientBeginContext(&context, 0, nullptr, &s);
        const NodeDirectoryEntry *entry = nullptr;
        EXPECT_EQ(clientGetNextNode(handle, &entry, &s), 0);
        // This close must count for the whole process, as TearDown expects no open scan.
        EXPECT_EQ(clientCloseNodeScan(handle, &s), 0);
        clientEndContext(&context, 0, nullptr, &s);
    });
    other.join();
}

}  // namespace
}  // namespace standin_test
