// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// The frame of getCatalog: attach, build, export or raise 128, free,
// detach; and which exception the caller receives.
#include "bridge_fixture.h"

namespace bridge_test {
namespace {

using ::testing::ElementsAre;
using scripted::Op;

// Each test starts with one node and one database that names this node. The base constructor
// resets the client before this one fills it; startOver empties it again, so a test that starts
// over must call scriptCatalog itself.
class CatalogFrame : public BridgeTest {
protected:
    CatalogFrame() { scriptCatalog(); }

    static void scriptCatalog() {
        scripted::setNodeEntries({scripted::nodeEntry("NODE1", "remote", "db.example.org", "41000")});
        scripted::setDatabaseEntries({scripted::databaseEntry("S1", "SALES", "", "NODE1", "")});
    }

    // The result belongs to the current fake environment, which startOver replaces, so look at it
    // before starting over.
    jobject getCatalog() {
        return Java_com_orlix_tavrik_hostconnection_UtilityCollection_getCatalog(jni().env(),
                                                                                  nullptr);
    }

    // Both scans closed, as they must be on every path.
    void expectScansClosed() {
        EXPECT_EQ(scripted::openNodeScans(), 0);
        EXPECT_EQ(scripted::openDatabaseScans(), 0);
    }
};

TEST_F(CatalogFrame, ReadsTheCatalogWithinTheContextItBegan) {
    jobject catalog = getCatalog();
    expectNothingPending();
    expectCleanCall();
    expectScansClosed();
    ASSERT_NE(catalog, nullptr);
    const fakejni::Object *list = jni().object(catalog);
    ASSERT_EQ(list->elements.size(), 2u);
    EXPECT_EQ(fakejni::dump(list->elements[1]->get("NODE NAME")), "\"NODE1\"");
    const std::vector<Op> ops = scripted::ops();
    // With no context on the thread, the call asks for one, begins its own and only then opens the
    // node scan; ending that context is its last client call.
    EXPECT_EQ(ops.front(), Op::GetCurrentContext);
    EXPECT_EQ(ops[1], Op::BeginContext);
    EXPECT_EQ(ops[2], Op::OpenNodeScan);
    EXPECT_EQ(ops.back(), Op::EndContext);
    for (const scripted::Call &c : scripted::calls()) {
        // These three calls surround the work in the context. All others must have run in the very
        // context that was current when EndContext was entered.
        if (c.op != Op::GetCurrentContext && c.op != Op::BeginContext && c.op != Op::EndContext) {
            EXPECT_EQ(c.currentContext, scripted::first(Op::EndContext).contextOnEntry);
        }
    }
}

TEST_F(CatalogFrame, KeepsAContextTheThreadHas) {
    scripted::setCurrentContext(scripted::foreignContext());
    EXPECT_NE(getCatalog(), nullptr);
    expectCleanCall();
    // No begin and no end: the call works in the context it found and leaves it current.
    EXPECT_EQ(scripted::count(Op::BeginContext), 0u);
    EXPECT_EQ(scripted::count(Op::EndContext), 0u);
    EXPECT_EQ(scripted::currentContext(), scripted::foreignContext());
}

TEST_F(CatalogFrame, ANodeScanThatDoesNotOpenRaises128WithoutMessage) {
    scripted::failAlways(Op::OpenNodeScan, {-1, -1});
    EXPECT_EQ(getCatalog(), nullptr);
    expectHostConnectionException(128, std::nullopt);
    expectCleanCall();
    // The failure stops the call before the database scan, and no client message is fetched, which
    // fits an exception made without one.
    EXPECT_EQ(scripted::count(Op::OpenDatabaseScan), 0u);
    EXPECT_EQ(scripted::count(Op::GetMessageText), 0u);
    // The context had already been begun, so the error path has to end it too.
    EXPECT_EQ(scripted::contextsLive(), 0u);
}

TEST_F(CatalogFrame, AFailedAttachReadsNoDirectory) {
    scripted::failAlways(Op::GetCurrentContext, {-1, -1});
    EXPECT_EQ(getCatalog(), nullptr);
    expectHostConnectionException(133, "Wasn't able to query thread context");
    // The query is the sole client call: nothing was begun, so nothing may be ended.
    EXPECT_THAT(scripted::ops(), ElementsAre(Op::GetCurrentContext));
    expectCleanCall();
}

TEST_F(CatalogFrame, AFailedEndRaises133OverTheListButNotOver128) {
    scripted::failAlways(Op::EndContext, {-1, -1});
    // The list is still returned although an exception is pending, so a non-null result does not
    // mean success.
    EXPECT_NE(getCatalog(), nullptr);
    expectHostConnectionException(133, "Wasn't able to release thread context");
    expectCleanCall();

    startOver();
    scriptCatalog();
    scripted::failAlways(Op::EndContext, {-1, -1});
    scripted::failAlways(Op::OpenNodeScan, {-1, -1});
    EXPECT_EQ(getCatalog(), nullptr);
    // When both the scan and the end fail, the earlier 128 stays pending and the 133 is not raised
    // over it.
    expectHostConnectionException(128, std::nullopt);
    EXPECT_EQ(scripted::count(Op::EndContext), 1u);
    expectCleanCall();
}

// A null result always comes with an exception pending; the scans are closed
// and the context ended whatever failed.
TEST_F(CatalogFrame, EachJniCallFailingInTurn) {
    // A run without failures, made only to learn how many JNI calls can fail; the loop then fails
    // call 1, call 2 and so on up to that number.
    getCatalog();
    const std::size_t failable = jni().failableCalls();
    // Without a lower bound, a count of zero would let the loop pass without testing anything.
    ASSERT_GT(failable, 10u);
    for (std::size_t k = 1; k <= failable; ++k) {
        SCOPED_TRACE("JNI call " + std::to_string(k) + " fails");
        startOver();
        scriptCatalog();
        // Must come after startOver, since the setting belongs to the new environment and would be
        // lost with the old one.
        jni().failAt(k);
        EXPECT_EQ(getCatalog(), nullptr);
        EXPECT_NE(jni().pending(), nullptr);
        expectCleanCall();
        expectScansClosed();
        EXPECT_EQ(scripted::contextsLive(), 0u);
    }
}

TEST_F(CatalogFrame, EachClientCallFailingInTurn) {
    getCatalog();
    // Counted in a run without failures, so n = 1 fails GetCurrentContext and the last n fails
    // EndContext.
    const std::size_t clientCalls = scripted::calls().size();
    for (std::size_t n = 1; n <= clientCalls; ++n) {
        SCOPED_TRACE("client call " + std::to_string(n) + " fails");
        startOver();
        scriptCatalog();
        scripted::failCallNumber(n, {-1, -1});
        const jobject catalog = getCatalog();
        // Unlike a failed JNI call, a failed client call may still give a list, as a failed
        // EndContext does, so an exception is demanded only for null. That same case can leave the
        // context live, so live contexts are not checked here.
        if (catalog == nullptr) {
            EXPECT_NE(jni().pending(), nullptr);
        }
        expectCleanCall();
        expectScansClosed();
    }
}

}  // namespace
}  // namespace bridge_test
