// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0
//
// A libFuzzer target for getCatalog through its exported entry point and the
// calling frame.
//
// Each input becomes one getCatalog call on the fake JNIEnv against the
// scripted client: whether the thread already has a client context, which
// client calls fail (the context calls, the scan opens and closes, a get-next
// call of each directory, through the result or through the status area
// alone), a failing allocation and a failing JNI call, and the two
// directories. The run stops with a message and an abort when what happened
// differs from what a model of the frame works out from the input:
//   - the client calls in their order, and a context the call began left
//     live, or one that the thread had ended;
//   - the result: the catalog list the model's snapshot gives (after a
//     failed allocation, that list with some whole entries left out), or
//     null; a partial list is never handed back;
//   - the exception left pending: none, 133 with the attach's or the
//     release's message, 128 without a message, or the virtual machine's own
//     error when a JNI call failed;
//   - a JNI rule broken, more than 16 live references, or references left
//     live besides the list and what raising an exception makes;
//   - a scan left open or a block of the library left allocated.
//
// The input, byte by byte:
//   0  flags: 1 the thread has a client context before the call, 2 the node
//      scan does not open, 4 the database scan does not open, 8 get-next
//      failures come through the status area alone (a zero result), 16 the
//      failing allocation is followed by every later one, 32 both scan
//      closes fail
//   1  the context calls that fail, with result -1: bit 0 the query, bit 1
//      the begin, bit 2 the end; bit 3 the query fails with result 0 and
//      error code 7 instead (a warning the frame does not look at)
//   2  the get-next node call that fails (0: none)
//   3  the get-next database call that fails (0: none)
//   4  the allocation that fails (0: none)
//   5  the failable JNI call that fails (0: none)
//   then the directories' entries until the input ends (catalog_model.h).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "catalog_model.h"
#include "entry_points.h"
#include "fake_jni.h"
#include "failing_heap.h"
#include "fresh_jni.h"
#include "fuzz_support.h"
#include "scripted_client.h"

namespace {

using fuzz::fault;
using fuzz::require;
using scripted::Op;

enum Flag : std::uint8_t {
    kThreadHasContext = 1,
    kNodeScanFails = 2,
    kDatabaseScanFails = 4,
    kStatusOnlyFailures = 8,
    kAllocationsFailFromThenOn = 16,
    kClosesFail = 32,
};

enum ContextFailure : std::uint8_t {
    kQueryFails = 1,
    kBeginFails = 2,
    kEndFails = 4,
    kQueryWarns = 8,
};

constexpr std::size_t kHeaderSize = 6;

struct Plan {
    std::uint8_t flags = 0;
    std::uint8_t contextFailures = 0;
    std::uint8_t failingNode = 0;
    std::uint8_t failingDatabase = 0;
    std::uint8_t failingAllocation = 0;
    std::uint8_t failingJniCall = 0;
    catalog_model::Directories directories;

