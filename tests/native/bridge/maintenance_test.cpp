// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// What the client receives from the four maintenance methods: the node
// records byte for byte, the database entry type and the exact texts.
#include "bridge_fixture.h"

namespace bridge_test {
namespace {

using scripted::Op;
using Bytes = std::vector<unsigned char>;

// The text goes at the front and zeros fill the rest. The text must not be longer than the width,
// since the copy does not check. The widths used below are one more than the parameter's limit,
// such as 9 for a name of at most 8, so at least one zero always follows the text.
Bytes area(const std::string &text, std::size_t width) {
    Bytes bytes(width, 0);
    std::copy(text.begin(), text.end(), bytes.begin());
    return bytes;
}

// The parts are joined in the order given with nothing between them, so each field's offset is the
// sum of the widths before it.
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
    // 4 + 31 + 9 + 2 = 46 bytes: the comment starts at offset 4, the node name at 35 and the
    // closing two bytes at 44. The comment comes before the name here, the reverse of the Java
    // order.
    return concat({{0x00, 0x02, 0x00, 0x00}, area(comment, 31), area(nodeName, 9), {0x03, 0x00}});
}

Bytes protocolRecord(const std::string &host, const std::string &service) {
    // 256 + 15 = 271 bytes, with the service at offset 256 however short the host name is.
    return concat({area(host, 256), area(service, 15)});
}

// What catalogTCPIPNode does with one set of texts: refuses one of them
// (the parameter named, over its limit) or builds exactly these records.
struct NodeTextCase {
    const char *what;
    std::vector<Arg> arguments;  // nodeName, comment, hostName, service
    // This decides how the rest is read: when set, only the limit counts and both records are
    // empty; when null, the limit is 0 and the records are compared.
    const char *refused;         // the parameter refused, or nullptr
    unsigned limit;
    Bytes node;
    Bytes protocol;
};

// The parameter's name and its limit are enough to build the exact message expected.
NodeTextCase refused(const char *what, std::vector<Arg> arguments, const char *parameter,
                     unsigned limit) {
    return {what, std::move(arguments), parameter, limit, {}, {}};
}

// The node name, comment, host name and service areas expected.
NodeTextCase stored(const char *what, std::vector<Arg> arguments, const std::string &nodeName,
                    const std::string &comment, const std::string &hostName,
                    const std::string &service) {
    // Mind the order: this function takes the node name first, nodeRecord takes the comment first.
    // Both are strings, so the compiler would not notice them swapped.
    return {what, std::move(arguments), nullptr, 0, nodeRecord(comment, nodeName),
            protocolRecord(hostName, service)};
}

// Repeats a whole string, so a multi-byte character can be repeated without being split. A count
// of 0 gives an empty string.
std::string times(std::size_t count, const std::string &text) {
    std::string all;
    for (std::size_t i = 0; i < count; ++i) all += text;
    return all;
}

// These strings must stay above the table that uses them: within a file, such objects are
// initialized in the order of their definitions, and the table reads them while it is being built.
const std::string e = "\xC3\xA9";                          // U+00E9, 2 bytes
const std::string u = "\xC3\xBC";                          // U+00FC, 2 bytes
const std::string euro = "\xE2\x82\xAC";                   // U+20AC, 3 bytes
const std::string smiley = "\xED\xA0\xBD\xED\xB8\x80";     // U+1F600, 2 x 3 bytes

// A node name, host name or service counts whole, trailing blanks aside, so
// it reaches its area whole or is refused; a comment counts its first word
// and is cut to its area, never inside a character.
const NodeTextCase kNodeTextCases[] = {
    stored("plain", {"NODE1", "main server", "db.example.org", "41000"}, "NODE1", "main server",
           "db.example.org", "41000"),
    stored("full widths", {"ABCDEFGH", repeat('c', 30), repeat('h', 255), repeat('s', 14)},
           "ABCDEFGH", repeat('c', 30), repeat('h', 255), repeat('s', 14)),
    stored("bytes outside 7-bit ASCII copied as they are", {"N" + e, e + "t" + e, "h", "s"},
           "N" + e, e + "t" + e, "h", "s"),
    // nodeName: at most 8
    refused("nodeName of 9", {"ABCDEFGHI", null, "h", "s"}, "nodeName", 8),
    refused("nodeName with a blank after 8 bytes", {"ABCDEFGH X", null, "h", "s"}, "nodeName", 8),
    refused("nodeName: a leading blank counts", {" ABCDEFGH", null, "h", "s"}, "nodeName", 8),
    refused("nodeName: a tab counts", {"AB\tCDEFGH", null, "h", "s"}, "nodeName", 8),
    refused("nodeName of 5 two-byte characters", {times(5, e), null, "h", "s"}, "nodeName", 8),
    refused("nodeName with a 2-byte character over 8", {"ABCDEFG" + e, null, "h", "s"},
            "nodeName", 8),
    stored("nodeName with an inner blank, 8 bytes", {"AB CDEFG", null, "h", "s"}, "AB CDEFG", "",
           "h", "s"),
    stored("nodeName: trailing blanks do not count", {"ABCDEFGH   ", null, "h", "s"},
           "ABCDEFGH", "", "h", "s"),
    stored("nodeName: trailing blanks that fit are kept", {"AB  ", null, "h", "s"}, "AB  ", "",
           "h", "s"),
    stored("nodeName of 4 two-byte characters", {times(4, e), null, "h", "s"}, times(4, e), "",
           "h", "s"),
    // comment: its first word at most 30, cut to 30 bytes
    stored("null comment leaves its area 0", {"N", null, "h", "s"}, "N", "", "h", "s"),
    stored("empty comment", {"N", "", "h", "s"}, "N", "", "h", "s"),
    refused("comment of 31", {"N", repeat('c', 31), "h", "s"}, "comment", 30),
    refused("comment of 16 two-byte characters", {"N", times(16, e), "h", "s"}, "comment", 30),
    stored("comment of 15 two-byte characters", {"N", times(15, e), "h", "s"}, "N", times(15, e),
           "h", "s"),
    stored("comment of 40 with an early blank, cut to 30",
           {"N", repeat('c', 20) + " " + repeat('d', 19), "h", "s"}, "N",
           repeat('c', 20) + " " + repeat('d', 9), "h", "s"),
    stored("comment cut before a 2-byte character across byte 30",
           {"N", "x  " + times(15, u), "h", "s"}, "N", "x  " + times(13, u), "h", "s"),
    stored("comment cut after a 2-byte character that ends at byte 30",
           {"N", "x " + times(15, e), "h", "s"}, "N", "x " + times(14, e), "h", "s"),
    stored("comment cut before a 3-byte character, 1 byte of it in the area",
           {"N", "x " + times(10, euro), "h", "s"}, "N", "x " + times(9, euro), "h", "s"),
    stored("comment cut before a 3-byte character, 2 bytes of it in the area",
           {"N", "x " + repeat('c', 26) + euro, "h", "s"}, "N", "x " + repeat('c', 26), "h", "s"),
    stored("comment cut before a 6-byte character, inside its first half",
           {"N", "x " + repeat('c', 26) + smiley, "h", "s"}, "N", "x " + repeat('c', 26), "h",
           "s"),
    stored("comment cut before a 6-byte character, between its halves",
           {"N", "x " + repeat('c', 25) + smiley, "h", "s"}, "N", "x " + repeat('c', 25), "h",
           "s"),
    stored("comment cut before a 6-byte character, inside its second half",
           {"N", "x " + repeat('c', 24) + smiley + "z", "h", "s"}, "N", "x " + repeat('c', 24),
           "h", "s"),
    // hostName: at most 255
    refused("hostName of 256", {"N", null, repeat('h', 256), "s"}, "hostName", 255),
    refused("hostName of 300 with a blank at byte 10",
            {"N", null, repeat('h', 10) + " " + repeat('h', 289), "s"}, "hostName", 255),
    refused("hostName with a 2-byte character over 255", {"N", null, repeat('h', 254) + e, "s"},
            "hostName", 255),
    stored("hostName of 255 with a 2-byte character", {"N", null, repeat('h', 253) + e, "s"}, "N",
           "", repeat('h', 253) + e, "s"),
    stored("hostName of 255 with trailing blanks", {"N", null, repeat('h', 255) + "  ", "s"}, "N",
           "", repeat('h', 255), "s"),
    stored("hostName with an inner blank", {"N", null, "db example", "s"}, "N", "", "db example",
           "s"),
    // service: at most 14
    refused("service of 15", {"N", null, "h", repeat('s', 15)}, "service", 14),
    refused("service of 22 with a blank", {"N", null, "h", "41000 " + repeat('s', 16)}, "service",
            14),
    refused("service with a 2-byte character over 14", {"N", null, "h", repeat('s', 13) + e},
            "service", 14),
    stored("service of 14 with a 2-byte character", {"N", null, "h", repeat('s', 12) + e}, "N",
           "", "h", repeat('s', 12) + e),
    stored("service of 14 with a trailing blank", {"N", null, "h", repeat('s', 14) + " "}, "N",
           "", "h", repeat('s', 14)),
};

// The cut in numbers: "x  " and 15 two-byte characters make 33 bytes. Thirteen of them end at byte
// 29 and the next would take bytes 30 and 31, so 29 bytes are kept. With one blank less, 14 of
// them end exactly at byte 30 and all 30 bytes are used. A character of two surrogates counts as
// one: after 27 bytes its first half would fit, but neither half is stored.
TEST_F(BridgeTest, CatalogNodeStoresEachTextWholeOrRefusesIt) {
    for (const NodeTextCase &c : kNodeTextCases) {
        SCOPED_TRACE(c.what);
        startOver();
        call("catalogTCPIPNode", c.arguments);
        expectCleanCall();
        if (c.refused != nullptr) {
            // The message says characters, but the limit is in bytes: five 2-byte characters make
            // 10 and are refused as a nodeName, whose limit is 8.
            expectIllegalArgument("The length of parameter " + std::string(c.refused) +
                                  " can't exceed " + std::to_string(c.limit) + " characters");
            EXPECT_EQ(scripted::count(Op::CatalogNode), 0u);
            // A refused case ends here, as there is no recorded directory change whose records
            // could be read.
            continue;
        }
        expectNothingPending();
        const scripted::Call &catalog = scripted::first(Op::CatalogNode);
        // The whole areas are compared, so the zeros after each text are checked too: a byte left
        // over behind a short name would fail the case.
        EXPECT_EQ(catalog.nodeRecord, c.node);
        EXPECT_EQ(catalog.protocolRecord, c.protocol);
    }
}

// The name is handed over, never put into an area: only its first word is
// checked, and nothing of it is cut.
TEST_F(BridgeTest, UncatalogNodeHandsTheWholeTextOver) {
    // The names have 11, 10 and 11 bytes, but their first words have 2, 8 and 0, so all pass the
    // limit of 8. catalogTCPIPNode refuses the second one, because there the name has to fit its
    // area.
    for (const std::string name : {"ab cdefghij", "ABCDEFGH X", " ABCDEFGHIJ"}) {
        SCOPED_TRACE(name);
        startOver();
        call("unCatalogNode", {name});
        expectNothingPending();
        // One text, with its blanks and everything after the first word.
        EXPECT_EQ(scripted::first(Op::UncatalogNode).texts, std::vector<scripted::Text>{name});
    }
}

struct DatabaseCase {
    const char *what;
    std::vector<Arg> arguments;  // dbName, dbAlias, nodeName, path, comment
    // A digit as a character, '0' or '1', not the number.
    char entryType;
};

// The type is '1' when the node name has a first word and '0' otherwise. Null, empty and " NODE1"
// have none, as a leading blank ends the word at length 0; "N1  x " has one of 2 bytes. The type
// is chosen from the first word alone, but the text is handed over whole.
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
        // The client gets the five texts in Java order, and a null argument arrives as null rather
        // than as an empty text, so the two stay distinct even where they give the same entry
        // type.
        EXPECT_EQ(catalog.texts, std::vector<scripted::Text>(c.arguments.begin(), c.arguments.end()));
        EXPECT_EQ(catalog.entryType, c.entryType);
        // The Java method has no parameter for the authentication or the principal, so these
        // values are the same in every case.
        EXPECT_EQ(catalog.authentication, 255);
        EXPECT_TRUE(catalog.principalNull);
    }
}

TEST_F(BridgeTest, UncatalogDatabaseHandsTheAliasOver) {
    // The blanks at both ends and the one inside must all arrive: the alias is neither trimmed nor
    // cut to its first word.
    call("unCatalogDatabase", {" my alias "});
    expectNothingPending();
    EXPECT_EQ(scripted::first(Op::UncatalogDatabase).texts,
              std::vector<scripted::Text>{" my alias "});
}

}  // namespace
}  // namespace bridge_test
