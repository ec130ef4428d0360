// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// The calling frame: null checks, the thread's client context, the order of
// its steps, the reason codes and messages, and which exception wins.
#include <cstring>

#include "bridge/token_length.h"
#include "bridge_fixture.h"

namespace bridge_test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using scripted::Op;

// Lengths are in bytes and only the space ends a token. A tab counts like a letter, so "ab\tcd"
// gives 5, and two 2-byte characters around a "t" give 2 + 1 + 2 = 5. Null, empty text and a
// leading blank all give 0, so a result of 0 does not tell these apart.
TEST(TokenLength, CountsBytesBeforeTheFirstBlank) {
    EXPECT_EQ(tarvocat::tokenLength(nullptr), 0u);
    EXPECT_EQ(tarvocat::tokenLength(""), 0u);
    EXPECT_EQ(tarvocat::tokenLength(" abc"), 0u);
    EXPECT_EQ(tarvocat::tokenLength("ab cd"), 2u);
    EXPECT_EQ(tarvocat::tokenLength("ab\tcd"), 5u);
    EXPECT_EQ(tarvocat::tokenLength("\xC3\xA9t\xC3\xA9"), 5u);
}

// ---- Order of the steps -----------------------------------------------------

TEST_F(BridgeTest, CatalogNodeRunsItsStepsInOrderOnAThreadWithoutContext) {
    // The arguments are in Java order: nodeName, comment, hostName, service. All four are given
    // and differ from each other, so the lists below can tell which text each call handled.
    call("catalogTCPIPNode", {"N1", "c", "h", "s"});
    expectNothingPending();
    expectCleanCall();
    EXPECT_THAT(scripted::ops(), ElementsAre(Op::GetCurrentContext, Op::BeginContext,
                                             Op::CatalogNode, Op::EndContext));
    // Required texts first, in Java order, then the nullable comment; the
    // releases in the same order, all before the context is ended.
    std::vector<std::string> jniCalls;
    // Function and text are joined into one string, so a single comparison checks both the order
    // of the calls and that each release belongs to its own conversion.
    for (const auto &c : jni().calls()) {
        jniCalls.push_back(c.function + " " + c.detail);
    }
    EXPECT_THAT(jniCalls, ElementsAre("GetStringUTFChars N1", "GetStringUTFChars h",
                                      "GetStringUTFChars s", "GetStringUTFChars c",
                                      "ReleaseStringUTFChars N1", "ReleaseStringUTFChars h",
                                      "ReleaseStringUTFChars s", "ReleaseStringUTFChars c"));
    // The directory change runs in the context the call began, which is then
    // ended, no longer the thread's.
    const scripted::Call &begin = scripted::first(Op::BeginContext);
    const scripted::Call &end = scripted::first(Op::EndContext);
    // The context seen during the directory change must be the very one later passed to the end; a
    // non-null value alone would also accept a second context.
    EXPECT_NE(scripted::first(Op::CatalogNode).currentContext, nullptr);
    EXPECT_EQ(end.contextOnEntry, scripted::first(Op::CatalogNode).currentContext);
    EXPECT_EQ(begin.options, 0);
    EXPECT_TRUE(begin.reservedNull);
    EXPECT_EQ(end.options, 0);
    EXPECT_TRUE(end.reservedNull);
    EXPECT_TRUE(scripted::first(Op::GetCurrentContext).reservedNull);
    // The thread started without a context and must be left that way, or the next call on it would
    // find one and keep it as the thread's own.
    EXPECT_EQ(scripted::currentContext(), nullptr);
}

TEST_F(BridgeTest, CatalogDatabaseConvertsRequiredThenGivenNullableTexts) {
    // The null nodeName in the middle is skipped without a conversion, and the path and comment
    // after it keep their order: D, A, P, C.
    call("catalogDatabase", {"D", "A", null, "P", "C"});
    expectCleanCall();
    std::vector<std::string> converted;
    for (const auto &c : jni().calls()) {
        if (c.function == "GetStringUTFChars") {
            converted.push_back(c.detail);
        }
    }
    EXPECT_THAT(converted, ElementsAre("D", "A", "P", "C"));
}

