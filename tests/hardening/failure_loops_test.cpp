// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// Every failure in turn. For one call of each native method, the k-th nothrow
// allocation, the k-th failable JNI call and the k-th client call fail, once
// and then from the k-th on, for k = 1, 2, ... until the call runs through
// untouched. Each run must end exactly as the contract says for the failure
// it met, and no run may break a JNI rule (a call while an exception is
// pending among them), leave a converted string unreleased, keep a context it
// began, leave a scan open, pass the 16 local references the virtual machine
// grants unasked, or leave a block allocated.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bridge_fixture.h"
#include "failing_heap.h"

namespace hardening_test {
namespace {

using bridge_test::Arg;
using bridge_test::null;
using scripted::Op;

constexpr const char *kCatalogMethod = "getCatalog";

// The catalog every course's client holds: databases on the local system,
// on each node, and one on a node the directory lacks.
std::vector<NodeDirectoryEntry> catalogNodes() {
    return {scripted::nodeEntry("NODE1", "payroll", "db1.example.org", "41000"),
            scripted::nodeEntry("NODE2", "", "reports.example.org", "report")};
}

std::vector<DatabaseDirectoryEntry> catalogDatabases() {
    return {scripted::databaseEntry("PAY", "PAYDB", "/pay", "NODE1", "pay data"),
            scripted::databaseEntry("LOC", "LOCDB", "/loc", "", "local"),
            scripted::databaseEntry("ORPHAN", "ORPHDB", "", "NOSUCH", ""),
            scripted::databaseEntry("HR", "HRDB", "", "NODE1", ""),
            scripted::databaseEntry("TAX", "TAXDB", "/tax", "NODE2", "tax")};
}

// One call of a native method, and what the client does around it.
struct Course {
    const char *what;
    const char *method;          // kCatalogMethod or a maintenance method
    std::vector<Arg> arguments;  // empty: the method's valid arguments
    void (*script)();
};

const Course kCourses[] = {
    {"catalogTCPIPNode", "catalogTCPIPNode", {}, [] {}},
    {"catalogTCPIPNode with an over-long service", "catalogTCPIPNode",
     {"NODE1", null, "db.example.org", std::string(15, 's')}, [] {}},
    {"unCatalogNode", "unCatalogNode", {}, [] {}},
    {"catalogDatabase", "catalogDatabase", {}, [] {}},
    {"catalogDatabase refused by the client", "catalogDatabase",
     {"SALES", "SALES1", null, null, null},
     [] { scripted::failAlways(Op::CatalogDatabase, {-1, -1}); }},
    {"unCatalogDatabase", "unCatalogDatabase", {}, [] {}},
    {"getCatalog", kCatalogMethod, {}, [] {}},
    {"getCatalog whose end fails", kCatalogMethod, {},
     [] { scripted::failAlways(Op::EndContext, {-1, -1}); }},
    {"getCatalog on a thread with a context", kCatalogMethod, {},
     [] { scripted::setCurrentContext(scripted::foreignContext()); }},
};

bool readsTheCatalog(const Course &course) { return std::string(course.method) == kCatalogMethod; }

enum class Mode { kOnce, kFromThenOn };
constexpr Mode kModes[] = {Mode::kOnce, Mode::kFromThenOn};

std::string describe(const Course &course, Mode mode, const char *fault) {
    return std::string(course.what) + ": each " + fault +
           (mode == Mode::kOnce ? " failing once" : " failing, and every one after it");
}

// How a call ended: its result and its pending exception, each as a dump.
struct Ending {
    std::string result;
    std::string pending;
    bool operator==(const Ending &) const = default;
};

std::ostream &operator<<(std::ostream &out, const Ending &ending) {
    return out << "result " << ending.result << ", pending " << ending.pending;
}

// The dump of the exception the contract prescribes.
std::string thrown(const char *className, std::optional<int> reasonCode,
                   std::optional<std::string> message) {
    fakejni::Object exception;
    exception.kind = fakejni::Object::Kind::Throwable;
    exception.className = className;
    if (reasonCode) {
        exception.firstCode = 255;
        exception.reasonCode = reasonCode;
    }
    exception.message = std::move(message);
    return fakejni::dump(&exception);
}

std::string hostConnection(int reasonCode, std::optional<std::string> message) {
    return thrown(fakejni::kHostConnection, reasonCode, std::move(message));
}

const std::string kNothing = fakejni::dump(nullptr);

// A catalog list as plain lines: each node map's texts, with the dumps of
// its database maps.
using CatalogLines = std::vector<std::pair<std::string, std::vector<std::string>>>;

CatalogLines linesOf(const fakejni::Object *catalog) {
    CatalogLines lines;
    if (catalog == nullptr) {
        return lines;
    }
    for (const fakejni::Object *map : catalog->elements) {
        std::string node;
        for (const char *key : {"NODE NAME", "HOST NAME", "SERVICE", "COMMENT"}) {
            node += fakejni::dump(map->get(key)) + "|";
        }
        std::vector<std::string> databases;
        if (const fakejni::Object *list = map->get("DATABASES")) {
            for (const fakejni::Object *database : list->elements) {
                databases.push_back(fakejni::dump(database));
            }
        }
        lines.emplace_back(std::move(node), std::move(databases));
    }
    return lines;
}

bool isSubsequence(const std::vector<std::string> &part, const std::vector<std::string> &whole) {
    std::size_t at = 0;
    for (const std::string &line : whole) {
        if (at < part.size() && part[at] == line) {
            ++at;
        }
    }
    return at == part.size();
}

// True when catalog is full with some entries left out whole: the
// local-system entry first, the other nodes in order, each with some of its
// databases in order.
bool leavesOutWholeEntriesOnly(const CatalogLines &catalog, const CatalogLines &full) {
    if (catalog.empty() || full.empty() || catalog[0].first != full[0].first) {
        return false;
    }
    std::size_t at = 0;
    for (const auto &[node, databases] : catalog) {
        while (at < full.size() && full[at].first != node) {
            ++at;
        }
        if (at == full.size() || !isSubsequence(databases, full[at].second)) {
            return false;
        }
        ++at;
    }
    return true;
}

// The entries of a directory that a scan delivered before the client ended
// it: get-next calls count while they give 0 with a status of 0.
std::size_t deliveredBy(Op next) {
    std::size_t delivered = 0;
    for (const scripted::Call &call : scripted::calls()) {
        if (call.op == next) {
            if (call.result != 0 || call.errorCode != 0) {
                break;
            }
            ++delivered;
        }
    }
    return delivered;
}

const scripted::Call *firstCall(Op op) {
    for (const scripted::Call &call : scripted::calls()) {
        if (call.op == op) {
            return &call;
        }
    }
    return nullptr;
}

bool failed(Op op) {
    const scripted::Call *call = firstCall(op);
    return call != nullptr && call->result != 0;
}

class FailureLoops : public bridge_test::BridgeTest {
protected:
    // A fresh virtual machine and client for the next run of course.
    void prepare(const Course &course) {
        startOver();
        scripted::setNodeEntries(catalogNodes());
        scripted::setDatabaseEntries(catalogDatabases());
        course.script();
    }

