// The snapshot built from a scripted client: what it holds, in which order,
// how each field is read, and what the scans do when the client fails.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "failing_heap.h"
#include "snapshot_fixture.h"

namespace snapshot_test {
namespace {

using scripted::Op;
using tarvocat::DatabaseInfo;
using tarvocat::NodeInfo;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// --- The tree --------------------------------------------------------------

TEST_F(SnapshotTest, AnEmptyNodeDirectoryGivesTheLocalSystemWithItsDatabases) {
    // No node entries are scripted, so only the local-system entry can take databases. Its name is
    // empty, and the eight blanks of L2 also read as an empty first word, so both databases land
    // there.
    scripted::setDatabaseEntries({database("L1", ""), database("L2", "        ")});
    const Snapshot snapshot = build();
    ASSERT_TRUE(snapshot);
    EXPECT_THAT(describe(snapshot.get()),
                ElementsAre(kLocalLine, "db L1|l1||", "db L2|l2||"));
}

// Names are matched by exact case, and a repeated name leaves its later nodes empty: ONA1 and ONA2
// both go to the first "A", while "second A" is listed without databases. The script mixes the
// databases of different nodes, so the expected lines show that they are grouped by node while
// keeping their scan order within it.
TEST_F(SnapshotTest, DatabasesJoinTheFirstNodeOfTheirNameInScanOrder) {
    scripted::setNodeEntries({node("A"), node("B"), node("A", "second A"), node("b")});
    scripted::setDatabaseEntries({
        database("ONB1", "B"),
        database("ONA1", "A"),
        database("LOWERA", "a"),    // no node "a": dropped
        database("ONA2", "A"),
        database("NOWHERE", "ZZ"),  // no such node: dropped
        database("LOCAL1", ""),
        database("ONB2", "B"),
        database("ONLOWB", "b"),
    });
    const Snapshot snapshot = build();
    ASSERT_TRUE(snapshot);
    EXPECT_THAT(describe(snapshot.get()), ElementsAre(kLocalLine, "db LOCAL1|local1||",
                                                      "node A||host|svc",
                                                      "db ONA1|ona1||", "db ONA2|ona2||",
                                                      "node B||host|svc",
                                                      "db ONB1|onb1||", "db ONB2|onb2||",
                                                      "node A|second A|host|svc",
                                                      "node b||host|svc", "db ONLOWB|onlowb||"));
}

TEST_F(SnapshotTest, AttachingAgainAppendsBehindTheDatabasesAlreadyThere) {
    scripted::setNodeEntries({node("A")});
    scripted::setDatabaseEntries({database("A1", "A"), database("A2", "A")});
    const Snapshot snapshot = build();
    // build() has already attached the databases once. This call scans the same script again, and
    // the expected list shows A1 and A2 twice: nothing is replaced or merged, and the new records
    // go behind the last one present.
    tarvocat::attachDatabases(snapshot.get());
    EXPECT_THAT(describe(snapshot.get()),
                ElementsAre(kLocalLine, "node A||host|svc", "db A1|a1||", "db A2|a2||",
                            "db A1|a1||", "db A2|a2||"));
}

TEST_F(SnapshotTest, FreeingNothingTouchesNeitherTheHeapNorTheClient) {
    // The watch must be alive before the call, since it counts just the nothrow allocations made
    // during its own lifetime.
    const failing_heap::Watch heap;
    tarvocat::freeCatalogSnapshot(nullptr);
    EXPECT_EQ(heap.allocations(), 0u);
    EXPECT_EQ(heap.held(), 0u);
    EXPECT_THAT(scripted::calls(), ::testing::IsEmpty());
}

// --- Reading the fields ----------------------------------------------------

// A field laid down byte for byte in an entry whose bytes outside the fields
// are 'X', so that a read running past a field shows.
struct FieldCase {
    const char *what;
    vemo::Field field;
    // May contain NULs, so a case with one builds its string with an explicit length; from a plain
    // literal it would end at the first NUL.
    std::string bytes;  // exactly the field's width
    std::string stored;
    char *NodeInfo::*nodeMember = nullptr;
    char *DatabaseInfo::*databaseMember = nullptr;
};

// Resizing also cuts: a text longer than width loses its tail instead of failing the width check
// in layDown.
std::string padded(std::string text, std::size_t width, char pad = ' ') {
    text.resize(width, pad);
    return text;
}

// N is deduced from the braced list at the call. A byte is in a field when offset <= i < offset +
// width, so the byte directly behind a full field becomes 'X' unless another field starts there.
// Bytes inside the listed fields keep what the entry already held.
template <typename Entry, std::size_t N>
void fillOutsideFields(Entry &entry, const vemo::Field (&fields)[N]) {
    for (std::size_t i = 0; i < sizeof entry.bytes; ++i) {
        const bool inField = std::any_of(std::begin(fields), std::end(fields), [&](auto f) {
            return i >= f.offset && i < f.offset + f.width;
        });
        if (!inField) {
            entry.bytes[i] = 'X';
        }
    }
}

// The width check comes before the copy because a longer text would overwrite the neighbouring
// field, and a shorter one would leave old bytes at the end. The function returns void because
// ASSERT_EQ needs that, and a failed check leaves this function only, not the test that called it.
void layDown(unsigned char *record, const FieldCase &c) {
    ASSERT_EQ(c.bytes.size(), c.field.width) << c.what;
    std::memcpy(record + c.field.offset, c.bytes.data(), c.bytes.size());
}

namespace ne = vemo::node_entry;
namespace de = vemo::database_entry;

// Names and services end at the first blank or NUL, so "AB CD" is stored as "AB" and a leading
// blank gives "". Comments run on to a NUL or the width and lose only their trailing blanks, so "
// indented" keeps its two leading ones. The cases that fill a field leave no terminator inside it,
// so there the width alone must stop the read.
const FieldCase kNodeFields[] = {
    {"a name filled to its width", ne::kNodeName, "ABCDEFGH", "ABCDEFGH"},
    {"a name padded with blanks", ne::kNodeName, padded("AB", 8), "AB"},
    {"a name padded with NULs", ne::kNodeName, padded("AB", 8, '\0'), "AB"},
    {"a name with a blank inside", ne::kNodeName, padded("AB CD", 8), "AB"},
    {"a name beginning with a blank", ne::kNodeName, padded(" AB", 8), ""},
    {"a name beginning with a NUL", ne::kNodeName, padded(std::string("\0AB", 3), 8), ""},
    {"a tab ends no name", ne::kNodeName, padded("AB\tCD", 8), "AB\tCD"},
    {"bytes outside 7-bit ASCII", ne::kNodeName, padded("\xC3\xA9\xE9\xF0", 8), "\xC3\xA9\xE9\xF0"},
    {"a comment of two words", ne::kComment, padded("Payroll server", 30), "Payroll server"},
    {"a comment filled to its width", ne::kComment, "first second third fourth ab12",
     "first second third fourth ab12"},
    {"a comment's leading blanks are kept", ne::kComment, padded("  indented", 30),
     "  indented"},
    {"a comment of blanks", ne::kComment, padded("", 30), ""},
    {"a comment beginning with a NUL", ne::kComment, padded(std::string("\0abc", 4), 30), ""},
    {"a comment ends at its NUL", ne::kComment,
     padded(std::string("two words\0more bytes", 20), 30, 'Y'), "two words"},
    {"a host name filled to its width", ne::kHostName, std::string(255, 'h'),
     std::string(255, 'h')},
    {"a host name padded with blanks", ne::kHostName, padded("db.example.org", 255),
     "db.example.org"},
    {"a service filled to its width", ne::kServiceName, "41000abcdefghi", "41000abcdefghi"},
    {"a service beginning with a blank", ne::kServiceName, padded(" 41000", 14), ""},
};

// The alias stops at its first blank, as a node name does, while path and comment keep inner
// blanks: "/a b" padded to 12 is stored as "/a b". The full comment ends in "!" after 29 equal
// letters, so a lost last byte would show.
const FieldCase kDatabaseFields[] = {
    {"an alias filled to its width", de::kAlias, "ALIAS678", "ALIAS678"},
    {"an alias with a blank inside", de::kAlias, padded("AL IAS", 8), "AL"},
    {"a database name filled up to the path", de::kDatabaseName, "DBNAME78", "DBNAME78"},
    {"a database name beginning with a NUL", de::kDatabaseName,
     padded(std::string("\0DB", 3), 8), ""},
    {"a path filled to its width", de::kPath, "/srv/my data", "/srv/my data"},
    {"a path with a blank", de::kPath, padded("/a b", 12), "/a b"},
    {"a path of blanks", de::kPath, padded("", 12), ""},
    {"a comment of two words", de::kComment, padded("Payroll db", 30), "Payroll db"},
    {"a comment filled to its width", de::kComment, std::string(29, 'c') + "!",
     std::string(29, 'c') + "!"},
};

// The offset identifies a field within one entry layout, so a node field and a database field need
// separate lookups. An offset that matches none of the first three is taken as the service name; a
// new field needs its own line here.
char *NodeInfo::*nodeMemberOf(vemo::Field field) {
    if (field.offset == ne::kNodeName.offset) return &NodeInfo::nodeName;
    if (field.offset == ne::kComment.offset) return &NodeInfo::comment;
    if (field.offset == ne::kHostName.offset) return &NodeInfo::hostName;
    return &NodeInfo::serviceName;
}

// Works as nodeMemberOf does, with the comment as the fallback. The node-name field has no member
// to map to, because it only chooses the node a database joins.
char *DatabaseInfo::*databaseMemberOf(vemo::Field field) {
    if (field.offset == de::kAlias.offset) return &DatabaseInfo::alias;
    if (field.offset == de::kDatabaseName.offset) return &DatabaseInfo::databaseName;
    if (field.offset == de::kPath.offset) return &DatabaseInfo::path;
    return &DatabaseInfo::comment;
}

TEST_F(SnapshotTest, NodeFieldsAreReadAsDecided) {
    for (const FieldCase &c : kNodeFields) {
        SCOPED_TRACE(c.what);
        // SetUp runs once for the whole test, so each case has to clear the script of the one
        // before it.
        scripted::reset();
        NodeDirectoryEntry entry = node("N", "c", "h", "s");
        fillOutsideFields(entry, {ne::kNodeName, ne::kComment, ne::kHostName, ne::kServiceName});
        layDown(entry.bytes, c);
        scripted::setNodeEntries({entry});
        const Snapshot snapshot = build();
        // The local-system entry comes first, so the scripted node is the second in the list.
        // Without this check a node that was not built would be dereferenced as null below.
        ASSERT_TRUE(snapshot && snapshot->next);
        EXPECT_EQ(std::string(snapshot->next->*nodeMemberOf(c.field)), c.stored);
    }
}

TEST_F(SnapshotTest, DatabaseFieldsAreReadAsDecided) {
    for (const FieldCase &c : kDatabaseFields) {
        SCOPED_TRACE(c.what);
        scripted::reset();
        // The empty node name puts the database on the local-system entry, where
        // snapshot->databases finds it without any node being scripted.
        DatabaseDirectoryEntry entry = scripted::databaseEntry("A", "d", "p", "", "c");
        fillOutsideFields(entry, {de::kAlias, de::kDatabaseName, de::kPath, de::kNodeName,
                                  de::kComment});
        layDown(entry.bytes, c);
        scripted::setDatabaseEntries({entry});
        const Snapshot snapshot = build();
        ASSERT_TRUE(snapshot && snapshot->databases);
        // Wrapping the member in std::string compares the characters up to the NUL instead of two
        // addresses.
        EXPECT_EQ(std::string(snapshot->databases->*databaseMemberOf(c.field)), c.stored);
    }
}

// Only the first word of the node-name field chooses the node.
TEST_F(SnapshotTest, TheNodeNameFieldIsReadAsItsFirstWord) {
    scripted::setNodeEntries({node("NODE1"), node("ABCDEFGH")});
    DatabaseDirectoryEntry twoWords = database("TWO", "NODE1");
    // Overwrites the name database() laid down with a full eight bytes. The first word is still
    // NODE1, so the database must join that node.
    scripted::putField(twoWords.bytes, de::kNodeName, "NODE1 XY");
    DatabaseDirectoryEntry fullWidth = database("FULL", "ABCDEFGH");
    // The name fills its field, so this byte stands where a terminator might be expected. A read
    // past the width would look for a name beginning "ABCDEFGHZ", find no such node, and drop the
    // database.
    fullWidth.bytes[de::kNodeName.offset + de::kNodeName.width] = 'Z';  // a client byte
    DatabaseDirectoryEntry leadingBlank = database("BLANK", " NODE1");
    DatabaseDirectoryEntry leadingNul = database("NUL", "");
    // The length 6 keeps the bytes behind the NUL, which must not be read: the name counts as
    // empty, and the database joins the local system, as the one with the leading blank does.
    scripted::putField(leadingNul.bytes, de::kNodeName, std::string("\0NODE1", 6));
    scripted::setDatabaseEntries({twoWords, fullWidth, leadingBlank, leadingNul});
    const Snapshot snapshot = build();
    EXPECT_THAT(describe(snapshot.get()),
                ElementsAre(kLocalLine, "db BLANK|blank||", "db NUL|nul||", "node NODE1||host|svc",
                            "db TWO|two||", "node ABCDEFGH||host|svc", "db FULL|full||"));
}

// The width is independent of the length of bytes: "widthXYZ" is read with width 5 and must stop
// at "width", while an empty text is read with width 8.
struct ReadCase {
    std::string bytes;
    std::size_t width;
    std::string firstWord;
    std::string wholeText;
};

TEST_F(SnapshotTest, FirstWordAndWholeTextReadUpToTheWidth) {
    const ReadCase cases[] = {
        {"", 8, "", ""},
        {" lead", 8, "", " lead"},
        {"one two  ", 9, "one", "one two"},
        {"tab\tbed", 7, "tab\tbed", "tab\tbed"},
        {"widthXYZ", 5, "width", "width"},
        {std::string("ab\0cd e", 7), 7, "ab", "ab"},
        {"     ", 5, "", ""},
    };
    for (const ReadCase &c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.bytes));
        // A field's every byte is readable: what stands behind the text's
        // NUL, up to the width, is filled with bytes that would show.
        std::string field = c.bytes + '\0';
        // Taking the larger size keeps resize from cutting the text. For "" and width 8 the field
        // becomes one NUL and seven 'X'; for "widthXYZ" and width 5 the nine bytes stay as they
        // are.
        field.resize(std::max(field.size(), c.width), 'X');
        EXPECT_EQ(tarvocat::readFirstWord(field.data(), c.width).text, c.firstWord);
        EXPECT_EQ(tarvocat::readWholeText(field.data(), c.width).text, c.wholeText);
    }
}

