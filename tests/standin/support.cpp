// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

#include "support.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace standin_test {
namespace {

// Copies at most one byte less than the area, so a text of 20 in an area of 15 is cut to 14. The
// last byte is never written, and the terminator relies on the record being zeroed beforehand.
// Tests of unterminated areas therefore fill the bytes themselves.
void putArea(unsigned char *record, vemo::Field field, const std::string &text) {
    memcpy(record + field.offset, text.data(), std::min(text.size(), field.width - 1));
}

// Copy of the fixture's folder_ for folderPath, which is a free function and has no fixture at
// hand.
std::string currentFolder;

}  // namespace

std::string messageOf(const ClientStatusArea &status) {
    char text[vemo::kMessageBufferSize];
    // The message call takes a pointer it may write through, so it gets a copy and the caller's
    // status stays as it was.
    ClientStatusArea copy = status;
    clientGetMessageText(text, sizeof text, vemo::kMessageLineWidth, vemo::kMessageFile, &copy);
    return text;
}

NodeRecords nodeRecords(const std::string &name, const std::string &host,
                        const std::string &service, const std::string &comment) {
    NodeRecords records;
    namespace nr = vemo::node_record;
    // Stored low byte first whatever the machine's byte order; a value of 0x0102 would become the
    // bytes 02 01.
    records.node.bytes[nr::kIdentifier.offset] = nr::kIdentifierValue & 0xff;
    records.node.bytes[nr::kIdentifier.offset + 1] = nr::kIdentifierValue >> 8;
    records.node.bytes[nr::kProtocol.offset] = nr::kProtocolTcpip;
    putArea(records.node.bytes, nr::kComment, comment);
    putArea(records.node.bytes, nr::kNodeName, name);
    putArea(records.protocol.bytes, vemo::tcpip_record::kHostName, host);
    putArea(records.protocol.bytes, vemo::tcpip_record::kServiceName, service);
    return records;
}

Outcome catalogNode(const NodeRecords &records) {
    Outcome outcome;
    outcome.result = clientCatalogNode(&records.node, &records.protocol, &outcome.status);
    return outcome;
}

Outcome catalogNode(const std::string &name, const std::string &host, const std::string &service,
                    const std::string &comment) {
    return catalogNode(nodeRecords(name, host, service, comment));
}

Outcome uncatalogNode(const char *name) {
    Outcome outcome;
    outcome.result = clientUncatalogNode(name, &outcome.status);
    return outcome;
}

Outcome catalogDatabase(const char *name, const char *alias, const char *node, const char *path,
                        const char *comment) {
    // Only a null node makes the entry local; an empty string makes it remote. Tests that need
    // another combination call the overload that takes the type.
    char type = node ? vemo::kEntryTypeRemote : vemo::kEntryTypeLocal;
    return catalogDatabase(name, alias, type, node, path, comment);
}

Outcome catalogDatabase(const char *name, const char *alias, char entryType, const char *node,
                        const char *path, const char *comment, const char *principal) {
    Outcome outcome;
    outcome.result = clientCatalogDatabase(name, alias, entryType, node, path, comment,
                                           vemo::kNoAuthentication, principal, &outcome.status);
    return outcome;
}

Outcome uncatalogDatabase(const char *alias) {
    Outcome outcome;
    outcome.result = clientUncatalogDatabase(alias, &outcome.status);
    return outcome;
}

// Reads a whole scan for either directory; the three functions passed in must belong to the same
// kind, because handles are not interchangeable. EXPECT is used since ASSERT needs a function
// without a result, so after a failed open the remaining steps still run and the list comes back
// empty.
template <typename Entry>
std::vector<Entry> scanAll(int (*open)(unsigned *, unsigned *, ClientStatusArea *),
                           int (*next)(unsigned, const Entry **, ClientStatusArea *),
                           int (*close)(unsigned, ClientStatusArea *)) {
    ClientStatusArea status{};
    unsigned handle = 0, count = 0;
    EXPECT_EQ(open(&handle, &count, &status), 0) << messageOf(status);
    std::vector<Entry> entries;
    const Entry *entry = nullptr;
    while (next(handle, &entry, &status) == 0) entries.push_back(*entry);
    // The loop stops on any error, so this tells a normal end from a scan that broke off early.
    EXPECT_EQ(vemo::statusErrorCode(status), codeOf(Error::kEndOfScan));
    EXPECT_EQ(close(handle, &status), 0);
    // The count announced at opening must equal the number of entries delivered.
    EXPECT_EQ(count, entries.size());
    return entries;
}

// Drops the location argument, so that the signature fits what scanAll expects.
int openSystemDatabaseScan(unsigned *handle, unsigned *count, ClientStatusArea *status) {
    return clientOpenDatabaseScan(nullptr, handle, count, status);
}

std::vector<NodeDirectoryEntry> scanNodes() {
    return scanAll<NodeDirectoryEntry>(clientOpenNodeScan, clientGetNextNode, clientCloseNodeScan);
}

std::vector<DatabaseDirectoryEntry> scanDatabases() {
    return scanAll<DatabaseDirectoryEntry>(openSystemDatabaseScan, clientGetNextDatabase,
                                           clientCloseDatabaseScan);
}

// Ends at the first blank, zero byte or the field's width: "SRV1" plus four blanks gives "SRV1",
// and a full field of 8 needs no terminator. A text with a blank inside, such as a comment, would
// be cut there.
std::string token(const unsigned char *entry, vemo::Field field) {
    const char *start = reinterpret_cast<const char *>(entry + field.offset);
    size_t length = 0;
    while (length < field.width && start[length] != ' ' && start[length] != '\0') ++length;
    return std::string(start, length);
}

std::vector<std::string> nodeNames() {
    std::vector<std::string> names;
    for (const auto &entry : scanNodes())
        names.push_back(token(entry.bytes, vemo::node_entry::kNodeName));
    return names;
}

std::vector<std::string> aliases() {
    std::vector<std::string> names;
    for (const auto &entry : scanDatabases()) {
        names.push_back(token(entry.bytes, vemo::database_entry::kAlias));
    }
    return names;
}

std::string folderPath(const std::string &name) { return currentFolder + "/" + name; }

void CatalogTest::SetUp() {
    std::string pattern = (std::filesystem::temp_directory_path() / "standin-test-XXXXXX").string();
    // mkdtemp replaces the X characters in the string itself, so folder_ can be derived from it
    // only afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    // The catalog folder lies one level down, so that its creation is tested too.
    folder_ = pattern + "/catalog";
    currentFolder = folder_;
    vemoControlReset();
    vemoControlSetCatalogFolder(folder_.c_str());
    ClientStatusArea status{};
    ASSERT_EQ(clientBeginContext(&context_, 0, nullptr, &status), 0);
}

void CatalogTest::TearDown() {
    ClientStatusArea status{};
    // The context is still null when SetUp stopped before beginning it. It has to end before the
    // count of live contexts is checked.
    if (context_ != nullptr) clientEndContext(&context_, 0, nullptr, &status);
    EXPECT_EQ(vemoControlLiveContexts(), 0u) << "a context was left over";
    EXPECT_EQ(vemoControlOpenScans(), 0u) << "a scan was left open";
    vemoControlReset();
    // Removes the parent, which is the folder mkdtemp created, and the catalog folder with it.
    std::filesystem::remove_all(std::filesystem::path(folder_).parent_path());
}

}  // namespace standin_test