    jobject run(const Course &course) {
        if (readsTheCatalog(course)) {
            return Java_com_orlix_tavrik_hostconnection_UtilityCollection_getCatalog(jni().env(),
                                                                                      nullptr);
        }
        const bridge_test::Method &m = bridge_test::method(course.method);
        call(m, course.arguments.empty() ? m.validArguments : course.arguments);
        return nullptr;
    }

    Ending ending(jobject result) {
        return {fakejni::dump(jni().object(result)), fakejni::dump(jni().pending())};
    }

    // What every run must leave behind, whatever failed in it.
    void expectNothingLeft(const failing_heap::Watch &watch) {
        expectCleanCall();
        EXPECT_EQ(jni().peakOverCapacity(), 0u) << "more live local references than granted";
        EXPECT_EQ(scripted::openNodeScans(), 0) << "a node scan left open";
        EXPECT_EQ(scripted::openDatabaseScans(), 0) << "a database scan left open";
        EXPECT_EQ(watch.held(), 0u) << "a block left allocated";
    }

    // The untouched run of a course: how it ends and what it goes through.
    struct Reference {
        Ending ending;
        CatalogLines catalog;
        std::size_t allocations;
    };

    Reference referenceOf(const Course &course) {
        prepare(course);
        failing_heap::Watch watch;
        const jobject result = run(course);
        expectNothingLeft(watch);
        return {ending(result), linesOf(jni().object(result)), watch.allocations()};
    }

    // The catalog getCatalog gives when the scans deliver only this many
    // entries of each directory.
    std::string catalogOf(const Course &course, std::size_t nodes, std::size_t databases) {
        prepare(course);
        std::vector<NodeDirectoryEntry> nodeEntries = catalogNodes();
        std::vector<DatabaseDirectoryEntry> databaseEntries = catalogDatabases();
        nodeEntries.resize(nodes);
        databaseEntries.resize(databases);
        scripted::setNodeEntries(nodeEntries);
        scripted::setDatabaseEntries(databaseEntries);
        return fakejni::dump(jni().object(run(course)));
    }