// Whether a text is plain ASCII decides whether the export looks at it
// again: only the text's own bytes count, wherever a word boundary falls.
TEST_F(SnapshotTest, PlainAsciiIsJudgedOnTheTextAlone) {
    struct AsciiCase {
        std::string bytes;  // the field, exactly its width
        bool firstWordPlain;
        bool wholeTextPlain;
    };
    // The two readers can disagree on one field: in "ab \xE9" the first word ends before the high
    // byte, but the whole text includes it. Behind a NUL the byte counts for neither. Other cases
    // put it at the eighth, ninth, thirtieth and last of 255 bytes, so a check that works in
    // blocks cannot miss the tail. Control characters such as \x01 and \x7F still count as plain.
    const AsciiCase cases[] = {
        {"abc     ", true, true},
        {"ab\xE9     ", false, false},
        {"ab \xE9    ", true, false},
        {std::string("ab\0\xE9    ", 8), true, true},
        {"abcdefg\xE9", false, false},
        {"abcdefgh\xE9 ", false, false},
        {std::string(29, 'x') + "\xE9", false, false},
        {std::string(29, 'x') + " ", true, true},
        {std::string(254, 'h') + "\x80", false, false},
        {"\x7F\x01      ", true, true},
    };
    for (const AsciiCase &c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.bytes));
        EXPECT_EQ(tarvocat::readFirstWord(c.bytes.data(), c.bytes.size()).plainAscii, c.firstWordPlain);
        EXPECT_EQ(tarvocat::readWholeText(c.bytes.data(), c.bytes.size()).plainAscii, c.wholeTextPlain);
    }
}