// When the query finds a context, the call borrows it: exactly two client calls are made, the
// query and the directory change. A begin or an end would take the thread's context away from the
// code that installed it.
TEST_F(BridgeTest, EveryMethodKeepsAContextTheThreadAlreadyHas) {
    for (const Method &m : maintenanceMethods()) {
        SCOPED_TRACE(m.name);
        startOver();
        // This has to follow startOver, which begins each case afresh, and precede the call, whose
        // first client step is the context query.
        scripted::setCurrentContext(scripted::foreignContext());
        call(m, m.validArguments);
        expectNothingPending();
        expectCleanCall();
        EXPECT_THAT(scripted::ops(), ElementsAre(Op::GetCurrentContext, m.clientOp));
        EXPECT_EQ(scripted::first(m.clientOp).currentContext, scripted::foreignContext());
        EXPECT_EQ(scripted::currentContext(), scripted::foreignContext());
    }
}

// ---- The thread's context on every path ---------------------------------------

struct Path {
    // The text only labels the trace. The script is a plain function pointer, so the lambdas in
    // the table can't capture anything.
    const char *what;
    void (*script)();
    std::vector<Arg> nodeArguments;  // catalogTCPIPNode
};

// The four ways a call can go once a context is in place. "NODE12345" has 9 bytes against a limit
// of 8, so that path ends before the directory change. The warning has result 0 and error code
// 1040, and is still reported as a failure because the code is not 0.
const Path kPaths[] = {
    {"normal end", [] {}, {"N1", null, "h", "s"}},
    {"rejected length", [] {}, {"NODE12345", null, "h", "s"}},
    {"client failure", [] { scripted::failAlways(Op::CatalogNode, {-1, -1040}); },
     {"N1", null, "h", "s"}},
    {"client warning", [] { scripted::failAlways(Op::CatalogNode, {0, 1040}); },
     {"N1", null, "h", "s"}},
};

// The context is begun before the lengths are checked, so even a refused text leaves a context to
// end.
TEST_F(BridgeTest, AContextTheCallBeganIsEndedOnEveryPath) {
    for (const Path &path : kPaths) {
        SCOPED_TRACE(path.what);
        startOver();
        path.script();
        call("catalogTCPIPNode", path.nodeArguments);
        expectCleanCall();
        // Both counts are needed: one begun shows that the path really created a context, none
        // live shows that it was ended.
        EXPECT_EQ(scripted::contextsBegun(), 1u);
        EXPECT_EQ(scripted::contextsLive(), 0u);
    }
}

// The same paths as above, now with a context that belongs to the thread. A failure or a refused
// text gives the call no right to end it.
TEST_F(BridgeTest, AContextTheThreadHadIsNeverEnded) {
    for (const Path &path : kPaths) {
        SCOPED_TRACE(path.what);
        startOver();
        scripted::setCurrentContext(scripted::foreignContext());
        path.script();
        call("catalogTCPIPNode", path.nodeArguments);
        expectCleanCall();
        EXPECT_EQ(scripted::count(Op::BeginContext), 0u);
        EXPECT_EQ(scripted::count(Op::EndContext), 0u);
        EXPECT_EQ(scripted::currentContext(), scripted::foreignContext());
    }
}

// ---- Null checks ----------------------------------------------------------------

struct NullCase {
    // The method's name, its arguments in Java order, and the whole exception message.
    const char *method;
    std::vector<Arg> arguments;
    const char *message;
};

// One message per method names all its required parameters, so it is the same whichever of them is
// null, or when all are. Each required position is nulled in turn, which shows that none of them
// is left out of the check.
const NullCase kNullCases[] = {
    {"catalogTCPIPNode", {null, "c", "h", "s"},
     "The nodeName, hostName and service parameters can't be null"},
    {"catalogTCPIPNode", {"n", "c", null, "s"},
     "The nodeName, hostName and service parameters can't be null"},
    {"catalogTCPIPNode", {"n", "c", "h", null},
     "The nodeName, hostName and service parameters can't be null"},
    {"catalogTCPIPNode", {null, null, null, null},
     "The nodeName, hostName and service parameters can't be null"},
    {"unCatalogNode", {null}, "The nodeName can't be null"},
    {"catalogDatabase", {null, "a", "n", "p", "c"},
     "The dbName and dbAlias parameters can't be null"},
    {"catalogDatabase", {"d", null, "n", "p", "c"},
     "The dbName and dbAlias parameters can't be null"},
    {"catalogDatabase", {null, null, null, null, null},
     "The dbName and dbAlias parameters can't be null"},
    {"unCatalogDatabase", {null}, "The database alias can't be null"},
};

