// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// A change is durable or reported as failed: every folder it creates is
// flushed into its parent, a write or flush that fails before the rename
// fails the change, a write that makes no progress fails instead of being
// asked again forever, and once the rename is done the change is reported as
// made. The system calls fail through syscall_faults.
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>

#include "processes.h"
#include "support.h"
#include "syscall_faults.h"
#include "vemo_standin_control.h"

namespace standin_test {
namespace {

namespace fs = std::filesystem;

class Durability : public CatalogTest {
protected:
    void SetUp() override {
        CatalogTest::SetUp();
        syscall_faults::reset();
    }
    void TearDown() override {
        syscall_faults::reset();
        CatalogTest::TearDown();
    }
};

std::string canonical(const std::string &path) { return fs::weakly_canonical(path).string(); }

TEST_F(Durability, EachFolderAChangeCreatesIsFlushedIntoItsParent) {
    const std::string deeper = folder_ + "/deeper";
    const std::string catalog = deeper + "/catalog";
    vemoControlSetCatalogFolder(catalog.c_str());
    ASSERT_EQ(catalogNode("SRV1").code(), 0);
    const std::string parent = fs::path(folder_).parent_path().string();
    // Three folders created, each flushed into its parent; then the rename.
    EXPECT_EQ(syscall_faults::syncedFolders(),
              (std::vector<std::string>{canonical(parent), canonical(folder_), canonical(deeper),
                                        canonical(catalog)}));
    syscall_faults::reset();
    ASSERT_EQ(catalogNode("SRV2").code(), 0);
    EXPECT_EQ(syscall_faults::syncedFolders(), (std::vector<std::string>{canonical(catalog)}));
}

TEST_F(Durability, AFolderFlushThatFailsAfterTheRenameLeavesTheChangeMade) {
    ASSERT_EQ(catalogNode("SRV1").code(), 0);
    syscall_faults::reset();
    syscall_faults::setFolderSyncFails(true);
    // Once the rename is done every reader sees the change: it has been made,
    // whatever the flush that follows says.
    Outcome node = catalogNode("SRV2");
    EXPECT_EQ(node.code(), 0) << node.message();
    Outcome database = catalogDatabase("SALES", "SALESA", "SRV2");
    EXPECT_EQ(database.code(), 0) << database.message();
    EXPECT_EQ(syscall_faults::syncedFolders(),
              (std::vector<std::string>{canonical(folder_), canonical(folder_)}))
        << "each rename's flush was tried";
    EXPECT_EQ(nodeNames(), (std::vector<std::string>{"SRV1", "SRV2"}));
    EXPECT_EQ(aliases(), (std::vector<std::string>{"SALESA"}));
}

TEST_F(Durability, AFlushThatFailsBeforeTheRenameFailsTheChange) {
    ASSERT_EQ(catalogNode("SRV1").code(), 0);
    // The flush of the new file: the old directory stays, the new file goes.
    syscall_faults::setFileSyncFails(true);
    Outcome unflushed = catalogNode("SRV2");
    EXPECT_EQ(unflushed.code(), codeOf(Error::kWriteFailed));
    EXPECT_NE(unflushed.message().find("nodes.vcd.tmp."), std::string::npos) << unflushed.message();
    syscall_faults::reset();
    EXPECT_EQ(nodeNames(), (std::vector<std::string>{"SRV1"}));
    for (const fs::directory_entry &item : fs::directory_iterator(folder_)) {
        EXPECT_EQ(item.path().filename().string().find(".tmp."), std::string::npos) << item.path();
    }
    // The flush of a folder the change creates: nothing is written into it,
    // and the folder goes again, so that the next change makes and flushes it.
    syscall_faults::setFolderSyncFails(true);
    const std::string created = folder_ + "/new";
    vemoControlSetCatalogFolder(created.c_str());
    EXPECT_EQ(catalogNode("SRV3").code(), codeOf(Error::kWriteFailed));
    EXPECT_FALSE(fs::exists(created));
    syscall_faults::reset();
    ASSERT_EQ(catalogNode("SRV3").code(), 0);
    EXPECT_EQ(syscall_faults::syncedFolders(),
              (std::vector<std::string>{canonical(folder_), canonical(created)}));
}

TEST_F(Durability, AWriteThatMakesNoProgressFailsInsteadOfSpinning) {
    pid_t child = forkChild([] {
        alarm(10);
        syscall_faults::setWriteNothing(true);
        Outcome change = catalogNode("SRV1");
        syscall_faults::setWriteNothing(false);
        const bool said = change.message().find("no byte could be written") != std::string::npos;
        return change.code() == codeOf(Error::kWriteFailed) && said ? 0 : 1;
    });
    EXPECT_EQ(waitFor(child), 0) << "(128 + " << SIGALRM << ": the child kept writing)";
    // The temporary file is gone and no directory file was made.
    std::vector<std::string> left;
    for (const fs::directory_entry &item : fs::directory_iterator(folder_)) {
        left.push_back(item.path().filename().string());
    }
    EXPECT_EQ(left, (std::vector<std::string>{"catalog.lock"}));
}

// A user and group number that no account of this machine has.
std::optional<uid_t> unusedId() {
    for (uid_t id = 61000; id < 65000; ++id) {
        if (getpwuid(id) == nullptr && getgrgid(static_cast<gid_t>(id)) == nullptr) return id;
    }
    return std::nullopt;
}

// Runs body in a child as a user other than root: the one running the test,
// or, for root, an unused user. Gives the child's exit code, or nothing with
// the reason when root cannot become another user.
std::optional<int> runAsOtherUser(uid_t user, const std::function<int()> &body,
                                  std::string &reason) {
    constexpr int kCannotSwitch = 77;
    pid_t child = forkChild([&] {
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(static_cast<gid_t>(user)) != 0 ||
                               setuid(user) != 0)) {
            return kCannotSwitch;
        }
        return body();
    });
    int code = waitFor(child);
    if (code != kCannotSwitch) return code;
    reason = "this process cannot switch to another user (no CAP_SETUID or CAP_SETGID)";
    return std::nullopt;
}