    // The ending the contract gives for what the client did in the run just
    // made. Reads the client's record, so call it before anything else runs.
    Ending contractEnding(const Course &course, const Reference &reference) {
        if (failed(Op::GetCurrentContext)) {
            return {kNothing, hostConnection(133, "Wasn't able to query thread context")};
        }
        if (failed(Op::BeginContext)) {
            return {kNothing, hostConnection(133, "Wasn't able to create thread context")};
        }
        const bool endFailed = failed(Op::EndContext);
        Ending ending =
            readsTheCatalog(course) ? catalogEnding(course) : maintenanceEnding(course, reference);
        if (endFailed && ending.pending == kNothing) {
            ending.pending = hostConnection(133, "Wasn't able to release thread context");
        }
        return ending;
    }

    Ending maintenanceEnding(const Course &course, const Reference &reference) {
        const bridge_test::Method &m = bridge_test::method(course.method);
        const scripted::Call *operation = firstCall(m.clientOp);
        if (operation != nullptr && operation->errorCode != 0) {
            return {kNothing, hostConnection(m.reasonCode, std::string(m.reportPrefix) +
                                                               scripted::kDefaultMessage)};
        }
        // A refusal of the frame's own (a length) does not depend on the client.
        const bool refusedByTheFrame = reference.ending.pending.starts_with(fakejni::kIllegalArgument);
        return {kNothing, refusedByTheFrame ? reference.ending.pending : kNothing};
    }

    Ending catalogEnding(const Course &course) {
        if (failed(Op::OpenNodeScan)) {
            return {kNothing, hostConnection(128, std::nullopt)};
        }
        const std::size_t nodes = deliveredBy(Op::GetNextNode);
        const std::size_t databases = failed(Op::OpenDatabaseScan) ? 0 : deliveredBy(Op::GetNextDatabase);
        return {catalogOf(course, nodes, databases), kNothing};
    }

    // Runs course again and again with fault k planned by plan, k = 1, 2, ...
    // Each faulted run is judged by judge; the first run that meets no fault
    // ends the loop and must end as the untouched run did.
    void failInTurn(const Course &course, const std::function<void(std::size_t, failing_heap::Watch &)> &plan,
                    const std::function<bool(const failing_heap::Watch &)> &faulted,
                    const std::function<void(jobject, const Reference &)> &judge) {
        const Reference reference = referenceOf(course);
        for (std::size_t k = 1; k <= kMostFaults; ++k) {
            SCOPED_TRACE("fault " + std::to_string(k));
            prepare(course);
            failing_heap::Watch watch;
            plan(k, watch);
            const jobject result = run(course);
            expectNothingLeft(watch);
            if (!faulted(watch)) {
                EXPECT_EQ(ending(result), reference.ending) << "the run met no fault";
                return;
            }
            judge(result, reference);
            if (HasFailure()) {
                return;  // the first wrong ending says it all
            }
        }
        FAIL() << "still meeting faults after " << kMostFaults << " runs";
    }

    static constexpr std::size_t kMostFaults = 5000;

    // Plans fault k alone, or k and every later one.
    template <typename PlanOne>
    static void planFaults(Mode mode, std::size_t k, PlanOne planOne) {
        const std::size_t last = mode == Mode::kOnce ? k : k + kMostFaults;
        for (std::size_t j = k; j <= last; ++j) {
            planOne(j);
        }
    }

    enum Courses { kEveryCourse, kCatalogCourses };

    // Runs loop for each course (or each getCatalog course) in each mode.
    template <typename Loop>
    static void forEachCourse(const char *fault, Courses courses, Loop loop) {
        for (const Course &course : kCourses) {
            if (courses == kCatalogCourses && !readsTheCatalog(course)) {
                continue;
            }
            for (const Mode mode : kModes) {
                SCOPED_TRACE(describe(course, mode, fault));
                loop(course, mode);
            }
        }
    }

