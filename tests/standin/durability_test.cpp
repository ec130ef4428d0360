// A change is durable or reported as failed: every folder it creates is
// flushed into its parent, the flush of its rename is checked, and a write
// that makes no progress fails instead of being asked again forever. The
// system calls fail through syscall_faults.
#include <signal.h>
#include <unistd.h>

#include <filesystem>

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

TEST_F(Durability, AFolderFlushThatFailsIsAWriteFailure) {
    ASSERT_EQ(catalogNode("SRV1").code(), 0);
    syscall_faults::setFolderSyncFails(true);
    // The flush after the rename: the new directory is in place, but might
    // not survive a crash, and the caller is told.
    Outcome renamed = catalogNode("SRV2");
    EXPECT_EQ(renamed.code(), codeOf(Error::kWriteFailed));
    EXPECT_NE(renamed.message().find(folder_), std::string::npos) << renamed.message();
    // The flush of a folder the change creates: nothing is written into it.
    const std::string created = folder_ + "/new";
    vemoControlSetCatalogFolder(created.c_str());
    EXPECT_EQ(catalogNode("SRV3").code(), codeOf(Error::kWriteFailed));
    EXPECT_FALSE(fs::exists(created + "/nodes.vcd"));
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

}  // namespace
}  // namespace standin_test