TEST_F(SnapshotTest, TheLocalSystemEntryHoldsItsFixedTexts) {
    const Snapshot snapshot = build();
    ASSERT_TRUE(snapshot);
    EXPECT_STREQ(snapshot->nodeName, "");
    EXPECT_STREQ(snapshot->comment, "Local system");
    EXPECT_STREQ(snapshot->hostName, "localhost");
    EXPECT_STREQ(snapshot->serviceName, "");
    // Compares addresses, not characters. Both texts are empty, so the string checks above would
    // pass even if the two members pointed to the same buffer.
    EXPECT_NE(snapshot->nodeName, snapshot->serviceName) << "two fields share a text";
}

// --- The scans -------------------------------------------------------------

// The catalog every scan case starts from.
void scriptTwoNodes() {
    // A1 is scripted before L1, yet L1 is listed first in the snapshot, because the local-system
    // entry heads the list.
    scripted::setNodeEntries({node("A"), node("B")});
    scripted::setDatabaseEntries({database("A1", "A"), database("L1", ""), database("B1", "B")});
}

// kScanCases copies this list while the file's globals are initialized in order of definition, so
// it must stay above that table.
const std::vector<std::string> kTwoNodes = {kLocalLine,         "db L1|l1||", "node A||host|svc",
                                            "db A1|a1||",       "node B||host|svc",
                                            "db B1|b1||"};

