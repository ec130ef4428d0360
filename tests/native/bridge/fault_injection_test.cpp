// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// Each JNI call, then each client call, made to fail in turn: no JNI
// function runs with an exception pending, nothing is left unreleased, a
// context the call began is always handed back, and the caller always gets
// an exception.
#include "bridge_fixture.h"

namespace bridge_test {
namespace {

using scripted::Op;

// A course through the frame: what the client does, and the method.
struct Scenario {
    const char *what;
    const char *method;
    std::vector<Arg> arguments;  // empty: the method's valid arguments
    void (*script)();
};

const Scenario kScenarios[] = {
    {"catalogTCPIPNode succeeds", "catalogTCPIPNode", {}, [] {}},
    {"catalogTCPIPNode rejects a length", "catalogTCPIPNode", {"N", "c", "h", repeat('s', 15)},
     [] {}},
    {"catalogTCPIPNode fails in the client", "catalogTCPIPNode", {},
     [] { scripted::failAlways(Op::CatalogNode, {-1, -1}); }},
    {"unCatalogNode fails in the client", "unCatalogNode", {},
     [] { scripted::failAlways(Op::UncatalogNode, {-1, -1}); }},
    {"catalogDatabase succeeds", "catalogDatabase", {}, [] {}},
    {"catalogDatabase fails in the client", "catalogDatabase", {},
     [] { scripted::failAlways(Op::CatalogDatabase, {-1, -1}); }},
    {"unCatalogDatabase fails, then its end", "unCatalogDatabase", {},
     [] {
         scripted::failAlways(Op::UncatalogDatabase, {-1, -1});
         scripted::failAlways(Op::EndContext, {-1, -1});
     }},
    {"the end fails after success", "unCatalogDatabase", {},
     [] { scripted::failAlways(Op::EndContext, {-1, -1}); }},
    {"a null argument", "catalogDatabase", {null, "A", null, null, null}, [] {}},
};

class FaultInjection : public BridgeTest {
protected:
    void run(const Scenario &s) {
        const Method &m = method(s.method);
        s.script();
        call(m, s.arguments.empty() ? m.validArguments : s.arguments);
    }
};

TEST_F(FaultInjection, EachJniCallFailingInTurn) {
    for (const Scenario &s : kScenarios) {
        startOver();
        run(s);
        const std::size_t failable = jni().failableCalls();
        ASSERT_GT(failable, 0u) << s.what;
        for (std::size_t k = 1; k <= failable; ++k) {
            SCOPED_TRACE(std::string(s.what) + ", JNI call " + std::to_string(k) + " fails");
            startOver();
            jni().failAt(k);
            run(s);
            expectCleanCall();
            ASSERT_NE(jni().pending(), nullptr);
            // Once a conversion failed, the client saw no directory change.
            for (const fakejni::JniCall &c : jni().calls()) {
                if (c.function == "GetStringUTFChars" && c.failedByInjection) {
                    EXPECT_EQ(scripted::count(method(s.method).clientOp), 0u);
                    EXPECT_EQ(pendingClass(), fakejni::kOutOfMemory);
                }
            }
        }
    }
}

TEST_F(FaultInjection, EachClientCallFailingInTurn) {
    for (const Scenario &s : kScenarios) {
        startOver();
        run(s);
        const std::size_t clientCalls = scripted::calls().size();
        for (std::size_t n = 1; n <= clientCalls; ++n) {
            SCOPED_TRACE(std::string(s.what) + ", client call " + std::to_string(n) + " fails");
            startOver();
            scripted::failCallNumber(n, {-1, -1});
            run(s);
            expectCleanCall();
            ASSERT_NE(jni().pending(), nullptr);
        }
    }
}

}  // namespace
}  // namespace bridge_test
