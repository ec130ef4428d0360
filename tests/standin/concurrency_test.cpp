// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// Changes from many processes and threads at once, and a process killed in
// the middle of a change.
#include <signal.h>
#include <sys/wait.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <thread>

#include "processes.h"
#include "support.h"

namespace standin_test {
namespace {

using Concurrency = CatalogTest;

// Catalogs count nodes and count databases under names of its own, each
// thread in a context of its own; gives the number of failed calls.
int catalogFromThreads(int process, int threads, int count) {
    // One slot per thread, sized before any thread starts. Each thread writes only its own slot,
    // so the counts need no lock, and the sum is taken after all have been joined.
    std::vector<int> failures(static_cast<size_t>(threads), 0);
    std::vector<std::thread> running;
    for (int t = 0; t < threads; ++t) {
        // The thread number is captured by value because the loop goes on changing t while the
        // threads run.
        running.emplace_back([=, &failures] {
            ClientStatusArea status{};
            ClientContext context = nullptr;
            clientBeginContext(&context, 0, nullptr, &status);
            for (int i = 0; i < count; ++i) {
                std::string name = "P" + std::to_string(process) + "T" + std::to_string(t) + "N" +
                                   std::to_string(i);
                // A failed call adds 1 and the loop carries on, so one thread can report up to
                // twice count failures.
                failures[static_cast<size_t>(t)] += catalogNode(name).code() != 0;
                failures[static_cast<size_t>(t)] +=
                    catalogDatabase("DB", name.c_str(), name.c_str()).code() != 0;
            }
            clientEndContext(&context, 0, nullptr, &status);
        });
    }
    for (auto &thread : running) thread.join();
    int total = 0;
    for (int failed : failures) total += failed;
    return total;
}

TEST_F(Concurrency, ProcessesAndThreadsCatalogingAtOnceLoseNoEntry) {
    constexpr int kProcesses = 4, kThreads = 4, kEach = 8;
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        // A process's exit status keeps only eight bits, so 256 failures would read as 0. The cap
        // prevents that; with 4 threads, 8 rounds and 2 calls there can be at most 64. The
        // children are forked before this process starts its own threads, as a fork carries over
        // only the calling thread.
        children.push_back(
            forkChild([p] { return std::min(catalogFromThreads(p, kThreads, kEach), 99); }));
    }
    // This process takes part too.
    EXPECT_EQ(catalogFromThreads(kProcesses, kThreads, kEach), 0);
    for (pid_t child : children) EXPECT_EQ(waitFor(child), 0);

    std::set<std::string> expected;
    // The bound is inclusive because this process used the number kProcesses: 5 processes, 4
    // threads and 8 names make 160 entries in each directory.
    for (int p = 0; p <= kProcesses; ++p) {
        for (int t = 0; t < kThreads; ++t) {
            for (int i = 0; i < kEach; ++i) {
                expected.insert("P" + std::to_string(p) + "T" + std::to_string(t) + "N" +
                                std::to_string(i));
            }
        }
    }
    std::vector<std::string> nodes = nodeNames();
    std::vector<std::string> databases = aliases();
    // The sizes are compared as well as the sets, since a set would hide an entry written twice.
    EXPECT_EQ(nodes.size(), expected.size());
    EXPECT_EQ(std::set<std::string>(nodes.begin(), nodes.end()), expected);
    EXPECT_EQ(databases.size(), expected.size());
    EXPECT_EQ(std::set<std::string>(databases.begin(), databases.end()), expected);
}

TEST_F(Concurrency, AProcessKilledBeforeItsRenameLeavesTheOldDirectory) {
    ASSERT_EQ(catalogNode("BEFORE").code(), 0);
    // The stop is set after the fork, in the child's own memory, so the later change made by this
    // process runs to its end.
    pid_t child = forkChild([] {
        vemoControlSetStopBeforeRename(VEMO_STOP_KILL);
        catalogNode("LOST");
        return 1;  // not reached
    });
    // A child that was not killed would return 1, so 137 shows that the signal ended it.
    EXPECT_EQ(waitFor(child), 128 + SIGKILL);
    // The dead writer's new file is there, complete but never renamed.
    bool leftOver = false;
    for (const auto &item : std::filesystem::directory_iterator(folder_)) {
        // rfind with position 0 matches only at the start of the name.
        leftOver = leftOver || item.path().filename().string().rfind("nodes.vcd.tmp.", 0) == 0;
    }
    EXPECT_TRUE(leftOver);
    EXPECT_EQ(nodeNames(), (std::vector<std::string>{"BEFORE"}));
    // A further change succeeds and keeps BEFORE without bringing in LOST, so the leftover file
    // neither blocks later writers nor is picked up by them.
    ASSERT_EQ(catalogNode("AFTER").code(), 0);
    EXPECT_EQ(nodeNames(), (std::vector<std::string>{"BEFORE", "AFTER"}));
}

TEST_F(Concurrency, ScansWhileChangesGoOnSeeWholeDirectories) {
    // Cataloged before the fork, so the first scan already finds all 50.
    for (int i = 0; i < 50; ++i) ASSERT_EQ(catalogNode("BASE" + std::to_string(i)).code(), 0);
    pid_t changer = forkChild([] {
        int failed = 0;
        // Each extra node is removed before the next is added, so at most one exists at a time.
        // That gives the 50 or 51 the scans may see, and at most 80 failures, which fit an exit
        // status.
        for (int i = 0; i < 40; ++i) {
            failed += catalogNode("MORE" + std::to_string(i)).code() != 0;
            failed += uncatalogNode(("MORE" + std::to_string(i)).c_str()).code() != 0;
        }
        return failed;
    });
    // Every scan sees 50 or 51 nodes, the first 50 whole and in order.
    for (int round = 0; round < 40; ++round) {
        std::vector<std::string> names = nodeNames();
        // Stops the test on a short list, before the loop below indexes its first 50 names.
        ASSERT_TRUE(names.size() == 50 || names.size() == 51) << names.size();
        for (int i = 0; i < 50; ++i)
            ASSERT_EQ(names[static_cast<size_t>(i)], "BASE" + std::to_string(i));
    }
    EXPECT_EQ(waitFor(changer), 0);
}

}  // namespace
}  // namespace standin_test