struct ScanCase {
    const char *what;
    // A plain function pointer, so the lambdas in the table cannot capture anything. It runs after
    // scriptTwoNodes and adds its failure to that catalog.
    void (*script)();
    std::optional<std::vector<std::string>> lines;  // nullopt: no snapshot
};

// The braced pairs are a call's result and error code. A failed node open leaves no snapshot, but
// a later failure keeps what was read before it: when the second get-next for databases fails, A1
// stays, and L1 and B1 are both missing because the scan ends there. Failing closes change nothing
// in the lines. Neither do the reported counts: with 0 or 50 announced, both nodes and three
// databases are still read, since the get-next results decide when to stop.
const ScanCase kScanCases[] = {
    {"all goes well", [] {}, kTwoNodes},
    {"the node scan does not open", [] { scripted::failAlways(Op::OpenNodeScan, {-1, -1}); },
     std::nullopt},
    {"the node scan's open gives a positive result",
     [] { scripted::failAlways(Op::OpenNodeScan, {1, 0}); }, std::nullopt},
    {"the second node fails by its result",
     [] { scripted::failAt(Op::GetNextNode, 2, {-5, -5}); },
     std::vector<std::string>{kLocalLine, "db L1|l1||", "node A||host|svc", "db A1|a1||"}},
    {"the first node fails by its error code alone",
     [] { scripted::failAt(Op::GetNextNode, 1, {0, 7}); },
     std::vector<std::string>{kLocalLine, "db L1|l1||"}},
    {"the first node fails by its result alone",
     [] { scripted::failAt(Op::GetNextNode, 1, {4, 0}); },
     std::vector<std::string>{kLocalLine, "db L1|l1||"}},
    {"the node scan's close fails", [] { scripted::failAlways(Op::CloseNodeScan, {-1, -1}); },
     kTwoNodes},
    {"the database scan does not open",
     [] { scripted::failAlways(Op::OpenDatabaseScan, {-2, -2}); },
     std::vector<std::string>{kLocalLine, "node A||host|svc", "node B||host|svc"}},
    {"the second database fails by its error code alone",
     [] { scripted::failAt(Op::GetNextDatabase, 2, {0, -3}); },
     std::vector<std::string>{kLocalLine, "node A||host|svc", "db A1|a1||", "node B||host|svc"}},
    {"the third database fails by its result",
     [] { scripted::failAt(Op::GetNextDatabase, 3, {3, 3}); },
     std::vector<std::string>{kLocalLine, "db L1|l1||", "node A||host|svc", "db A1|a1||",
                              "node B||host|svc"}},
    {"the database scan's close fails",
     [] { scripted::failAlways(Op::CloseDatabaseScan, {9, 9}); }, kTwoNodes},
    {"the opens report no entries", [] { scripted::setOpenCounts(0, 0); }, kTwoNodes},
    {"the opens report too many entries", [] { scripted::setOpenCounts(50, 50); }, kTwoNodes},
};

