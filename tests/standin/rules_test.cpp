// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// The client's own rules for what it catalogs, each failure with its code and
// a message that names the offending text.
#include "support.h"

namespace standin_test {
namespace {

using Rules = CatalogTest;

// One attempt to catalog a node. The last field is looked at only when a failure is expected.
struct NodeCase {
    const char *what;
    std::string name, host, service, comment;
    Error expected;
    std::string named;  // what the message must quote
};

// Accepted nodes stay cataloged while the loop runs, so each case needs a node name of its own;
// otherwise a duplicate would hide the result under test.
TEST_F(Rules, NodeRecordTextsFollowTheRules) {
    const std::string host255(255, 'h');
    // Lengths that are accepted sit exactly on the limit: 8 for the name, 255 for the host, 14 for
    // the service, 30 for the comment. Messages show bytes that are not printable ASCII as a
    // backslash, x and two hex digits, so a tab in "50", tab, "0" reads 50\x090. Bytes outside
    // ASCII are refused in a node name but accepted in a comment.
    const std::vector<NodeCase> cases{
        {"empty name", "", "h", "s", "", Error::kBadNodeName, "\"\""},
        {"name of 8", "ABCDEFGH", "h", "s", "", Error::kNone, ""},
        {"name with a blank", "AB CD", "h", "s", "", Error::kBadNodeName, "AB CD"},
        {"name beginning with a digit", "1NODE", "h", "s", "", Error::kBadNodeName, "1NODE"},
        {"name with a dash", "NO-DE", "h", "s", "", Error::kBadNodeName, "NO-DE"},
        {"name with a non-ASCII byte", "N\xC3\xA9", "h", "s", "", Error::kBadNodeName,
         "N\\xC3\\xA9"},
        {"name of @#$_ and digits", "@#$_09", "h", "s", "", Error::kNone, ""},
        {"host of 255", "N1", host255, "s", "", Error::kNone, ""},
        {"empty host", "N2", "", "s", "", Error::kBadHostName, "\"\""},
        {"host with a blank", "N3", "my host", "s", "", Error::kBadHostName, "my host"},
        {"service of 14", "N4", "h", std::string(14, '9'), "", Error::kNone, ""},
        {"empty service", "N5", "h", "", "", Error::kBadServiceName, "\"\""},
        {"service with a tab", "N6", "h", "50\t0", "", Error::kBadServiceName, "50\\x090"},
        {"comment of 30 with blanks", "N7", "h", "s", std::string(15, 'a').append(15, ' '),
         Error::kNone, ""},
        {"comment with a newline", "N8", "h", "s", "two\nlines", Error::kBadComment,
         "two\\x0Alines"},
        {"comment outside ASCII", "N9", "h", "s", "caf\xC3\xA9", Error::kNone, ""},
    };
    for (const NodeCase &c : cases) {
        SCOPED_TRACE(c.what);
        Outcome outcome = catalogNode(c.name, c.host, c.service, c.comment);
        EXPECT_EQ(outcome.code(), codeOf(c.expected)) << outcome.message();
        // The returned value and the code in the status area must agree, for success as well.
        EXPECT_EQ(outcome.result, outcome.code());
        if (c.expected != Error::kNone) {
            EXPECT_NE(outcome.message().find(c.named), std::string::npos) << outcome.message();
        }
    }
}

TEST_F(Rules, TextsTooLongForTheEntryAreRefusedNeverCut) {
    // The record areas hold one byte more than the entry fields.
    NodeRecords records = nodeRecords("N", "h", "s");
    // Fills 14 of the 15 bytes in the service area, the longest text that still leaves room for a
    // terminator.
    memset(records.protocol.bytes + vemo::tcpip_record::kServiceName.offset, 's', 14);
    EXPECT_EQ(catalogNode(records).code(), 0);

    // Exactly 12 characters, the width of the path field; the next path has 13 and is refused.
    EXPECT_EQ(catalogDatabase("DB", "A1", nullptr, "/twelve/char").code(), 0);
    Outcome path13 = catalogDatabase("DB", "A2", nullptr, "/thirteen/chr");
    EXPECT_EQ(path13.code(), codeOf(Error::kBadPath));
    // The message quotes all 13 characters, so the text was not shortened before it was checked.
    EXPECT_NE(path13.message().find("\"/thirteen/chr\""), std::string::npos);
    EXPECT_EQ(catalogDatabase("DB", "A3", nullptr, nullptr, std::string(31, 'c').c_str()).code(),
              codeOf(Error::kBadComment));
    // Nine characters each in this and the next two calls, one more than the 8 that a database
    // name, an alias and a node name may have.
    EXPECT_EQ(catalogDatabase("DATABASE9", "A4").code(), codeOf(Error::kBadDatabaseName));
    EXPECT_EQ(catalogDatabase("DB", "ALIAS6789").code(), codeOf(Error::kBadAlias));
    EXPECT_EQ(catalogDatabase("DB", "A5", "NODE56789").code(), codeOf(Error::kBadNodeName));
    // A refused call adds nothing, not even an entry with a shortened text.
    EXPECT_EQ(aliases(), (std::vector<std::string>{"A1"}));
}

TEST_F(Rules, MalformedNodeRecordsAreRefused) {
    struct Case {
        const char *what;
        void (*spoil)(NodeRecords &);
        Error expected;
    };
    // Each case spoils one thing in records that are otherwise valid. The unterminated areas are
    // filled to their last byte, one more than the longest text: 31 for the comment, 9 for the
    // node name, 256 for the host and 15 for the service.
    const std::vector<Case> cases{
        {"identifier 2",
         [](NodeRecords &r) {
             // The identifier takes two bytes, low byte first, so 2 and 0 store the value 2.
             r.node.bytes[0] = 2;
             r.node.bytes[1] = 0;
         },
         Error::kBadNodeRecord},
        {"protocol 1",
         [](NodeRecords &r) { r.node.bytes[vemo::node_record::kProtocol.offset] = 1; },
         Error::kBadNodeRecord},
        {"comment area unterminated",
         [](NodeRecords &r) { memset(r.node.bytes + vemo::node_record::kComment.offset, 'c', 31); },
         Error::kBadNodeRecord},
        {"node name area unterminated",
         [](NodeRecords &r) { memset(r.node.bytes + vemo::node_record::kNodeName.offset, 'N', 9); },
         Error::kBadNodeRecord},
        {"host area unterminated", [](NodeRecords &r) { memset(r.protocol.bytes, 'h', 256); },
         Error::kBadProtocolRecord},
        {"service area unterminated",
         [](NodeRecords &r) {
             memset(r.protocol.bytes + vemo::tcpip_record::kServiceName.offset, '1', 15);
         },
         Error::kBadProtocolRecord},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew for each case, so that earlier damage does not add up.
        NodeRecords records = nodeRecords("NODE", "h", "s", "c");
        c.spoil(records);
        Outcome outcome = catalogNode(records);
        EXPECT_EQ(outcome.code(), codeOf(c.expected)) << outcome.message();
    }
    Outcome missing;
    NodeRecords records = nodeRecords("NODE", "h", "s");
    // Called directly because the catalogNode helper always passes the address of a protocol
    // record.
    missing.result = clientCatalogNode(&records.node, nullptr, &missing.status);
    EXPECT_EQ(missing.code(), codeOf(Error::kBadArgument));
    // Covers all the cases above at once: none of them left an entry behind.
    EXPECT_TRUE(nodeNames().empty());
}

TEST_F(Rules, DatabaseEntriesFollowTheRules) {
    struct Case {
        const char *what;
        // Plain pointers rather than strings, since an absent text and an empty one are different
        // inputs here.
        const char *name, *alias;
        char type;
        const char *node, *path, *comment, *principal;
        Error expected;
    };
    // For a local entry a node name that is null, empty or all blanks counts as none, but " NODE"
    // names one and is refused. A remote entry needs a node name without blanks inside. An empty
    // principal counts as absent.
    const std::vector<Case> cases{
        {"local, all optional texts absent", "DB", "L1", '0', nullptr, nullptr, nullptr, nullptr,
         Error::kNone},
        {"local with an empty node name", "DB", "L2", '0', "", nullptr, nullptr, nullptr,
         Error::kNone},
        {"local with a blank node name", "DB", "L3", '0', "   ", nullptr, nullptr, nullptr,
         Error::kNone},
        {"local naming a node", "DB", "L4", '0', " NODE", nullptr, nullptr, nullptr,
         Error::kNodeNameForLocal},
        {"remote without a node", "DB", "R1", '1', nullptr, nullptr, nullptr, nullptr,
         Error::kBadNodeName},
        {"remote with a blank inside the node", "DB", "R2", '1', "NO DE", nullptr, nullptr, nullptr,
         Error::kBadNodeName},
        {"entry type 2", "DB", "T1", '2', nullptr, nullptr, nullptr, nullptr, Error::kBadEntryType},
        {"no database name", nullptr, "X1", '0', nullptr, nullptr, nullptr, nullptr,
         Error::kBadArgument},
        {"no alias", "DB", nullptr, '0', nullptr, nullptr, nullptr, nullptr, Error::kBadArgument},
        {"path with a blank", "DB", "P1", '0', nullptr, "/my db", nullptr, nullptr,
         Error::kBadPath},
        {"a principal", "DB", "K1", '0', nullptr, nullptr, nullptr, "user@REALM",
         Error::kPrincipalNotSupported},
        {"an empty principal", "DB", "K2", '0', nullptr, nullptr, nullptr, "", Error::kNone},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Outcome outcome =
            catalogDatabase(c.name, c.alias, c.type, c.node, c.path, c.comment, c.principal);
        EXPECT_EQ(outcome.code(), codeOf(c.expected)) << outcome.message();
    }
    // Exactly the accepted cases, in the order they were cataloged.
    EXPECT_EQ(aliases(), (std::vector<std::string>{"L1", "L2", "L3", "K2"}));
}

TEST_F(Rules, DuplicatesAndMissingEntriesAreRefused) {
    ASSERT_EQ(catalogNode("SRV").code(), 0);
    // The host differs, yet the call is refused: the node name alone decides what is a duplicate.
    Outcome again = catalogNode("SRV", "other.host");
    EXPECT_EQ(again.code(), codeOf(Error::kDuplicateNode));
    EXPECT_NE(again.message().find("\"SRV\""), std::string::npos);
    // Letter case is significant: another name.
    EXPECT_EQ(catalogNode("srv").code(), 0);

    ASSERT_EQ(catalogDatabase("DB", "SALES", "SRV").code(), 0);
    // Likewise only the alias must be unique; the different database name does not help.
    EXPECT_EQ(catalogDatabase("OTHER", "SALES").code(), codeOf(Error::kDuplicateAlias));

    Outcome noNode = uncatalogNode("NONE");
    EXPECT_EQ(noNode.code(), codeOf(Error::kNodeNotFound));
    EXPECT_NE(noNode.message().find("\"NONE\""), std::string::npos);
    EXPECT_EQ(uncatalogDatabase("NONE").code(), codeOf(Error::kAliasNotFound));
    // The form of a name is checked before it is looked up, so a malformed name gives its own
    // error and not the one for a missing entry.
    EXPECT_EQ(uncatalogNode("SR V").code(), codeOf(Error::kBadNodeName));
    EXPECT_EQ(uncatalogNode(nullptr).code(), codeOf(Error::kBadArgument));
    EXPECT_EQ(uncatalogDatabase("A B").code(), codeOf(Error::kBadAlias));

    // SALES still refers to this node, which does not prevent its removal. The node "srv" must
    // survive, as the next check shows.
    EXPECT_EQ(uncatalogNode("SRV").code(), 0);
    EXPECT_EQ(nodeNames(), (std::vector<std::string>{"srv"}));
    EXPECT_EQ(uncatalogDatabase("SALES").code(), 0);
    EXPECT_TRUE(aliases().empty());
}

TEST_F(Rules, ADatabaseOnAnUncatalogedNodeIsAccepted) {
    // The node name is checked for its form only, not looked up in the node directory.
    EXPECT_EQ(catalogDatabase("DB", "ORPHAN", "NOWHERE").code(), 0);
    EXPECT_EQ(aliases(), (std::vector<std::string>{"ORPHAN"}));
}

}  // namespace
}  // namespace standin_test
