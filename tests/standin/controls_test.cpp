// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// The test controls: planned failures, message texts, reported counts, raw
// directories, the catalog folder and the counters.
#include <cstdlib>
#include <functional>

#include "support.h"

namespace standin_test {
namespace {

using Controls = CatalogTest;

// One call of each operation, with arguments that would succeed.
struct Call {
    // Serves both to plan the failure and to look up the name expected in the message.
    VemoControlOperation operation;
    // Takes the status area as a parameter so that the caller can keep each call's code and
    // message apart.
    std::function<int(ClientStatusArea *)> run;
};

// The returned lambdas run after this function has ended, so the records and output variables they
// use are static, while the scan handles are captured by value. The statics are shared by every
// list built. clientGetMessageText is not in the list, because reading a failure's message depends
// on it; it has a test of its own below.
std::vector<Call> oneCallOfEach(unsigned nodeScan, unsigned databaseScan) {
    static NodeRecords records = nodeRecords("NEW", "h", "s");
    static unsigned handle, count;
    static ClientContext context;
    static const NodeDirectoryEntry *node;
    static const DatabaseDirectoryEntry *database;
    return {
        {VEMO_OP_GET_CURRENT_CONTEXT,
         [](ClientStatusArea *s) { return clientGetCurrentContext(&context, nullptr, s); }},
        {VEMO_OP_BEGIN_CONTEXT,
         [](ClientStatusArea *s) { return clientBeginContext(&context, 0, nullptr, s); }},
        {VEMO_OP_END_CONTEXT,
         [](ClientStatusArea *s) { return clientEndContext(&context, 0, nullptr, s); }},
        {VEMO_OP_CATALOG_NODE,
         [](ClientStatusArea *s) {
             return clientCatalogNode(&records.node, &records.protocol, s);
         }},
        {VEMO_OP_UNCATALOG_NODE, [](ClientStatusArea *s) { return clientUncatalogNode("OLD", s); }},
        {VEMO_OP_CATALOG_DATABASE,
         [](ClientStatusArea *s) {
             return clientCatalogDatabase("DB", "NEWDB", '0', nullptr, nullptr, nullptr, 255,
                                          nullptr, s);
         }},
        {VEMO_OP_UNCATALOG_DATABASE,
         [](ClientStatusArea *s) { return clientUncatalogDatabase("OLDDB", s); }},
        {VEMO_OP_OPEN_NODE_SCAN,
         [](ClientStatusArea *s) { return clientOpenNodeScan(&handle, &count, s); }},
        {VEMO_OP_GET_NEXT_NODE,
         [nodeScan](ClientStatusArea *s) { return clientGetNextNode(nodeScan, &node, s); }},
        {VEMO_OP_CLOSE_NODE_SCAN,
         [nodeScan](ClientStatusArea *s) { return clientCloseNodeScan(nodeScan, s); }},
        {VEMO_OP_OPEN_DATABASE_SCAN,
         [](ClientStatusArea *s) { return clientOpenDatabaseScan(nullptr, &handle, &count, s); }},
        {VEMO_OP_GET_NEXT_DATABASE,
         [databaseScan](ClientStatusArea *s) {
             return clientGetNextDatabase(databaseScan, &database, s);
         }},
        {VEMO_OP_CLOSE_DATABASE_SCAN,
         [databaseScan](ClientStatusArea *s) { return clientCloseDatabaseScan(databaseScan, s); }},
    };
}

TEST_F(Controls, AnyOperationFailsWithTheChosenCodeOfEitherSign) {
    ASSERT_EQ(catalogNode("OLD").code(), 0);
    ASSERT_EQ(catalogDatabase("DB", "OLDDB").code(), 0);
    ClientStatusArea status{};
    unsigned nodeScan = 0, databaseScan = 0, count = 0;
    // Both scans are opened before any failure is planned, so the get-next and close calls have
    // real handles to work with.
    ASSERT_EQ(clientOpenNodeScan(&nodeScan, &count, &status), 0);
    ASSERT_EQ(clientOpenDatabaseScan(nullptr, &databaseScan, &count, &status), 0);

    for (int32_t chosen : {-30081, 1234}) {
        for (const Call &call : oneCallOfEach(nodeScan, databaseScan)) {
            const char *name = vemoControlOperationName(call.operation);
            SCOPED_TRACE(std::string(name) + " " + std::to_string(chosen));
            // The arguments after the operation are the code, the call number, whether to go on
            // failing from then on, and whether to return 0 and report the code only in the status
            // area. Call number 1 means the next call after this setting, not the first of the
            // test: the second round, with 1234, plans it again for operations already called in
            // the first.
            ASSERT_EQ(vemoControlFailOperation(call.operation, chosen, 1, 0, 0), 0);
            Outcome outcome;
            outcome.result = call.run(&outcome.status);
            EXPECT_EQ(outcome.result, chosen);
            EXPECT_EQ(outcome.code(), chosen);
            EXPECT_EQ(outcome.message(),
                      "[E-9001] " + std::string(name) + " failed with the error code " +
                          std::to_string(chosen) + ", as the test controls asked.");
        }
    }
    // The failures took the calls' places: nothing happened.
    EXPECT_EQ(nodeNames(), (std::vector<std::string>{"OLD"}));
    EXPECT_EQ(aliases(), (std::vector<std::string>{"OLDDB"}));
    // Only the fixture's context is live, so the failed begins created none and the failed ends
    // removed none.
    EXPECT_EQ(vemoControlLiveContexts(), 1u);
    // Closing succeeds now, which shows that the failed closes left both scans open.
    EXPECT_EQ(clientCloseNodeScan(nodeScan, &status), 0);
    EXPECT_EQ(clientCloseDatabaseScan(databaseScan, &status), 0);
}

TEST_F(Controls, TheMessageTextOperationFailsWithAnEmptyText) {
    // A name the client refuses supplies a status area with a real message to ask for.
    Outcome failure = catalogNode("9BAD");
    ASSERT_EQ(vemoControlFailOperation(VEMO_OP_GET_MESSAGE_TEXT, -5, 1, 0, 0), 0);
    // Filled beforehand, so that an empty result proves the call wrote to the buffer.
    char buffer[512] = "stale";
    ClientStatusArea copy = failure.status;
    EXPECT_EQ(clientGetMessageText(buffer, sizeof buffer, 512, vemo::kMessageFile, &copy), -5);
    EXPECT_STREQ(buffer, "");
    // The failure shows only in the return value. The status area is an input here and must keep
    // the original error, or its message could no longer be read.
    EXPECT_EQ(memcmp(&copy, &failure.status, sizeof copy), 0);
    // The planned failure was for one call, so the same message can be fetched afterwards.
    EXPECT_NE(failure.message(), "");
}

TEST_F(Controls, AFailureComesAtTheChosenCallOnceOrFromThenOn) {
    struct Case {
        uint32_t callNumber;
        bool fromThenOn;
        std::vector<bool> fails;  // calls 1..5
    };
    const std::vector<Case> cases{
        {1, false, {true, false, false, false, false}},
        {3, false, {false, false, true, false, false}},
        {2, true, {false, true, true, true, true}},
    };
    int round = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE("call " + std::to_string(c.callNumber) +
                     (c.fromThenOn ? " from then on" : " once"));
        // The call number counts from this setting. In the second case, number 3 hits the third
        // call of its own round although five calls were made in the round before.
        ASSERT_EQ(vemoControlFailOperation(VEMO_OP_CATALOG_NODE, -7, c.callNumber, c.fromThenOn, 0),
                  0);
        for (size_t i = 0; i < c.fails.size(); ++i) {
            // Round and index make each name new, such as R1C2 for the third call of the second
            // round. A repeated name would be refused as a duplicate and blur the result.
            Outcome outcome = catalogNode("R" + std::to_string(round) + "C" + std::to_string(i));
            EXPECT_EQ(outcome.code(), c.fails[i] ? -7 : 0) << "call " << i + 1;
        }
        // Needed after the last case, whose failure would otherwise go on and also hit the AFTER
        // call below.
        vemoControlClearFailure(VEMO_OP_CATALOG_NODE);
        ++round;
    }
    EXPECT_EQ(catalogNode("AFTER").code(), 0);
}

// Each change operation, landing at its chosen call and then reporting the
// chosen code: the change is in the directory all the same, once.
TEST_F(Controls, AChangeCanLandAndThenReportAFailure) {
    ASSERT_EQ(catalogNode("OLD").code(), 0);
    ASSERT_EQ(catalogDatabase("DB", "OLDDB").code(), 0);
    struct Case {
        VemoControlOperation operation;
        std::function<Outcome()> call;
        // The cases build on one another, so their order matters: NEW joins OLD, then OLD goes,
        // and the lists expected later start from that state.
        std::vector<std::string> nodes, aliases;  // the directories after the call
    };
    const std::vector<Case> cases{
        {VEMO_OP_CATALOG_NODE, [] { return catalogNode("NEW"); }, {"OLD", "NEW"}, {"OLDDB"}},
        {VEMO_OP_UNCATALOG_NODE, [] { return uncatalogNode("OLD"); }, {"NEW"}, {"OLDDB"}},
        {VEMO_OP_CATALOG_DATABASE,
         [] { return catalogDatabase("DB", "NEWDB"); },
         {"NEW"},
         {"OLDDB", "NEWDB"}},
        {VEMO_OP_UNCATALOG_DATABASE, [] { return uncatalogDatabase("OLDDB"); }, {"NEW"}, {"NEWDB"}},
    };
    for (const Case &c : cases) {
        const char *name = vemoControlOperationName(c.operation);
        SCOPED_TRACE(name);
        // Unlike vemoControlFailOperation, this lets the change be made and replaces only what is
        // reported. The last argument is again the call number, counted from 1.
        ASSERT_EQ(vemoControlLandThenFail(c.operation, -30081, 1), 0);
        Outcome outcome = c.call();
        EXPECT_EQ(outcome.result, -30081);
        EXPECT_EQ(outcome.code(), -30081);
        EXPECT_EQ(outcome.message(), "[E-9001] " + std::string(name) +
                                         " failed with the error code -30081, as the test"
                                         " controls asked.");
        // Read back through a scan, so the check rests on the directory itself and not on what the
        // call reported.
        EXPECT_EQ(nodeNames(), c.nodes);
        EXPECT_EQ(aliases(), c.aliases);
    }
    // Once: the next change goes through and reports success.
    EXPECT_EQ(catalogNode("LATER").code(), 0);
}

TEST_F(Controls, ALandingFailureComesAtItsCallAndYieldsToAChangeThatFails) {
    // Call 2 is the one that reports 7, yet SECOND is in the directory with the others.
    ASSERT_EQ(vemoControlLandThenFail(VEMO_OP_CATALOG_NODE, 7, 2), 0);
    EXPECT_EQ(catalogNode("FIRST").code(), 0);
    EXPECT_EQ(catalogNode("SECOND").code(), 7);
    EXPECT_EQ(catalogNode("THIRD").code(), 0);
    EXPECT_EQ(nodeNames(), (std::vector<std::string>{"FIRST", "SECOND", "THIRD"}));

    // A change refused on its own merits reports that, and uses the setting up.
    ASSERT_EQ(vemoControlLandThenFail(VEMO_OP_CATALOG_NODE, 7, 1), 0);
    // FIRST already exists, so nothing lands and the duplicate error is reported instead of 7. The
    // plan is spent by that call all the same, which is why FOURTH succeeds.
    EXPECT_EQ(catalogNode("FIRST").code(), codeOf(Error::kDuplicateNode));
    EXPECT_EQ(catalogNode("FOURTH").code(), 0);

    // It replaces a failure planned for the operation, and a later one replaces it.
    ASSERT_EQ(vemoControlFailOperation(VEMO_OP_UNCATALOG_NODE, -5, 1, 1, 0), 0);
    // The plan being replaced would have failed every call with -5. FOURTH reports -6 and THIRD
    // then succeeds, so nothing of the earlier plan is left.
    ASSERT_EQ(vemoControlLandThenFail(VEMO_OP_UNCATALOG_NODE, -6, 1), 0);
    EXPECT_EQ(uncatalogNode("FOURTH").code(), -6);
    EXPECT_EQ(uncatalogNode("THIRD").code(), 0);
    ASSERT_EQ(vemoControlLandThenFail(VEMO_OP_UNCATALOG_NODE, -6, 1), 0);
    ASSERT_EQ(vemoControlFailOperation(VEMO_OP_UNCATALOG_NODE, -5, 1, 0, 0), 0);
    // The plain failure set last wins. It stands in for the call, so SECOND stays in the
    // directory, whereas FOURTH was removed although its call reported -6.
    EXPECT_EQ(uncatalogNode("SECOND").code(), -5);
    EXPECT_EQ(nodeNames(), (std::vector<std::string>{"FIRST", "SECOND"}));

    // Only the four catalog and uncatalog operations can land. A scan open and the message call
    // are refused, and so are numbers just outside the range on either side.
    for (int notAChange : {static_cast<int>(VEMO_OP_OPEN_NODE_SCAN),
                           static_cast<int>(VEMO_OP_GET_MESSAGE_TEXT), -1,
                           static_cast<int>(VEMO_OP_COUNT)}) {
        EXPECT_EQ(vemoControlLandThenFail(notAChange, -1, 1), VEMO_CONTROL_BAD_ARGUMENT);
    }
    // Code 0 would look like success, and call numbers start at 1, so a zero in either place is
    // refused.
    EXPECT_EQ(vemoControlLandThenFail(VEMO_OP_CATALOG_NODE, 0, 1), VEMO_CONTROL_BAD_ARGUMENT);
    EXPECT_EQ(vemoControlLandThenFail(VEMO_OP_CATALOG_NODE, -1, 0), VEMO_CONTROL_BAD_ARGUMENT);
}

TEST_F(Controls, GetNextCanFailWithAZeroResult) {
    ASSERT_EQ(catalogNode("A").code(), 0);
    ASSERT_EQ(catalogNode("B").code(), 0);
    // The final 1 makes the second get-next return 0 while the status area holds -99. A caller
    // that looks only at the result would miss this failure.
    ASSERT_EQ(vemoControlFailOperation(VEMO_OP_GET_NEXT_NODE, -99, 2, 0, 1), 0);
    ClientStatusArea status{};
    unsigned handle = 0, count = 0;
    ASSERT_EQ(clientOpenNodeScan(&handle, &count, &status), 0);
    const NodeDirectoryEntry *entry = nullptr;
    EXPECT_EQ(clientGetNextNode(handle, &entry, &status), 0);
    EXPECT_EQ(vemo::statusErrorCode(status), 0);
    EXPECT_EQ(clientGetNextNode(handle, &entry, &status), 0);
    EXPECT_EQ(vemo::statusErrorCode(status), -99);
    // The failing call clears the pointer, so the entry from the call before cannot be taken for a
    // new one.
    EXPECT_EQ(entry, nullptr);
    // The failure stood in for a call: the scan goes on where it was.
    EXPECT_EQ(clientGetNextNode(handle, &entry, &status), 0);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(token(entry->bytes, vemo::node_entry::kNodeName), "B");
    EXPECT_EQ(clientCloseNodeScan(handle, &status), 0);

    // No database is cataloged here, so the 5 comes from the plan and not from anything the scan
    // found.
    ASSERT_EQ(vemoControlFailOperation(VEMO_OP_GET_NEXT_DATABASE, 5, 1, 0, 1), 0);
    ClientStatusArea dbStatus{};
    ASSERT_EQ(clientOpenDatabaseScan(nullptr, &handle, &count, &dbStatus), 0);
    const DatabaseDirectoryEntry *database = nullptr;
    EXPECT_EQ(clientGetNextDatabase(handle, &database, &dbStatus), 0);
    EXPECT_EQ(vemo::statusErrorCode(dbStatus), 5);
    EXPECT_EQ(clientCloseDatabaseScan(handle, &dbStatus), 0);
}

TEST_F(Controls, BadFailureSettingsAreRefused) {
    // A zero result combined with an error code is refused for a catalog operation; the get-next
    // operations accept it.
    EXPECT_EQ(vemoControlFailOperation(VEMO_OP_CATALOG_NODE, -1, 1, 0, 1),
              VEMO_CONTROL_BAD_ARGUMENT);
    EXPECT_EQ(vemoControlFailOperation(VEMO_OP_CATALOG_NODE, 0, 1, 0, 0),
              VEMO_CONTROL_BAD_ARGUMENT);
    EXPECT_EQ(vemoControlFailOperation(VEMO_OP_CATALOG_NODE, -1, 0, 0, 0),
              VEMO_CONTROL_BAD_ARGUMENT);
    // VEMO_OP_COUNT is one past the last operation, so this and the -1 below test both ends of the
    // range.
    EXPECT_EQ(vemoControlFailOperation(VEMO_OP_COUNT, -1, 1, 0, 0), VEMO_CONTROL_BAD_ARGUMENT);
    EXPECT_EQ(vemoControlFailOperation(-1, -1, 1, 0, 0), VEMO_CONTROL_BAD_ARGUMENT);
    EXPECT_EQ(vemoControlOperationByName("clientGetNextNode"), VEMO_OP_GET_NEXT_NODE);
    // An unknown or null name gives -1, a number vemoControlFailOperation refuses, so a misspelt
    // name cannot plan a failure for some other operation.
    EXPECT_EQ(vemoControlOperationByName("clientNothing"), -1);
    EXPECT_EQ(vemoControlOperationByName(nullptr), -1);
    // None of the refused settings left a failure behind.
    EXPECT_EQ(catalogNode("FINE").code(), 0);
}

TEST_F(Controls, TheMessageComesInTheChosenLength) {
    // The one failure serves the whole test: its text is fetched anew at each message() call, so a
    // changed setting also shows on an error that happened earlier.
    Outcome failure = catalogNode("9BAD");
    std::string natural = failure.message();
    // 511 characters and the closing NUL fill a 512-byte buffer. This is the longest length
    // accepted; 512 is refused further down.
    ASSERT_EQ(vemoControlSetMessageLength(511), 0);
    std::string longest = failure.message();
    ASSERT_EQ(longest.size(), 511u);
    EXPECT_EQ(longest.substr(0, natural.size()), natural);
    for (size_t p = natural.size(); p < longest.size(); ++p) {
        // Padding starts where the natural text ends, and each added character is the last digit
        // of its position: position 123 holds '3'. A shifted or cut text therefore shows up at
        // once.
        ASSERT_EQ(longest[p], static_cast<char>('0' + p % 10)) << "position " << p;
    }
    ASSERT_EQ(vemoControlSetMessageLength(10), 0);
    EXPECT_EQ(failure.message(), natural.substr(0, 10));
    ASSERT_EQ(vemoControlSetMessageLength(0), 0);
    EXPECT_EQ(failure.message(), "");

    // Includes bytes outside ASCII and a control character, which must arrive unchanged.
    const std::string bytes = "caf\xC3\xA9 \xFF\x01 text";
    ASSERT_EQ(vemoControlSetMessageText(bytes.data(), bytes.size()), 0);
    // -1 gives the text its own length again. The 0 set above would otherwise still hold and leave
    // the message empty.
    ASSERT_EQ(vemoControlSetMessageLength(-1), 0);
    EXPECT_EQ(failure.message(), bytes);
    // The text has 13 bytes, so a length of 15 adds the digits for positions 13 and 14, and the
    // message ends in "34".
    ASSERT_EQ(vemoControlSetMessageLength(static_cast<int>(bytes.size()) + 2), 0);
    EXPECT_EQ(failure.message(),
              bytes + std::to_string(bytes.size() % 10) + std::to_string((bytes.size() + 1) % 10));
    // A null text brings back the client's own wording. Text and length are separate settings, so
    // the length is put back too.
    ASSERT_EQ(vemoControlSetMessageText(nullptr, 0), 0);
    ASSERT_EQ(vemoControlSetMessageLength(-1), 0);
    EXPECT_EQ(failure.message(), natural);

    EXPECT_EQ(vemoControlSetMessageLength(512), VEMO_CONTROL_BAD_ARGUMENT);
    EXPECT_EQ(vemoControlSetMessageLength(-2), VEMO_CONTROL_BAD_ARGUMENT);
    // A NUL inside the text is refused, as is a text of 512 bytes, one more than the longest
    // length allowed.
    EXPECT_EQ(vemoControlSetMessageText("a\0b", 3), VEMO_CONTROL_BAD_ARGUMENT);
    EXPECT_EQ(vemoControlSetMessageText(std::string(512, 'm').c_str(), 512),
              VEMO_CONTROL_BAD_ARGUMENT);
}

TEST_F(Controls, AnOpenCanReportACountThatDisagrees) {
    ASSERT_EQ(catalogNode("ONLY").code(), 0);
    // Overrides only the count that the open reports; the entries stay as they are.
    ASSERT_EQ(vemoControlSetReportedCount(VEMO_DIRECTORY_NODE, 1000), 0);
    ASSERT_EQ(vemoControlSetReportedCount(VEMO_DIRECTORY_DATABASE, 0), 0);
    // Cataloged after the count was set to 0. The open still reports 0 although get-next delivers
    // an entry, so a reader must not take the count as the end of the scan.
    ASSERT_EQ(catalogDatabase("DB", "ONE").code(), 0);
    ClientStatusArea status{};
    unsigned handle = 0, count = 0;
    ASSERT_EQ(clientOpenNodeScan(&handle, &count, &status), 0);
    EXPECT_EQ(count, 1000u);
    EXPECT_EQ(clientCloseNodeScan(handle, &status), 0);
    ASSERT_EQ(clientOpenDatabaseScan(nullptr, &handle, &count, &status), 0);
    EXPECT_EQ(count, 0u);
    const DatabaseDirectoryEntry *entry = nullptr;
    EXPECT_EQ(clientGetNextDatabase(handle, &entry, &status), 0);
    EXPECT_EQ(clientCloseDatabaseScan(handle, &status), 0);
    // -1 goes back to reporting the real number of entries.
    ASSERT_EQ(vemoControlSetReportedCount(VEMO_DIRECTORY_NODE, -1), 0);
    EXPECT_EQ(nodeNames().size(), 1u);  // the helper checks the count again
    EXPECT_EQ(vemoControlSetReportedCount(2, 1), VEMO_CONTROL_BAD_ARGUMENT);
}

// Entries no catalog call could make, laid down and scanned byte for byte.
NodeDirectoryEntry oddNode(unsigned char seed) {
    NodeDirectoryEntry entry;
    // Each byte is seed + 7i, cut to eight bits. With seed 0x80, byte 18 is 254 and byte 19 wraps
    // round to 5. Neighbouring bytes differ, so an entry copied with a shift would not compare
    // equal.
    for (size_t i = 0; i < sizeof entry.bytes; ++i)
        entry.bytes[i] = static_cast<unsigned char>(seed + i * 7);
    return entry;
}

TEST_F(Controls, RawEntriesArriveByteForByte) {
    std::vector<NodeDirectoryEntry> nodes{oddNode(0), oddNode(0x80), NodeDirectoryEntry{}};
    // Blanks inside a field, a field beginning with a blank, one beginning
    // with a NUL, a field filled to its width, bytes outside 7-bit ASCII.
    memcpy(nodes[2].bytes + vemo::node_entry::kNodeName.offset, "AB CDEFG", 8);
    memcpy(nodes[2].bytes + vemo::node_entry::kComment.offset, " leading blank", 14);
    nodes[2].bytes[vemo::node_entry::kHostName.offset] = 0;
    memset(nodes[2].bytes + vemo::node_entry::kServiceName.offset, '\xE9', 14);
    std::vector<DatabaseDirectoryEntry> databases(2);
    // One entry is all blanks and the other all 0xFF, so neither has a NUL to end any field.
    memset(databases[0].bytes, ' ', sizeof databases[0].bytes);
    memset(databases[1].bytes, 0xFF, sizeof databases[1].bytes);

    // Passes the address of the first entry and a count: the entries are read as one unbroken run
    // of bytes, which the vector's storage provides.
    ASSERT_EQ(vemoControlLayDownEntries(VEMO_DIRECTORY_NODE, nodes[0].bytes, nodes.size()), 0);
    ASSERT_EQ(
        vemoControlLayDownEntries(VEMO_DIRECTORY_DATABASE, databases[0].bytes, databases.size()),
        0);

    std::vector<NodeDirectoryEntry> scannedNodes = scanNodes();
    // Must stop the test on a mismatch, because the loop indexes both vectors by the same i.
    ASSERT_EQ(scannedNodes.size(), nodes.size());
    for (size_t i = 0; i < nodes.size(); ++i) {
        // Compared as raw memory, since a string comparison would stop at the first NUL.
        EXPECT_EQ(memcmp(scannedNodes[i].bytes, nodes[i].bytes, sizeof nodes[i].bytes), 0) << i;
    }
    std::vector<DatabaseDirectoryEntry> scannedDatabases = scanDatabases();
    ASSERT_EQ(scannedDatabases.size(), databases.size());
    for (size_t i = 0; i < databases.size(); ++i) {
        EXPECT_EQ(memcmp(scannedDatabases[i].bytes, databases[i].bytes, sizeof databases[i].bytes),
                  0)
            << i;
    }
    // A normal change keeps the raw entries as they are.
    ASSERT_EQ(catalogNode("PLAIN").code(), 0);
    // Cataloging PLAIN changes the same directory, so entry 1 must come through that change
    // without being tidied up.
    EXPECT_EQ(memcmp(scanNodes()[1].bytes, nodes[1].bytes, sizeof nodes[1].bytes), 0);

    // Laying down no entries empties the directory. A null pointer is accepted only with a count
    // of 0.
    ASSERT_EQ(vemoControlLayDownEntries(VEMO_DIRECTORY_NODE, nullptr, 0), 0);
    EXPECT_TRUE(scanNodes().empty());
    EXPECT_EQ(vemoControlLayDownEntries(VEMO_DIRECTORY_NODE, nullptr, 1),
              VEMO_CONTROL_BAD_ARGUMENT);
    EXPECT_EQ(vemoControlLayDownEntries(7, nodes[0].bytes, 1), VEMO_CONTROL_BAD_ARGUMENT);
}

TEST_F(Controls, TheCatalogFolderComesFromTheControlTheEnvironmentOrHome) {
    char buffer[4096];
    // The return value is the full length of the path without its NUL, whatever the size of the
    // buffer.
    ASSERT_EQ(vemoControlCatalogFolder(buffer, sizeof buffer), folder_.size());
    EXPECT_EQ(std::string(buffer), folder_);
    // With room for 4 bytes, three characters and a NUL arrive while the full length is still
    // returned, so a caller can detect the cut.
    EXPECT_EQ(vemoControlCatalogFolder(buffer, 4), folder_.size());
    EXPECT_EQ(std::string(buffer), folder_.substr(0, 3));

    // The environment belongs to the whole process, so both variables are saved and put back for
    // the tests that follow. The values are copied into strings because setenv can invalidate the
    // pointers getenv returned.
    const char *savedVariable = getenv("VEMO_CATALOG_DIR");
    std::string saved = savedVariable ? savedVariable : "";
    const char *savedHomeVariable = getenv("HOME");
    std::string savedHome = savedHomeVariable ? savedHomeVariable : "";
    // The folder set through the control comes first, so it has to be withdrawn before the
    // environment counts.
    vemoControlSetCatalogFolder(nullptr);
    setenv("VEMO_CATALOG_DIR", "/from/the/environment/", 1);
    vemoControlCatalogFolder(buffer, sizeof buffer);
    // The slash at the end of the variable's value is dropped.
    EXPECT_STREQ(buffer, "/from/the/environment");
    // With neither the control nor this variable set, the folder is derived from HOME.
    unsetenv("VEMO_CATALOG_DIR");
    setenv("HOME", "/home/someone", 1);
    vemoControlCatalogFolder(buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "/home/someone/.vemo/catalog");

    setenv("HOME", savedHome.c_str(), 1);
    if (savedVariable) setenv("VEMO_CATALOG_DIR", saved.c_str(), 1);
    // Points the client back at the test's own folder, away from the made-up paths above.
    vemoControlSetCatalogFolder(folder_.c_str());
}

TEST_F(Controls, CallsAreCountedUntilAReset) {
    catalogNode("ONE");
    catalogNode("TWO");
    uncatalogNode("ONE");
    EXPECT_EQ(vemoControlCallCount(VEMO_OP_CATALOG_NODE), 2u);
    EXPECT_EQ(vemoControlCallCount(VEMO_OP_UNCATALOG_NODE), 1u);
    EXPECT_EQ(vemoControlCallCount(VEMO_OP_GET_NEXT_DATABASE), 0u);
    // A number that is no operation counts as 0 calls and is not reported as an error.
    EXPECT_EQ(vemoControlCallCount(VEMO_OP_COUNT), 0u);
    vemoControlReset();
    EXPECT_EQ(vemoControlCallCount(VEMO_OP_CATALOG_NODE), 0u);
    // Chosen again after the reset, so that whatever still runs for this test works in its own
    // folder.
    vemoControlSetCatalogFolder(folder_.c_str());
}

}  // namespace
}  // namespace standin_test