// An operation that was not called gets ops.size(), a position behind every real one; the order
// check in the scan test relies on this.
std::ptrdiff_t position(const std::vector<Op> &ops, Op op) {
    return std::find(ops.begin(), ops.end(), op) - ops.begin();
}

// Both values must be zero: {0, 7} and {4, 0} each count as nothing delivered.
bool delivered(const scripted::Call &call) { return call.result == 0 && call.errorCode == 0; }

// A scan: opened with zeroed places; closed exactly once when it opened and
// never otherwise; its get-next calls stop at the first that delivers nothing;
// every later call passes the handle the open wrote.
void expectWellFormedScan(Op open, Op next, Op close) {
    const auto &calls = scripted::calls();
    const auto opened = std::find_if(calls.begin(), calls.end(),
                                     [&](const scripted::Call &c) { return c.op == open; });
    if (opened == calls.end()) {
        EXPECT_EQ(scripted::count(next) + scripted::count(close), 0u);
        return;
    }
    EXPECT_EQ(scripted::count(open), 1u);
    // The open is judged by its result alone, and a positive one counts as failure too. A scan
    // that did not open has no handle to read from or to close.
    if (opened->result != 0) {
        EXPECT_EQ(scripted::count(next) + scripted::count(close), 0u) << scripted::opName(open);
        return;
    }
    EXPECT_EQ(scripted::count(close), 1u) << scripted::opName(close);
    std::vector<scripted::Call> nexts;
    for (const scripted::Call &c : calls) {
        if (c.op == next || c.op == close) {
            EXPECT_EQ(c.handle, opened->handle) << scripted::opName(c.op);
        }
        if (c.op == next) {
            nexts.push_back(c);
        }
    }
    // An opened scan must ask for at least one entry. The check is fatal because nexts.back()
    // below is undefined on an empty vector.
    ASSERT_FALSE(nexts.empty());
    for (std::size_t i = 0; i + 1 < nexts.size(); ++i) {
        EXPECT_TRUE(delivered(nexts[i])) << "a get-next after one that delivered nothing";
    }
    // Reading A and B therefore takes three calls: two that deliver and a third that reports the
    // end or an error. A builder that stopped at the announced count would fail here.
    EXPECT_FALSE(delivered(nexts.back())) << "the scan stopped while entries were coming";
}

