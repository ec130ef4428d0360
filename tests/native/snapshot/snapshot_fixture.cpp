// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

#include "snapshot_fixture.h"

namespace snapshot_test {
namespace {

// A null pointer must not reach std::string's constructor, which is undefined for null, so an
// absent text stays distinct from an empty one.
std::string text(const char *value) { return value ? value : "<absent>"; }

}  // namespace

// The raw pointer gets its owner at once, so a test that returns early at an ASSERT still frees
// it; a null result gives an empty Snapshot.
Snapshot build() { return Snapshot(tarvocat::buildCatalogSnapshot()); }

// The snapshot pointer is itself the first node of the list. A null snapshot gives no lines, so a
// failed build shows as a mismatch rather than a crash.
std::vector<std::string> describe(const tarvocat::CatalogSnapshot *snapshot) {
    std::vector<std::string> lines;
    for (const tarvocat::NodeInfo *n = snapshot; n != nullptr; n = n->next) {
        lines.push_back("node " + text(n->nodeName) + "|" + text(n->comment) + "|" +
                        text(n->hostName) + "|" + text(n->serviceName));
        for (const tarvocat::DatabaseInfo *d = n->databases; d != nullptr; d = d->next) {
            lines.push_back("db " + text(d->alias) + "|" + text(d->databaseName) + "|" +
                            text(d->comment) + "|" + text(d->path));
        }
    }
    return lines;
}

NodeDirectoryEntry node(const std::string &name, const std::string &comment,
                        const std::string &host, const std::string &service) {
    return scripted::nodeEntry(name, comment, host, service);
}

// The database name is the alias in lower case, so that a line shows both.
DatabaseDirectoryEntry database(const std::string &alias, const std::string &nodeName,
                                const std::string &comment, const std::string &path) {
    std::string name = alias;
    for (char &c : name) {
        // std::tolower is undefined for a negative char, hence the detour through unsigned char.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return scripted::databaseEntry(alias, name, path, nodeName, comment);
}

}  // namespace snapshot_test
