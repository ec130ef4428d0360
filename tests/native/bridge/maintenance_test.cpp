// What the client receives from the four maintenance methods: the node
// records byte for byte, the database entry type and the exact texts.
#include "bridge_fixture.h"

namespace bridge_test {
namespace {

using scripted::Op;
using Bytes = std::vector<unsigned char>;

Bytes area(const std::string &text, std::size_t width) {
    Bytes bytes(width, 0);
    std::copy(text.begin(), text.end(), bytes.begin());
    return bytes;
}

Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes &part : parts) {
        all.insert(all.end(), part.begin(), part.end());
    }
    return all;
}

// The records written out field by field, independently of the library's
// layout constants.
Bytes nodeRecord(const std::string &comment, const std::string &nodeName) {
    return concat({{0x00, 0x02, 0x00, 0x00}, area(comment, 31), area(nodeName, 9), {0x03, 0x00}});
}

Bytes protocolRecord(const std::string &host, const std::string &service) {
    return concat({area(host, 256), area(service, 15)});
}

struct RecordCase {
    const char *what;
    std::vector<Arg> arguments;  // nodeName, comment, hostName, service
    Bytes node;
    Bytes protocol;
};

const RecordCase kRecordCases[] = {
    {"plain", {"NODE1", "main server", "db.example.org", "50000"},
     nodeRecord("main server", "NODE1"), protocolRecord("db.example.org", "50000")},
    {"null comment leaves its area 0", {"N", null, "h", "s"}, nodeRecord("", "N"),
     protocolRecord("h", "s")},
    {"empty comment", {"N", "", "h", "s"}, nodeRecord("", "N"), protocolRecord("h", "s")},
    {"full widths", {"ABCDEFGH", repeat('c', 30), repeat('h', 255), repeat('s', 14)},
     nodeRecord(repeat('c', 30), "ABCDEFGH"), protocolRecord(repeat('h', 255), repeat('s', 14))},
    {"blank inside a node name: first 8 bytes, blank included", {"ab cdefghij", null, "h", "s"},
     nodeRecord("", "ab cdefg"), protocolRecord("h", "s")},
    {"comment of 40 cut to 30", {"N", repeat('c', 20) + " " + repeat('d', 19), "h", "s"},
     nodeRecord(repeat('c', 20) + " " + repeat('d', 9), "N"), protocolRecord("h", "s")},
    {"bytes outside 7-bit ASCII copied as they are", {"N\xC3\xA9", "\xC3\xA9t\xC3\xA9", "h", "s"},
     nodeRecord("\xC3\xA9t\xC3\xA9", "N\xC3\xA9"), protocolRecord("h", "s")},
};

TEST_F(BridgeTest, CatalogNodeBuildsBothRecordsByteForByte) {
    for (const RecordCase &c : kRecordCases) {
        SCOPED_TRACE(c.what);
        startOver();
        call("catalogTCPIPNode", c.arguments);
        expectNothingPending();
        const scripted::Call &catalog = scripted::first(Op::CatalogNode);
        EXPECT_EQ(catalog.nodeRecord, c.node);
        EXPECT_EQ(catalog.protocolRecord, c.protocol);
    }
}

TEST_F(BridgeTest, UncatalogNodeHandsTheWholeTextOver) {
    call("unCatalogNode", {"ab cdefghij"});
    expectNothingPending();
    EXPECT_EQ(scripted::first(Op::UncatalogNode).texts, std::vector<scripted::Text>{"ab cdefghij"});
}

struct DatabaseCase {
    const char *what;
    std::vector<Arg> arguments;  // dbName, dbAlias, nodeName, path, comment
    char entryType;
};

const DatabaseCase kDatabaseCases[] = {
    {"no node name", {"SALES", "S1", null, null, null}, '0'},
    {"empty node name", {"SALES", "S1", "", "/p", "c"}, '0'},
    {"node name with a leading blank", {"SALES", "S1", " NODE1", null, "c"}, '0'},
    {"node name", {"SALES", "S1", "NODE1", "/p", null}, '1'},
    {"node name with blanks after its first word", {"SALES", "S1", "N1  x ", null, null}, '1'},
    {"texts kept exactly, blanks and case", {" Sa les ", "s1 ", "n", " /data ", " two  words "},
     '1'},
};

TEST_F(BridgeTest, CatalogDatabaseHandsOverTheTextsAndTheEntryType) {
    for (const DatabaseCase &c : kDatabaseCases) {
        SCOPED_TRACE(c.what);
        startOver();
        call("catalogDatabase", c.arguments);
        expectNothingPending();
        const scripted::Call &catalog = scripted::first(Op::CatalogDatabase);
        EXPECT_EQ(catalog.texts, std::vector<scripted::Text>(c.arguments.begin(), c.arguments.end()));
        EXPECT_EQ(catalog.entryType, c.entryType);
        EXPECT_EQ(catalog.authentication, 255);
        EXPECT_TRUE(catalog.principalNull);
    }
}

TEST_F(BridgeTest, UncatalogDatabaseHandsTheAliasOver) {
    call("unCatalogDatabase", {" my alias "});
    expectNothingPending();
    EXPECT_EQ(scripted::first(Op::UncatalogDatabase).texts,
              std::vector<scripted::Text>{" my alias "});
}

}  // namespace
}  // namespace bridge_test