TEST_F(SnapshotTest, ScansFollowTheClientWhateverItReports) {
    for (const ScanCase &c : kScanCases) {
        SCOPED_TRACE(c.what);
        scripted::reset();
        scriptTwoNodes();
        // Must follow reset and scriptTwoNodes, so that the failure is laid over a fresh catalog
        // and not cleared again.
        c.script();
        const Snapshot snapshot = build();
        if (c.lines) {
            // describe gives no lines for a null snapshot, so an unexpected failure to build is
            // reported as a mismatch here.
            EXPECT_THAT(describe(snapshot.get()), ElementsAreArray(*c.lines));
        } else {
            EXPECT_FALSE(snapshot);
            EXPECT_EQ(scripted::count(Op::OpenDatabaseScan), 0u) << "read the databases anyway";
        }
        expectWellFormedScan(Op::OpenNodeScan, Op::GetNextNode, Op::CloseNodeScan);
        expectWellFormedScan(Op::OpenDatabaseScan, Op::GetNextDatabase, Op::CloseDatabaseScan);
        const std::vector<Op> ops = scripted::ops();
        // Equality is allowed for the case where neither call was made, as when the node scan does
        // not open: both positions are then ops.size(). If the databases were opened without the
        // node scan being closed, the missing close would rank behind the open and the check would
        // fail.
        EXPECT_LE(position(ops, Op::CloseNodeScan), position(ops, Op::OpenDatabaseScan))
            << "both scans open at once";
        if (scripted::count(Op::OpenDatabaseScan) > 0) {
            // The first text passed to the open must be absent altogether; an empty string would
            // not equal nullopt.
            EXPECT_EQ(scripted::first(Op::OpenDatabaseScan).texts.at(0), std::nullopt)
                << "not the system database directory";
        }
        // Checked while the snapshot is still alive, so the scans must have been closed by build()
        // itself and not by freeing the snapshot.
        EXPECT_EQ(scripted::openNodeScans(), 0);
        EXPECT_EQ(scripted::openDatabaseScans(), 0);
    }
}

}  // namespace
}  // namespace snapshot_test