    bool conversionFailed() {
        const auto &calls = jni().calls();
        return std::any_of(calls.begin(), calls.end(), [](const fakejni::JniCall &c) {
            return c.function == "GetStringUTFChars" && c.failedByInjection;
        });
    }
};

// A catalog call that meets a failed allocation leaves out the entries that
// could not be made, whole, and nothing else; when not even the local-system
// entry can be made there is no snapshot: 128 without a message. The frame
// of a maintenance call allocates nothing at all.
TEST_F(FailureLoops, EveryAllocationFailingInTurn) {
    forEachCourse("allocation", kEveryCourse, [&](const Course &course, Mode mode) {
        failInTurn(
            course,
            [mode](std::size_t k, failing_heap::Watch &watch) {
                mode == Mode::kOnce ? watch.failAt(k) : watch.failFrom(k);
            },
            [](const failing_heap::Watch &watch) { return watch.failures() > 0; },
            [&](jobject result, const Reference &reference) {
                ASSERT_TRUE(readsTheCatalog(course)) << "a maintenance call allocated";
                if (result == nullptr) {
                    EXPECT_EQ(ending(result).pending, hostConnection(128, std::nullopt));
                    return;
                }
                EXPECT_EQ(ending(result).pending, reference.ending.pending);
                EXPECT_TRUE(
                    leavesOutWholeEntriesOnly(linesOf(jni().object(result)), reference.catalog))
                    << ending(result);
            });
    });
}

// A failed JNI call leaves its own error pending, and that error is what the
// caller gets: nothing runs after it but releases, deletes, ExceptionCheck
// and the client's end of the context. A catalog list is only ever returned
// whole, with the error of the failed 133 beside it.
TEST_F(FailureLoops, EveryJniCallFailingInTurn) {
    forEachCourse("JNI call", kEveryCourse, [&](const Course &course, Mode mode) {
        failInTurn(
            course,
            // After a failure only calls that cannot fail may follow, so a
            // long enough run of planned failures stands for all of them.
            [&](std::size_t k, failing_heap::Watch &) {
                planFaults(mode, k, [&](std::size_t j) { jni().failAt(j); });
            },
            [&](const failing_heap::Watch &) {
                const auto &calls = jni().calls();
                return std::any_of(calls.begin(), calls.end(),
                                   [](const fakejni::JniCall &c) { return c.failedByInjection; });
            },
            [&](jobject result, const Reference &reference) {
                ASSERT_NE(jni().pending(), nullptr);
                EXPECT_EQ(jni().pending()->madeBy, "the virtual machine")
                    << "the injected error was replaced by " << fakejni::dump(jni().pending());
                if (result != nullptr) {
                    EXPECT_EQ(ending(result).result, reference.ending.result);
                    EXPECT_NE(reference.ending.pending, kNothing)
                        << "a list handed back with a JNI error pending";
                }
                if (!readsTheCatalog(course) && conversionFailed()) {
                    EXPECT_EQ(scripted::count(bridge_test::method(course.method).clientOp), 0u)
                        << "a change made without its texts";
                }
            });
    });
}

struct ClientFault {
    const char *what;
    scripted::Outcome outcome;
};

constexpr ClientFault kClientFaults[] = {
    {"client call (an error)", {-1, -1}},
    {"client call (a warning)", {5, 5}},
};

// Whatever client call fails, the caller gets the one exception the contract
// names for it (133 for the context, the method's report with the client's
// whole message, 128 for the node scan, none for the other scans, whose
// entries read so far are all there) and the contract's result.
TEST_F(FailureLoops, EveryClientCallFailingInTurn) {
    for (const ClientFault &fault : kClientFaults) {
        forEachCourse(fault.what, kEveryCourse, [&](const Course &course, Mode mode) {
            std::size_t plannedFrom = 0;
            failInTurn(
                course,
                [&](std::size_t k, failing_heap::Watch &) {
                    plannedFrom = k;
                    planFaults(mode, k,
                               [&](std::size_t n) { scripted::failCallNumber(n, fault.outcome); });
                },
                [&](const failing_heap::Watch &) { return scripted::calls().size() >= plannedFrom; },
                [&](jobject result, const Reference &reference) {
                    const Ending got = ending(result);
                    EXPECT_EQ(got, contractEnding(course, reference));
                });
        });
    }
}

// A get-next call can fail through its status area alone, with a result of
// 0: its entry is not used and its scan ends there, as after any failure.
TEST_F(FailureLoops, EveryGetNextFailingThroughItsStatusAlone) {
    for (const Op next : {Op::GetNextNode, Op::GetNextDatabase}) {
        forEachCourse(scripted::opName(next), kCatalogCourses, [&](const Course &course, Mode mode) {
            std::size_t plannedFrom = 0;
            failInTurn(
                course,
                [&](std::size_t k, failing_heap::Watch &) {
                    plannedFrom = k;
                    planFaults(mode, k, [&](std::size_t j) {
                        scripted::failAt(next, static_cast<int>(j), {0, 7});
                    });
                },
                [&](const failing_heap::Watch &) { return scripted::count(next) >= plannedFrom; },
                [&](jobject result, const Reference &reference) {
                    const Ending got = ending(result);
                    EXPECT_EQ(got, contractEnding(course, reference));
                });
        });
    }
}

}  // namespace
}  // namespace hardening_test
