// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// The directory files: entries persist across processes, and a damaged or
// foreign file is refused with a clear error, never read or overwritten.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "directory_file.h"
#include "processes.h"
#include "support.h"

namespace standin_test {
namespace {

using Persistence = CatalogTest;
namespace fs = std::filesystem;

// Reads the bytes as they are, zeros and line ends included. A file that cannot be opened gives an
// empty string.
std::string readFile(const std::string &path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The stream is a temporary that ends with the statement, so the bytes are written out and the
// file closed before the caller goes on.
void writeFile(const std::string &path, const std::string &bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

TEST_F(Persistence, EntriesPersistAcrossProcesses) {
    pid_t writer = forkChild([] {
        // The condition becomes the exit code: false is 0 for two successful changes, true is 1 as
        // soon as one fails.
        return catalogNode("SRV1", "db.example.com", "41000").code() != 0 ||
               catalogDatabase("SALES", "SALESA", "SRV1").code() != 0;
    });
    ASSERT_EQ(waitFor(writer), 0);
    EXPECT_EQ(nodeNames(), (std::vector<std::string>{"SRV1"}));
    EXPECT_EQ(aliases(), (std::vector<std::string>{"SALESA"}));

    ASSERT_EQ(uncatalogNode("SRV1").code(), 0);
    // Now the other way round: this process made the change and a new one reads it. The alias
    // stays although the node it names is gone.
    pid_t reader = forkChild([] { return nodeNames().empty() && aliases().size() == 1 ? 0 : 1; });
    EXPECT_EQ(waitFor(reader), 0);
}

TEST_F(Persistence, AMissingFolderHoldsEmptyDirectoriesUntilTheFirstChange) {
    EXPECT_TRUE(nodeNames().empty());
    EXPECT_TRUE(aliases().empty());
    // Reading must not create the folder, so this is checked before the first change makes it.
    EXPECT_FALSE(fs::exists(folder_));
    ASSERT_EQ(catalogNode("FIRST").code(), 0);
    EXPECT_TRUE(fs::exists(folderPath("nodes.vcd")));
    // A change makes the file of its own directory only.
    EXPECT_FALSE(fs::exists(folderPath("databases.vcd")));
}

TEST_F(Persistence, DamagedOrForeignFilesAreRefusedAndLeftAlone) {
    ASSERT_EQ(catalogNode("SRV1").code(), 0);
    ASSERT_EQ(catalogNode("SRV2").code(), 0);
    ASSERT_EQ(catalogDatabase("DB", "ALIAS").code(), 0);
    const std::string good = readFile(folderPath("nodes.vcd"));
    const std::string databaseFile = readFile(folderPath("databases.vcd"));
    // The file is a header followed by entries of fixed size and nothing else. The edits below
    // count on this layout for their offsets.
    ASSERT_EQ(good.size(), standin::kHeaderSize + 2 * vemo::node_entry::kSize);

    struct Case {
        const char *what;
        std::string content;
        Error expected;
    };
    std::string flipped = good;
    // One bit changes behind the header while the length and the header stay as they were, so only
    // a check of the entries' content can notice it.
    flipped[standin::kHeaderSize + 100] ^= 0x01;
    std::string otherVersion = good;
    otherVersion[8] = 2;
    std::string wrongCount = good;
    // The header now tells of 3 entries while 2 follow it.
    wrongCount[20] = 3;
    // Damaged and foreign are told apart by the bytes that are there, not by length alone: the
    // first 10 bytes of a real file are a damaged file, while the 5 bytes of "hello" are a foreign
    // one. An empty file counts as damaged.
    const std::vector<Case> cases{
        {"a flipped entry byte", flipped, Error::kDamagedFile},
        {"cut inside an entry", good.substr(0, good.size() - 10), Error::kDamagedFile},
        {"cut inside the header", good.substr(0, 10), Error::kDamagedFile},
        {"empty", "", Error::kDamagedFile},
        {"a count that disagrees", wrongCount, Error::kDamagedFile},
        {"a text file", std::string(400, 't'), Error::kForeignFile},
        {"a short text file", "hello", Error::kForeignFile},
        {"another format version", otherVersion, Error::kForeignFile},
        {"the database directory's file", databaseFile, Error::kForeignFile},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(folderPath("nodes.vcd"), c.content);
        unsigned handle = 0, count = 0;
        Outcome open;
        open.result = clientOpenNodeScan(&handle, &count, &open.status);
        EXPECT_EQ(open.code(), codeOf(c.expected)) << open.message();
        EXPECT_NE(open.message().find("nodes.vcd"), std::string::npos) << open.message();
        // A change has to read the directory before it can replace it, so adding and removing both
        // fail with the reader's error, and the bytes compared below stay the same.
        EXPECT_EQ(catalogNode("SRV3").code(), codeOf(c.expected));
        EXPECT_EQ(uncatalogNode("SRV1").code(), codeOf(c.expected));
        EXPECT_EQ(readFile(folderPath("nodes.vcd")), c.content);
        // The other directory is not concerned.
        EXPECT_EQ(aliases(), (std::vector<std::string>{"ALIAS"}));
    }
    // Laying entries down replaces even a file that cannot be read.
    NodeDirectoryEntry entry{};
    ASSERT_EQ(vemoControlLayDownEntries(VEMO_DIRECTORY_NODE, entry.bytes, 1), 0);
    // One entry, the one laid down: the content of the last case was replaced, not added to.
    EXPECT_EQ(scanNodes().size(), 1u);
}

// A directory file that is not a regular file is foreign. Opening a FIFO
// would wait for a writer forever, in every reader and in a change that holds
// the locks; each case runs in a child that an alarm ends should it wait.
TEST_F(Persistence, AFileThatIsNotARegularFileIsForeignAndNeverWaitedFor) {
    struct Case {
        const char *what;
        // A plain function pointer is enough, as the lambdas capture nothing. They return void,
        // which ASSERT_EQ needs.
        void (*make)(const std::string &path);
    };
    const Case cases[] = {
        {"a FIFO", [](const std::string &path) { ASSERT_EQ(mkfifo(path.c_str(), 0666), 0); }},
        {"a folder", [](const std::string &path) { fs::create_directory(path); }},
        {"a device", [](const std::string &path) { fs::create_symlink("/dev/zero", path); }},
    };
    // No change has been made yet that would have created the folder.
    fs::create_directories(folder_);
    const std::string path = folderPath("nodes.vcd");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.make(path);
        pid_t child = forkChild([] {
            // The default action of SIGALRM ends the child, and waitFor then gives 128 plus the
            // signal's number, 142 where SIGALRM is 14.
            alarm(10);
            const int32_t foreign = codeOf(Error::kForeignFile);
            unsigned handle = 0, count = 0;
            Outcome open;
            clientOpenNodeScan(&handle, &count, &open.status);
            const bool said = open.message().find("not a regular file") != std::string::npos;
            // The result goes back as an exit code, since a failed assertion in the child would
            // not reach the parent's test. The changes are tried only once the scan was refused
            // with the right code and text.
            return open.code() == foreign && said && catalogNode("SRV1").code() == foreign &&
                           uncatalogNode("SRV1").code() == foreign
                       ? 0
                       : 1;
        });
        EXPECT_EQ(waitFor(child), 0) << "(128 + " << SIGALRM << ": the child waited)";
        EXPECT_FALSE(fs::is_regular_file(path));  // left as it was
        // Frees the name for the next case. For the device this removes the link, not what it
        // points to.
        fs::remove_all(path);
    }
}

TEST_F(Persistence, AFolderThatCannotBeUsedGivesAClearError) {
    fs::create_directories(fs::path(folder_).parent_path());
    // A regular file takes the folder's path, so the folder can neither be created nor searched.
    writeFile(folder_, "a file, not a folder");
    Outcome change = catalogNode("SRV1");
    EXPECT_EQ(change.code(), codeOf(Error::kCatalogFolder));
    EXPECT_NE(change.message().find(folder_), std::string::npos) << change.message();
    ClientStatusArea status{};
    unsigned handle = 0, count = 0;
    // The same obstacle has two codes: a change reports the catalog folder, a scan reports a
    // failed read.
    EXPECT_EQ(clientOpenNodeScan(&handle, &count, &status), codeOf(Error::kReadFailed));
    fs::remove(folder_);
}

TEST_F(Persistence, TheNextChangeRemovesATemporaryFileLeftBehind) {
    ASSERT_EQ(catalogNode("SRV1").code(), 0);
    // The name carries the prefix of the writers' temporary files with an ending of its own.
    // Readers must pass over it, and the next change to the node directory clears it away.
    writeFile(folderPath("nodes.vcd.tmp.99999"), "left by a writer that died");
    EXPECT_EQ(nodeNames(), (std::vector<std::string>{"SRV1"}));
    ASSERT_EQ(catalogNode("SRV2").code(), 0);
    EXPECT_FALSE(fs::exists(folderPath("nodes.vcd.tmp.99999")));
}

}  // namespace
}  // namespace standin_test
