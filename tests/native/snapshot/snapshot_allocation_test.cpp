// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// Allocation failures while a snapshot is built: the entry whose record
// could not be allocated is lost, nothing else, and nothing is left
// allocated.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "failing_heap.h"
#include "snapshot_fixture.h"

namespace snapshot_test {
namespace {

void scriptCatalog() {
    scripted::setNodeEntries({node("A", "node a"), node("B", "node b")});
    scripted::setDatabaseEntries({database("A1", "A", "first", "/a1"), database("L1", ""),
                                  database("A2", "A"), database("X1", "NOSUCH"),
                                  database("B1", "B", "", "/b1")});
}

// The outcomes a single failed allocation may have, by the entry it loses.
std::map<std::vector<std::string>, std::string> singleLosses(
    const std::vector<std::string> &full) {
    std::map<std::vector<std::string>, std::string> losses{{full, "nothing"}};
    for (std::size_t i = 1; i < full.size(); ++i) {
        std::vector<std::string> lost = full;
        if (full[i].starts_with("db ")) {
            lost.erase(lost.begin() + i);
        } else {  // a node goes with the databases that named it
            std::size_t end = i + 1;
            while (end < full.size() && full[end].starts_with("db ")) {
                ++end;
            }
            lost.erase(lost.begin() + i, lost.begin() + end);
        }
        losses.emplace(lost, full[i]);
    }
    return losses;
}

TEST_F(SnapshotTest, EachAllocationFailingInTurnLosesOneEntryAndLeaksNothing) {
    scriptCatalog();
    std::vector<std::string> full;
    std::size_t allocations = 0;
    {
        failing_heap::Watch watch;
        full = describe(build().get());
        allocations = watch.allocations();
        EXPECT_EQ(watch.held(), 0u);
    }
    ASSERT_EQ(full.size(), 7u);  // X1 names no node
    const auto losses = singleLosses(full);
    std::set<std::string> seen;
    bool noSnapshotSeen = false;
    for (std::size_t k = 1; k <= allocations; ++k) {
        SCOPED_TRACE("allocation " + std::to_string(k) + " fails");
        scripted::reset();
        scriptCatalog();
        failing_heap::Watch watch;
        watch.failAt(k);
        {
            const Snapshot snapshot = build();
            EXPECT_EQ(watch.failures(), 1u);
            if (!snapshot) {
                noSnapshotSeen = true;  // the local-system entry could not be made
            } else {
                const auto loss = losses.find(describe(snapshot.get()));
                ASSERT_NE(loss, losses.end()) << ::testing::PrintToString(describe(snapshot.get()));
                seen.insert(loss->second);
            }
        }
        EXPECT_EQ(watch.held(), 0u) << "leaked";
        EXPECT_EQ(scripted::openNodeScans() + scripted::openDatabaseScans(), 0);
    }
    EXPECT_TRUE(noSnapshotSeen);
    // Each entry can be the one lost; the index may fail without loss.
    std::set<std::string> every;
    for (const auto &[lines, lost] : losses) {
        every.insert(lost);
    }
    EXPECT_EQ(seen, every);
}

TEST_F(SnapshotTest, NoSnapshotWhenTheLocalSystemEntryCannotBeMadeAndTheScanIsClosed) {
    scriptCatalog();
    failing_heap::Watch watch;
    watch.failAt(1);
    EXPECT_FALSE(build());
    EXPECT_EQ(scripted::count(scripted::Op::GetNextNode), 0u);
    EXPECT_EQ(scripted::count(scripted::Op::CloseNodeScan), 1u);
    EXPECT_EQ(scripted::count(scripted::Op::OpenDatabaseScan), 0u);
    EXPECT_EQ(watch.held(), 0u);
}

}  // namespace
}  // namespace snapshot_test