// A folder that its user may write and search but not read (mode 0300)
// cannot be opened to flush it; changes in it, or in a catalog folder made
// in it, work all the same.
TEST_F(Durability, ChangesWorkInAFolderItsUserMayWriteButNotRead) {
    std::optional<uid_t> user = geteuid() == 0 ? unusedId() : std::optional<uid_t>(geteuid());
    if (!user) GTEST_SKIP() << "no unused user number to run the changes as";
    const fs::path top = fs::path(folder_).parent_path();
    fs::create_directory(folder_);
    ASSERT_EQ(chown(folder_.c_str(), *user, static_cast<gid_t>(*user)), 0);
    ASSERT_EQ(chmod(folder_.c_str(), 0300), 0);
    ASSERT_EQ(chmod(top.c_str(), 0711), 0);
    struct Case {
        const char *catalog;  // the catalog folder, in the 0300 folder
        const char *what;
    };
    const std::vector<Case> cases{
        {"", "the catalog folder itself"},
        {"/made", "a catalog folder the first change makes"},
    };
    for (const Case &item : cases) {
        SCOPED_TRACE(item.what);
        const std::string catalog = folder_ + item.catalog;
        std::string reason;
        std::optional<int> failed = runAsOtherUser(
            *user,
            [&] {
                vemoControlSetCatalogFolder(catalog.c_str());
                const Outcome steps[] = {catalogNode("SRV1"), catalogDatabase("SALES", "SALESA"),
                                         uncatalogNode("SRV1"), catalogNode("SRV2")};
                for (const Outcome &step : steps) {
                    if (step.code() != 0) {
                        fprintf(stderr, "%s\n", step.message().c_str());
                        return 1 + static_cast<int>(&step - steps);
                    }
                }
                return 0;
            },
            reason);
        if (!failed) GTEST_SKIP() << reason;
        EXPECT_EQ(*failed, 0) << "the change numbered above failed (its message is above)";
        vemoControlSetCatalogFolder(catalog.c_str());
        EXPECT_EQ(nodeNames(), (std::vector<std::string>{"SRV2"}));
        EXPECT_EQ(aliases(), (std::vector<std::string>{"SALESA"}));
    }
    vemoControlSetCatalogFolder(folder_.c_str());
}

}  // namespace
}  // namespace standin_test