TEST_F(BridgeTest, ARequiredNullRaisesIllegalArgumentAndDoesNothingElse) {
    for (const NullCase &c : kNullCases) {
        SCOPED_TRACE(c.message);
        startOver();
        call(c.method, c.arguments);
        expectIllegalArgument(c.message);
        expectCleanCall();
        // No client call at all, not even the context query: the null check comes before the
        // attach, so there is nothing to undo.
        EXPECT_THAT(scripted::calls(), ::testing::IsEmpty());
        // The exact list also rules out any conversion. With only the service null, the three
        // texts before it are still not converted, so no release is owed.
        EXPECT_THAT(jni().functions(), ElementsAre("FindClass", "ThrowNew"));
    }
}

TEST_F(BridgeTest, OptionalNullsAreNoError) {
    call("catalogTCPIPNode", {"n", null, "h", "s"});
    expectNothingPending();
    call("catalogDatabase", {"d", "a", null, null, null});
    expectNothingPending();
    expectCleanCall();
    // There is no startOver between the two calls, so their conversions add up: 3 for the node (n,
    // h, s) and 2 for the database (d, a). The nulls are not converted.
    EXPECT_EQ(jni().conversions(), 5u);
}

TEST_F(BridgeTest, AMissingIllegalArgumentClassLeavesTheLookupErrorPending) {
    // With the class gone, FindClass fails and leaves its own error pending. The bridge must then
    // return without ThrowNew, since JNI does not allow that call while an exception is pending.
    jni().removeClass(fakejni::kIllegalArgument);
    call("unCatalogNode", {null});
    EXPECT_EQ(pendingClass(), fakejni::kNoClassDefFound);
    expectCleanCall();
    EXPECT_THAT(scripted::calls(), ::testing::IsEmpty());
}

// ---- Length checks ----------------------------------------------------------------

struct LengthCase {
    const char *what;
    std::vector<Arg> arguments;  // catalogTCPIPNode
    // Being null is also what makes the test expect a completed directory change instead of a
    // refusal.
    const char *message;         // nullptr: accepted
};

// Each parameter's own rule is in the node text table (maintenance_test);
// here the order of the checks and what a refusal leaves.
const LengthCase kLengthCases[] = {
    {"every text at its limit", {repeat('N', 8), repeat('c', 30), repeat('h', 255), repeat('s', 14)},
     nullptr},
    {"the first over-long parameter is reported",
     {repeat('N', 9), repeat('c', 31), repeat('h', 256), repeat('s', 15)},
     "The length of parameter nodeName can't exceed 8 characters"},
    {"comment before hostName", {"N", repeat('c', 31), repeat('h', 256), repeat('s', 15)},
     "The length of parameter comment can't exceed 30 characters"},
    {"hostName before service", {"N", null, repeat('h', 256), repeat('s', 15)},
     "The length of parameter hostName can't exceed 255 characters"},
    {"service last", {"N", null, "h", repeat('s', 15)},
     "The length of parameter service can't exceed 14 characters"},
};

// Lengths are checked in Java order, nodeName, comment, hostName, service, which differs from the
// conversion order, where the comment comes last. Each refused case makes the parameter reported
// before it valid and keeps the later ones too long, so the message shows which check ran first.
TEST_F(BridgeTest, CatalogNodeChecksLengthsInOrder) {
    for (const LengthCase &c : kLengthCases) {
        SCOPED_TRACE(c.what);
        startOver();
        call("catalogTCPIPNode", c.arguments);
        expectCleanCall();
        EXPECT_EQ(scripted::contextsLive(), 0u);
        if (c.message == nullptr) {
            expectNothingPending();
            EXPECT_EQ(scripted::count(Op::CatalogNode), 1u);
        } else {
            expectIllegalArgument(c.message);
            // A refusal comes from the bridge itself: the directory change never starts and there
            // is no client error to fetch a message for. The context already begun still has to be
            // ended, exactly once.
            EXPECT_EQ(scripted::count(Op::CatalogNode), 0u);
            EXPECT_EQ(scripted::count(Op::GetMessageText), 0u);
            EXPECT_EQ(scripted::count(Op::EndContext), 1u);
        }
    }
}

TEST_F(BridgeTest, UncatalogNodeChecksTheNodeNameOnly) {
    // Nine bytes without a blank, one over the limit of 8. The blank matters: this method measures
    // only the first word of the name.
    call("unCatalogNode", {"ABCDEFGHI"});
    expectIllegalArgument("The length of parameter nodeName can't exceed 8 characters");
    EXPECT_EQ(scripted::count(Op::UncatalogNode), 0u);
    expectCleanCall();
    EXPECT_EQ(scripted::contextsLive(), 0u);
}

