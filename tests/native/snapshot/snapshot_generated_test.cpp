// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// Generated catalogs: the snapshot the builder gives is the one the plain
// walks give (first node of a name, scan order), whether or not its node
// index could be allocated.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "failing_heap.h"
#include "snapshot_fixture.h"

namespace snapshot_test {
namespace {

// Node names that meet: equal ones, ones that differ in case, a blank, a
// full-width one, one whose first word equals another.
const std::vector<std::string> kNamePool = {"A",     "B",        "a",       "NODE1",
                                            "NODE2", "ABCDEFGH", "NODE1 X", "",
                                            "n3",    "N4",       "UNKNOWN", " LEAD"};

struct Generated {
    std::vector<std::string> nodeNames;      // as laid down
    std::vector<std::string> databaseNodes;  // as laid down
};

Generated generate(unsigned seed, std::size_t nodes, std::size_t databases,
                   std::size_t poolSize) {
    std::mt19937 random(seed);
    Generated g;
    while (g.nodeNames.size() < nodes) {
        const std::string &name = kNamePool[random() % poolSize];
        if (name != "UNKNOWN") {  // the name no node has
            g.nodeNames.push_back(name);
        }
    }
    for (std::size_t i = 0; i < databases; ++i) {
        g.databaseNodes.push_back(kNamePool[random() % poolSize]);
    }
    return g;
}

std::string alias(std::size_t i) {
    char text[32];
    std::snprintf(text, sizeof text, "D%06zu", i);
    return text;
}

std::string firstWord(const std::string &name) { return name.substr(0, name.find(' ')); }

// The plain walks: the list searched from the local-system entry for every
// database, each list appended at its end.
std::vector<std::string> expectedByWalk(const Generated &g) {
    std::vector<std::string> names{""};
    for (const std::string &n : g.nodeNames) {
        names.push_back(firstWord(n));
    }
    std::vector<std::vector<std::string>> lists(names.size());
    for (std::size_t i = 0; i < g.databaseNodes.size(); ++i) {
        for (std::size_t n = 0; n < names.size(); ++n) {
            if (names[n] == firstWord(g.databaseNodes[i])) {
                std::string a = alias(i), lower = "d" + a.substr(1);
                lists[n].push_back("db " + a + "|" + lower + "||");
                break;
            }
        }
    }
    std::vector<std::string> lines;
    for (std::size_t n = 0; n < names.size(); ++n) {
        lines.push_back(n == 0 ? kLocalLine : "node " + names[n] + "||host|svc");
        lines.insert(lines.end(), lists[n].begin(), lists[n].end());
    }
    return lines;
}

void script(const Generated &g) {
    std::vector<NodeDirectoryEntry> nodes;
    for (const std::string &n : g.nodeNames) {
        nodes.push_back(node(n));
    }
    std::vector<DatabaseDirectoryEntry> databases;
    for (std::size_t i = 0; i < g.databaseNodes.size(); ++i) {
        databases.push_back(database(alias(i), g.databaseNodes[i]));
    }
    scripted::setNodeEntries(std::move(nodes));
    scripted::setDatabaseEntries(std::move(databases));
}

struct Shape {
    std::size_t nodes, databases, poolSize;
};

TEST_F(SnapshotTest, GeneratedCatalogsMatchThePlainWalk) {
    const Shape shapes[] = {{0, 20, 12}, {5, 40, 12}, {60, 600, 12}, {300, 2000, 6}, {1, 500, 2}};
    unsigned seed = 7;
    for (const Shape &shape : shapes) {
        for (const bool indexAvailable : {true, false}) {
            SCOPED_TRACE(std::to_string(shape.nodes) + " nodes, " +
                         std::to_string(shape.databases) + " databases, index " +
                         (indexAvailable ? "available" : "not available"));
            scripted::reset();
            const Generated g = generate(seed++, shape.nodes, shape.databases, shape.poolSize);
            script(g);
            std::vector<std::string> lines;
            {
                failing_heap::Watch watch;
                if (!indexAvailable) {
                    // The records here are small; the index is the one large block.
                    watch.failLargerThan(256);
                }
                lines = describe(build().get());
                EXPECT_EQ(watch.failures(), indexAvailable ? 0u : 1u);
            }
            EXPECT_EQ(lines, expectedByWalk(g));
        }
    }
}

}  // namespace
}  // namespace snapshot_test
