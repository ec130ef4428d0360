// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// What the snapshot tests share: a scripted catalog, a snapshot that frees
// itself, and a readable form of a snapshot to compare.
#ifndef TARVOCAT_TESTS_SNAPSHOT_FIXTURE_H
#define TARVOCAT_TESTS_SNAPSHOT_FIXTURE_H

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "scripted_client.h"
#include "snapshot/catalog_snapshot.h"

namespace snapshot_test {

struct SnapshotDeleter {
    void operator()(tarvocat::CatalogSnapshot *snapshot) const {
        tarvocat::freeCatalogSnapshot(snapshot);
    }
};
using Snapshot = std::unique_ptr<tarvocat::CatalogSnapshot, SnapshotDeleter>;

Snapshot build();

// One line per record, in list order:
//   node NAME|comment|host|service
//   db ALIAS|name|comment|path       (under its node)
// An absent text reads <absent>.
std::vector<std::string> describe(const tarvocat::CatalogSnapshot *snapshot);

// The lines of the local-system entry.
inline const std::string kLocalLine = "node |Local system|localhost|";

NodeDirectoryEntry node(const std::string &name, const std::string &comment = "",
                        const std::string &host = "host", const std::string &service = "svc");
DatabaseDirectoryEntry database(const std::string &alias, const std::string &nodeName,
                                const std::string &comment = "", const std::string &path = "");

class SnapshotTest : public ::testing::Test {
protected:
    void SetUp() override { scripted::reset(); }
};

}  // namespace snapshot_test

#endif  // TARVOCAT_TESTS_SNAPSHOT_FIXTURE_H