TEST_F(BridgeTest, DatabaseMethodsCheckNoLengths) {
    // 300 bytes exceed every limit of the node parameters, the largest being 255, so a length
    // check borrowed from catalogTCPIPNode would show here.
    call("catalogDatabase", {repeat('D', 300), repeat('A', 300), repeat('N', 300), null, null});
    call("unCatalogDatabase", {repeat('A', 300)});
    expectNothingPending();
    EXPECT_EQ(scripted::count(Op::CatalogDatabase), 1u);
    EXPECT_EQ(scripted::count(Op::UncatalogDatabase), 1u);
}

// ---- Client failures: reason codes and messages ----------------------------------

TEST_F(BridgeTest, AClientFailureRaisesTheMethodsReasonCodeWithTheClientsMessage) {
    // Each pair is the result and the error code. All four are failures, because any error code
    // other than 0 counts, positive or negative, and a result of 0 does not excuse it.
    const scripted::Outcome outcomes[] = {{-1, -1040}, {1, 1040}, {0, 7}, {0, -1}};
    for (const Method &m : maintenanceMethods()) {
        for (const scripted::Outcome outcome : outcomes) {
            SCOPED_TRACE(std::string(m.name) + " error code " + std::to_string(outcome.errorCode));
            startOver();
            scripted::failAlways(m.clientOp, outcome);
            scripted::setMessageText("VEMO0042 the alias is not cataloged.");
            call(m, m.validArguments);
            // The reason code and the prefix depend on the method, the rest of the message on the
            // client, so every method is run with every outcome.
            expectHostConnectionException(
                m.reasonCode, std::string(m.reportPrefix) + "VEMO0042 the alias is not cataloged.");
            expectCleanCall();
            // The texts are released before the report, the context ended after.
            EXPECT_THAT(scripted::ops(),
                        ElementsAre(Op::GetCurrentContext, Op::BeginContext, m.clientOp,
                                    Op::GetMessageText, Op::EndContext));
            // The report ends in Throw, not ThrowNew: this exception carries a reason code besides
            // its message, and ThrowNew can pass only a message.
            EXPECT_EQ(jni().functions().back(), "Throw");
            // Five JNI calls follow the last release, ending with Throw, so the sixth from the end
            // is that release. A report that makes more or fewer JNI calls needs another number
            // here.
            EXPECT_EQ(jni().functions()[jni().functions().size() - 6], "ReleaseStringUTFChars");
            // The message is asked for the status area the client call filled.
            const scripted::Call &text = scripted::first(Op::GetMessageText);
            EXPECT_EQ(text.status, scripted::first(m.clientOp).status);
            EXPECT_EQ(text.errorCodeOnEntry, outcome.errorCode);
            EXPECT_EQ(text.bufferSize, 512);
            EXPECT_EQ(text.lineWidth, 512);
            EXPECT_EQ(text.texts.at(0), "vemosql.mo");
        }
    }
}

TEST_F(BridgeTest, ANonZeroResultWithErrorCodeZeroIsNoFailure) {
    for (const Method &m : maintenanceMethods()) {
        SCOPED_TRACE(m.name);
        startOver();
        // The counterpart of the outcomes above: result -1 with error code 0. Only the error code
        // decides, so no message is fetched and nothing is thrown.
        scripted::failAlways(m.clientOp, {-1, 0});
        call(m, m.validArguments);
        expectNothingPending();
        EXPECT_EQ(scripted::count(Op::GetMessageText), 0u);
    }
}

TEST_F(BridgeTest, TheClientsMessageIsNeverCutNorUsedAsAFormat) {
    struct Message {
        // The text is what the client supplies; the expected string is what follows the method's
        // prefix in the exception, in modified UTF-8.
        const char *what;
        std::string text;
        std::string expected;
    };
    std::string latin1Expected;
    // A byte 0xE9 followed by another one is not valid UTF-8, so the message is read as ISO-8859-1
    // and each byte becomes the two bytes C3 A9. 511 bytes grow to 1022, so the converted text
    // needs more room than the client's 512-byte buffer.
    for (int i = 0; i < 511; ++i) latin1Expected += "\xC3\xA9";
    const Message messages[] = {
        {"511 bytes", repeat('m', 511), repeat('m', 511)},
        {"format directives", "%s%n%x%%", "%s%n%x%%"},
        {"511 bytes taken as ISO-8859-1", repeat('\xE9', 511), latin1Expected},
        {"a 4-byte sequence", "bad \xF0\x9F\x98\x80 row", "bad \xED\xA0\xBD\xED\xB8\x80 row"},
        {"longer than the buffer", repeat('m', 600), repeat('m', 511)},
        {"empty", "", ""},
    };
    // The buffer holds 512 bytes with the terminating zero, so 511 arrive whole and of 600 the
    // first 511 arrive. The 4-byte sequence F0 9F 98 80 becomes two surrogates of 3 bytes each,
    // the form JNI expects. Percent signs must come out unchanged, and an empty message leaves the
    // prefix alone.
    for (const Message &message : messages) {
        SCOPED_TRACE(message.what);
        startOver();
        scripted::failAlways(Op::UncatalogDatabase, {-1, -1});
        scripted::setMessageText(message.text);
        call("unCatalogDatabase", {"A"});
        expectHostConnectionException(132, "Error uncataloging database: " + message.expected);
        expectCleanCall();
    }
}

