// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// Contexts: one current context per thread; directory and scan operations
// need one.
#include <thread>

#include "support.h"

namespace standin_test {
namespace {

using Contexts = CatalogTest;

// Reports the current context of whichever thread calls it. Having none is a success with a null
// context, so callers compare the value and leave the result check to this helper. A failed call
// is recorded without stopping the test.
ClientContext currentContext() {
    ClientContext context = nullptr;
    ClientStatusArea status{};
    EXPECT_EQ(clientGetCurrentContext(&context, nullptr, &status), 0);
    return context;
}

TEST_F(Contexts, BeginMakesTheCurrentOneAndEndClearsIt) {
    EXPECT_EQ(currentContext(), context_);
    EXPECT_EQ(vemoControlLiveContexts(), 1u);
    ClientStatusArea status{};
    ASSERT_EQ(clientEndContext(&context_, 0, nullptr, &status), 0);
    EXPECT_EQ(currentContext(), nullptr);
    EXPECT_EQ(vemoControlLiveContexts(), 0u);

    // A second end of the same context is refused with an error of its own instead of passing
    // quietly.
    Outcome again;
    again.result = clientEndContext(&context_, 0, nullptr, &again.status);
    EXPECT_EQ(again.code(), codeOf(Error::kUnknownContext));
    EXPECT_NE(again.message().find("already been ended"), std::string::npos);
    // context_ outlives the test body, so it must not go on naming an ended context.
    context_ = nullptr;
}

TEST_F(Contexts, EveryDirectoryAndScanOperationNeedsACurrentContext) {
    ClientStatusArea status{};
    ASSERT_EQ(clientEndContext(&context_, 0, nullptr, &status), 0);
    context_ = nullptr;
    NodeRecords records = nodeRecords("N", "h", "s");
    unsigned handle = 0, count = 0;
    const NodeDirectoryEntry *node = nullptr;
    const DatabaseDirectoryEntry *database = nullptr;
    // The calls run while the list is built, in the order written. Neither the names nor handle 1
    // exist, so getting kNoContext from each also shows that the context is checked before the
    // arguments are looked up.
    const std::vector<std::pair<const char *, int>> calls{
        {"clientCatalogNode", clientCatalogNode(&records.node, &records.protocol, &status)},
        {"clientUncatalogNode", clientUncatalogNode("N", &status)},
        {"clientCatalogDatabase",
         clientCatalogDatabase("D", "A", '0', nullptr, nullptr, nullptr, 255, nullptr, &status)},
        {"clientUncatalogDatabase", clientUncatalogDatabase("A", &status)},
        {"clientOpenNodeScan", clientOpenNodeScan(&handle, &count, &status)},
        {"clientGetNextNode", clientGetNextNode(1, &node, &status)},
        {"clientCloseNodeScan", clientCloseNodeScan(1, &status)},
        {"clientOpenDatabaseScan", clientOpenDatabaseScan(nullptr, &handle, &count, &status)},
        {"clientGetNextDatabase", clientGetNextDatabase(1, &database, &status)},
        {"clientCloseDatabaseScan", clientCloseDatabaseScan(1, &status)},
    };
    for (const auto &[name, result] : calls) {
        EXPECT_EQ(result, codeOf(Error::kNoContext)) << name;
    }
    // The calls share one status area, so this reads the message left by the last of them,
    // clientCloseDatabaseScan.
    EXPECT_NE(messageOf(status).find("no current context"), std::string::npos);
}

TEST_F(Contexts, EachThreadHasItsOwn) {
    // Starts as a non-null context, so the null check after the join passes only if the thread
    // really stored its own answer.
    ClientContext seen = context_;
    std::thread other([&seen] {
        seen = currentContext();
        ClientContext mine = nullptr;
        ClientStatusArea status{};
        clientBeginContext(&mine, 0, nullptr, &status);
        EXPECT_EQ(currentContext(), mine);
        clientEndContext(&mine, 0, nullptr, &status);
    });
    other.join();
    EXPECT_EQ(seen, nullptr);
    EXPECT_EQ(currentContext(), context_);
}

TEST_F(Contexts, AContextEndedElsewhereIsNoLongerCurrent) {
    ClientContext mine = context_;
    // The thread ends its own copy of the handle, hence mutable. context_ keeps its old value, and
    // only the client knows that the context is gone.
    std::thread other([mine]() mutable {
        ClientStatusArea status{};
        EXPECT_EQ(clientEndContext(&mine, 0, nullptr, &status), 0);
    });
    other.join();
    EXPECT_EQ(currentContext(), nullptr);
    EXPECT_EQ(catalogNode("N").code(), codeOf(Error::kNoContext));
    context_ = nullptr;
}

TEST_F(Contexts, BadArgumentsAreRefused) {
    ClientStatusArea status{};
    ClientContext context = nullptr;
    EXPECT_EQ(clientGetCurrentContext(nullptr, nullptr, &status), codeOf(Error::kBadArgument));
    EXPECT_EQ(clientBeginContext(&context, 1, nullptr, &status), codeOf(Error::kBadArgument));
    int reserved = 0;
    EXPECT_EQ(clientBeginContext(&context, 0, &reserved, &status), codeOf(Error::kBadArgument));
    EXPECT_EQ(clientEndContext(nullptr, 0, nullptr, &status), codeOf(Error::kBadArgument));
    EXPECT_EQ(clientBeginContext(&context, 0, nullptr, nullptr), codeOf(Error::kBadArgument));
    EXPECT_EQ(context, nullptr);
    // The one live context is the fixture's: the refused begins left none behind, and the refused
    // end took none away.
    EXPECT_EQ(vemoControlLiveContexts(), 1u);
}

}  // namespace
}  // namespace standin_test