    bool has(Flag flag) const { return (flags & flag) != 0; }
    bool contextFails(ContextFailure failure) const { return (contextFailures & failure) != 0; }
};

Plan readPlan(const std::uint8_t *data, std::size_t size) {
    fuzz::Reader in(data, size);
    Plan plan;
    plan.flags = in.byte();
    plan.contextFailures = in.byte();
    plan.failingNode = in.byte();
    plan.failingDatabase = in.byte();
    plan.failingAllocation = in.byte();
    plan.failingJniCall = in.byte();
    plan.directories = catalog_model::readDirectories(in);
    return plan;
}

constexpr scripted::Outcome kFailure{-1, -1};

void scriptClient(const Plan &plan) {
    catalog_model::scriptDirectories(plan.directories,
                                     {plan.has(kNodeScanFails), plan.has(kDatabaseScanFails), plan.failingNode,
                                      plan.failingDatabase, plan.has(kStatusOnlyFailures)});
    if (plan.has(kThreadHasContext)) {
        scripted::setCurrentContext(scripted::foreignContext());
    }
    if (plan.contextFails(kQueryFails)) {
        scripted::failAlways(Op::GetCurrentContext, kFailure);
    } else if (plan.contextFails(kQueryWarns)) {
        scripted::failAlways(Op::GetCurrentContext, {0, 7});
    }
    if (plan.contextFails(kBeginFails)) {
        scripted::failAlways(Op::BeginContext, kFailure);
    }
    if (plan.contextFails(kEndFails)) {
        scripted::failAlways(Op::EndContext, kFailure);
    }
    if (plan.has(kClosesFail)) {
        scripted::failAlways(Op::CloseNodeScan, kFailure);
        scripted::failAlways(Op::CloseDatabaseScan, kFailure);
    }
}

// ---- The model ------------------------------------------------------------------

struct Exception {
    enum class Kind { None, HostConnection, VirtualMachine };
    Kind kind = Kind::None;
    int reasonCode = 0;
    std::optional<std::string> message;
};

// What the frame does with the context and the snapshot, and what it leaves
// pending, when no allocation and no JNI call fails.
struct Outcome {
    std::vector<Op> ops;  // the client calls, in order
    bool listMade = false;
    Exception exception;
    bool contextBegun = false;
};

Exception hostConnection(int reasonCode, std::optional<std::string> message) {
    return {Exception::Kind::HostConnection, reasonCode, std::move(message)};
}

// A scan's calls: the open, the get-next calls until one delivers nothing
// (entries delivered, then the failing or ending one), and the close.
void addScan(std::vector<Op> &ops, Op open, Op next, Op close, bool opens, std::size_t entries,
             std::uint8_t failingCall) {
    ops.push_back(open);
    if (!opens) {
        return;
    }
    const std::size_t delivered = failingCall == 0 ? entries : std::min<std::size_t>(entries, failingCall - 1);
    ops.insert(ops.end(), delivered + 1, next);
    ops.push_back(close);
}

Outcome modelCall(const Plan &plan) {
    Outcome outcome;
    outcome.ops.push_back(Op::GetCurrentContext);
    if (plan.contextFails(kQueryFails)) {
        outcome.exception = hostConnection(133, "Wasn't able to query thread context");
        return outcome;
    }
    // A query that only warns writes no context.
    if (!plan.has(kThreadHasContext) || plan.contextFails(kQueryWarns)) {
        outcome.ops.push_back(Op::BeginContext);
        if (plan.contextFails(kBeginFails)) {
            outcome.exception = hostConnection(133, "Wasn't able to create thread context");
            return outcome;
        }
        outcome.contextBegun = true;
    }
    const bool nodeScanOpens = !plan.has(kNodeScanFails);
    // The frame allocates nothing: the first allocation is the snapshot's
    // local-system entry, without which there is no snapshot.
    const bool localSystemEntryLost = nodeScanOpens && plan.failingAllocation == 1;
    if (localSystemEntryLost) {
        outcome.ops.insert(outcome.ops.end(), {Op::OpenNodeScan, Op::CloseNodeScan});
    } else {
        addScan(outcome.ops, Op::OpenNodeScan, Op::GetNextNode, Op::CloseNodeScan, nodeScanOpens,
                plan.directories.nodes.size(), plan.failingNode);
    }
    if (nodeScanOpens && !localSystemEntryLost) {
        addScan(outcome.ops, Op::OpenDatabaseScan, Op::GetNextDatabase, Op::CloseDatabaseScan,
                !plan.has(kDatabaseScanFails), plan.directories.databases.size(), plan.failingDatabase);
        outcome.listMade = true;
    } else {
        outcome.exception = hostConnection(128, std::nullopt);
    }
    if (outcome.contextBegun) {
        outcome.ops.push_back(Op::EndContext);
        if (plan.contextFails(kEndFails) && outcome.exception.kind == Exception::Kind::None) {
            outcome.exception = hostConnection(133, "Wasn't able to release thread context");
        }
    }
    return outcome;
}

// ---- The checks -----------------------------------------------------------------

bool jniCallFailed(const fakejni::FakeJni &jni) {
    const auto &calls = jni.calls();
    return std::any_of(calls.begin(), calls.end(), [](const fakejni::JniCall &c) { return c.failedByInjection; });
}

void checkClientCalls(const Outcome &expected) {
    require(scripted::ops() == expected.ops, "the client calls are not the model's");
}

void checkContexts(const Plan &plan, const Outcome &expected) {
    require(scripted::strayEnds() == 0, "a context ended that the call did not begin");
    const bool leftLive = expected.contextBegun && plan.contextFails(kEndFails);
    require(scripted::contextsLive() == (leftLive ? 1u : 0u), "a context the call began left unended");
    if (plan.has(kThreadHasContext) && scripted::contextsBegun() == 0) {
        require(scripted::currentContext() == scripted::foreignContext(), "the thread lost the context it had");
    }
}

void checkException(const fakejni::Object *pending, const Exception &expected) {
    switch (expected.kind) {
    case Exception::Kind::None:
        require(pending == nullptr, "an exception pending, and the model has none");
        return;
    case Exception::Kind::VirtualMachine:
        require(pending != nullptr && pending->madeBy == "the virtual machine",
                "after a failed JNI call, another exception than its error is pending");
        return;
    case Exception::Kind::HostConnection:
        require(pending != nullptr && pending->className == fakejni::kHostConnection &&
                    pending->cause == nullptr && pending->firstCode == 255 &&
                    pending->reasonCode == expected.reasonCode && pending->message == expected.message,
                "not the model's HostConnectionException");
        require(pending->madeBy == (expected.message ? "(Ljava/lang/Throwable;IILjava/lang/String;)V"
                                                     : "(Ljava/lang/Throwable;II)V"),
                "the HostConnectionException made with another constructor");
        return;
    }
}

void checkReferences(const fakejni::FakeJni &jni, jobject result) {
    for (const std::string &violation : jni.violations()) {
        fault("the call broke a JNI rule: " + violation);
    }
    require(jni.peakOverCapacity() == 0, "more live local references than the 16 granted");
    const std::size_t list = result != nullptr ? 1 : 0;
    if (jni.pending() == nullptr) {
        require(jni.localsLive() == list, "references other than the list left live");
    } else {
        require(jni.localsLive() <= list + 3, "more references left live than raising an exception makes");
    }
}

// The list handed back is the model's, or after a failed allocation the
// model's with whole entries left out.
void checkList(const Plan &plan, const fakejni::Object *catalog, bool allocationFailed) {
    const catalog_model::Delivered entries = catalog_model::deliveredEntries(
        plan.directories, plan.failingNode, plan.failingDatabase, plan.has(kDatabaseScanFails));
    if (!allocationFailed) {
        catalog_model::checkTree(catalog, catalog_model::attach(entries.nodes, entries.databases));
        return;
    }
    catalog_model::checkWholeEntriesLeftOut(catalog, entries);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < kHeaderSize) {
        return -1;  // not kept in the corpus
    }
    const Plan plan = readPlan(data, size);
    scriptClient(plan);
    fakejni::FakeJni &jni = fuzz::freshJni(plan.failingJniCall);
    jobject result = nullptr;
    bool allocationFailed = false;
    {
        failing_heap::Watch watch;
        if (plan.failingAllocation != 0) {
            plan.has(kAllocationsFailFromThenOn) ? watch.failFrom(plan.failingAllocation)
                                                 : watch.failAt(plan.failingAllocation);
        }
        result = Java_com_orlix_tavrik_hostconnection_UtilityCollection_getCatalog(jni.env(), nullptr);
        allocationFailed = watch.failures() > 0;
        require(watch.held() == 0, "blocks of the snapshot left allocated");
    }
    require(scripted::openNodeScans() == 0 && scripted::openDatabaseScans() == 0, "a scan left open");

    const Outcome expected = modelCall(plan);
    checkClientCalls(expected);
    checkContexts(plan, expected);
    checkReferences(jni, result);
    const bool jniFailed = jniCallFailed(jni);
    checkException(jni.pending(), jniFailed ? Exception{Exception::Kind::VirtualMachine, 0, {}} : expected.exception);
    if (result != nullptr) {
        require(expected.listMade, "a list, and the model has none");
        checkList(plan, jni.object(result), allocationFailed);
    } else {
        require(!expected.listMade || jniFailed, "no list, and nothing failed");
    }
    return 0;
}
