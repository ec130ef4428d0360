// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// vemocat, the command-line tool, as a person uses it.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>

#include "processes.h"
#include "support.h"

namespace standin_test {
namespace {

// Runs the command-line tool in child processes on the test's own catalog folder and checks exit
// codes, output and the catalog left behind. The vemocat helper puts the program path and
// --catalog-dir ahead of the arguments; tests that need another way to name the folder, a time
// limit or a signal start the program directly. Tool and test process share the catalog only
// through that folder, so several tests write with one and read with the other.
class Tool : public CatalogTest {
protected:
    ProgramRun vemocat(std::vector<std::string> arguments,
                       std::vector<std::string> environment = {}) {
        arguments.insert(arguments.begin(), {VEMOCAT_PATH, "--catalog-dir", folder_});
        return runProgram(arguments, environment);
    }
};

TEST_F(Tool, CatalogsInOneProcessAndListsInAnother) {
    EXPECT_EQ(
        vemocat({"catalog-node", "SRV1", "db.example.com", "41000", "--comment", "Main"}).exitCode,
        0);
    EXPECT_EQ(
        vemocat({"catalog-database", "SALES", "SALESA", "--node", "SRV1", "--path", "/d"}).exitCode,
        0);
    EXPECT_EQ(vemocat({"catalog-database", "LOCALDB", "LOC"}).exitCode, 0);
    ProgramRun list = vemocat({"list", "--tsv"});
    EXPECT_EQ(list.exitCode, 0) << list.err;
    // Database rows give the alias before the database name, the reverse of the command's argument
    // order. Empty fields keep their tabs, so LOC, with no node or path, still has as many columns
    // as SALESA.
    EXPECT_EQ(list.out,
              "node\tSRV1\tdb.example.com\t41000\tMain\n"
              "database\tSALESA\tSALES\tSRV1\tremote\t/d\t\n"
              "database\tLOC\tLOCALDB\t\tlocal\t\t\n");
    ProgramRun table = vemocat({"list"});
    EXPECT_NE(table.out.find("Node directory (1 entry)"), std::string::npos) << table.out;
    EXPECT_NE(table.out.find("System database directory (2 entries)"), std::string::npos);

    EXPECT_EQ(vemocat({"uncatalog-node", "SRV1"}).exitCode, 0);
    EXPECT_EQ(vemocat({"uncatalog-database", "LOC"}).exitCode, 0);
    // SALESA still names SRV1 although that node is gone: uncataloging a node leaves the databases
    // on it alone.
    EXPECT_EQ(vemocat({"list", "--tsv"}).out, "database\tSALESA\tSALES\tSRV1\tremote\t/d\t\n");
    // And the library in this process reads the same catalog.
    EXPECT_EQ(aliases(), (std::vector<std::string>{"SALESA"}));
}

TEST_F(Tool, TheEnvironmentChoosesTheFolderToo) {
    // Started without the helper, which would add --catalog-dir; here the variable alone names the
    // folder.
    ProgramRun run = runProgram({VEMOCAT_PATH, "catalog-node", "ENV1", "h", "s"},
                                {"VEMO_CATALOG_DIR=" + folder_});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(nodeNames(), (std::vector<std::string>{"ENV1"}));
}

TEST_F(Tool, ListsRawBytesSafely) {
    NodeDirectoryEntry entry{};
    // Five bytes: A, a tab, B, 0xE9 and a backslash. The tab must come out as \x09 or it would
    // read as a column break, and the backslash as \x5C so that it can't be taken for the start of
    // an escape. The rest of the entry is zero and lists as empty fields.
    memcpy(entry.bytes, "A\tB\xE9\\", 5);
    ASSERT_EQ(vemoControlLayDownEntries(VEMO_DIRECTORY_NODE, entry.bytes, 1), 0);
    EXPECT_EQ(vemocat({"list", "--tsv"}).out, "node\tA\\x09B\\xE9\\x5C\t\t\t\n");
}

TEST_F(Tool, ClientErrorsAndUsageErrorsExitNonZero) {
    ASSERT_EQ(vemocat({"catalog-node", "SRV1", "h", "s"}).exitCode, 0);
    ProgramRun duplicate = vemocat({"catalog-node", "SRV1", "h", "s"});
    EXPECT_EQ(duplicate.exitCode, 1);
    EXPECT_EQ(
        duplicate.err,
        "vemocat: clientCatalogNode failed with error code -1016: [E-1016] The node directory "
        "already holds the node \"SRV1\".\n");
    EXPECT_EQ(vemocat({"uncatalog-database", "NONE"}).exitCode, 1);
    struct Case {
        std::vector<std::string> arguments;
        std::string says;
    };
    // Each case pairs arguments with text the error output must contain. NAMETOOLONG, for one, has
    // 11 bytes against the limit of 8.
    const std::vector<Case> usage{
        {{"bogus"}, "unknown command bogus"},
        {{"catalog-node", "SRV2"}, "catalog-node takes 3 arguments"},
        {{"catalog-node", "NAMETOOLONG", "h", "s"}, "the node name is longer than 8 bytes"},
        {{"catalog-database", "D", "A", "--node"}, "--node needs a value"},
        {{"uncatalog-node", "X", "--comment", "c"}, "unknown option --comment"},
        {{"catalog-node", "A", "h", "s", "--tsv"}, "--tsv belongs to list"},
    };
    for (const Case &c : usage) {
        ProgramRun run = vemocat(c.arguments);
        EXPECT_EQ(run.exitCode, 2) << c.says;
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    }
    ProgramRun help = runProgram({VEMOCAT_PATH, "--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("catalog-database DATABASE ALIAS"), std::string::npos);
    // SRV1 alone remains, so the refused commands for SRV2 and A cataloged nothing.
    EXPECT_EQ(nodeNames(), (std::vector<std::string>{"SRV1"}));
}

// A FIFO in place of a directory file would make a reader wait for a writer
// forever; the tool gives the foreign-file error instead (timeout ends the
// run with 124 should it wait).
TEST_F(Tool, ListingAFifoAsADirectoryFileFailsAtOnce) {
    // The folder has to exist before mkfifo can place a FIFO in it.
    std::filesystem::create_directories(folder_);
    ASSERT_EQ(mkfifo(folderPath("nodes.vcd").c_str(), 0666), 0);
    ProgramRun list =
        runProgram({"/usr/bin/timeout", "10", VEMOCAT_PATH, "--catalog-dir", folder_, "list"});
    EXPECT_EQ(list.exitCode, 1) << list.err;
    EXPECT_NE(list.err.find("error code -1042: [E-1042] The file is not a directory file of this "
                            "client: not a regular file"),
              std::string::npos)
        << list.err;
}

TEST_F(Tool, AToolKilledWhilePausedBeforeItsRenameLeavesTheOldDirectory) {
    ASSERT_EQ(catalogNode("BEFORE").code(), 0);
    pid_t child = spawn({VEMOCAT_PATH, "--catalog-dir", folder_, "catalog-node", "LOST", "h", "s"},
                        {"VEMO_STANDIN_STOP_BEFORE_RENAME=pause"});
    ASSERT_GT(child, 0);
    int status = 0;
    // WUNTRACED makes waitpid return when the child stops, not only when it ends. The next
    // assertion matters too: a child that had already ended would be reaped here, and its process
    // id would no longer be ours to kill.
    ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
    ASSERT_TRUE(WIFSTOPPED(status));
    kill(child, SIGKILL);
    // SIGKILL ends even a stopped process, so no SIGCONT is needed. The earlier wait reported only
    // the stop, which leaves the end to be collected here, as 128 + 9 = 137.
    EXPECT_EQ(waitFor(child), 128 + SIGKILL);
    EXPECT_EQ(nodeNames(), (std::vector<std::string>{"BEFORE"}));
    // A later change must still succeed, showing that the killed run left nothing behind that
    // blocks writers.
    EXPECT_EQ(vemocat({"catalog-node", "AFTER", "h", "s"}).exitCode, 0);
    EXPECT_EQ(nodeNames(), (std::vector<std::string>{"BEFORE", "AFTER"}));
}

}  // namespace
}  // namespace standin_test