// ---- The context operations failing ------------------------------------------------

TEST_F(BridgeTest, AFailedAttachRaises133AndDoesNothingElse) {
    struct Failure {
        Op op;
        const char *message;
    };
    // The two steps of attaching, in the order they run. The begin is reached because the query
    // succeeds and finds no context.
    const Failure failures[] = {
        {Op::GetCurrentContext, "Wasn't able to query thread context"},
        {Op::BeginContext, "Wasn't able to create thread context"},
    };
    for (const Method &m : maintenanceMethods()) {
        for (const Failure &failure : failures) {
            SCOPED_TRACE(std::string(m.name) + " " + failure.message);
            startOver();
            scripted::failAlways(failure.op, {-1, -1});
            call(m, m.validArguments);
            // Reason code 133 stands for the context operations in all the methods, in place of
            // the method's own code.
            expectHostConnectionException(133, failure.message);
            expectCleanCall();
            // The attach precedes the conversions, so there are no texts to release, and without a
            // context of its own the call has none to end.
            EXPECT_EQ(jni().conversions(), 0u);
            EXPECT_EQ(scripted::count(m.clientOp), 0u);
            EXPECT_EQ(scripted::count(Op::EndContext), 0u);
        }
    }
}

// The directory change has already been made when the end fails. The caller gets an exception all
// the same, so 133 with this message does not mean that nothing changed.
TEST_F(BridgeTest, AFailedEndAfterSuccessRaises133) {
    for (const Method &m : maintenanceMethods()) {
        SCOPED_TRACE(m.name);
        startOver();
        scripted::failAlways(Op::EndContext, {-1, -1});
        call(m, m.validArguments);
        expectHostConnectionException(133, "Wasn't able to release thread context");
        expectCleanCall();
    }
}

// An exception raised earlier in the call is the one the caller receives;
// the end is still attempted, and nothing runs with an exception pending.
TEST_F(BridgeTest, AFailedEndLeavesTheEarlierExceptionInPlace) {
    scripted::failAlways(Op::EndContext, {-1, -1});
    scripted::failAlways(Op::CatalogDatabase, {-1, -1});
    scripted::setMessageText("duplicate alias");
    call("catalogDatabase", {"D", "A", null, null, null});
    // Code 131 and the client's message, not 133: the failed end must not replace the exception
    // already pending.
    expectHostConnectionException(131, "Error cataloging database: duplicate alias");
    EXPECT_EQ(scripted::count(Op::EndContext), 1u);
    expectCleanCall();

    // The same rule for an exception that the bridge raised itself, a refused length, with no
    // client failure before it.
    startOver();
    scripted::failAlways(Op::EndContext, {-1, -1});
    call("catalogTCPIPNode", {repeat('N', 9), null, "h", "s"});
    expectIllegalArgument("The length of parameter nodeName can't exceed 8 characters");
    EXPECT_EQ(scripted::count(Op::EndContext), 1u);
    expectCleanCall();
}

TEST_F(BridgeTest, AMissingExceptionClassOrConstructorLeavesTheLookupErrorPending) {
    scripted::failAlways(Op::UncatalogDatabase, {-1, -1});
    // The client's failure can't be reported without its exception class, so the error of the
    // lookup itself is what the caller receives.
    jni().removeClass(fakejni::kHostConnection);
    call("unCatalogDatabase", {"A"});
    EXPECT_EQ(pendingClass(), fakejni::kNoClassDefFound);
    expectCleanCall();
    // The context is ended even though the report could not be built; otherwise the thread would
    // keep a context that nobody ends.
    EXPECT_EQ(scripted::count(Op::EndContext), 1u);
}

}  // namespace
}  // namespace bridge_test
