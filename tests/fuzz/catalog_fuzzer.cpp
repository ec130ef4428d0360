// A libFuzzer target for the catalog snapshot and its export.
//
// Each input becomes the two directories the scripted client delivers (entry
// bytes laid down field by field: blanks and NULs anywhere, bytes outside
// 7-bit ASCII, fields filled to full width), the counts its open calls
// report, scan failures, a failing allocation and a failing JNI call. Then
// buildCatalogSnapshot runs and its snapshot is exported against the fake
// JNIEnv, and the run stops with a message and an abort when:
//   - the snapshot differs from the one a plain model of the directories
//     gives (or, after a failed allocation, is anything but that snapshot
//     with some whole entries left out);
//   - the export breaks a JNI rule, hands a text that is not valid modified
//     UTF-8 to the virtual machine, changes a text that already was, holds
//     more than 16 live references, or gives a list with an error pending;
//   - a scan is left open or a block of the library is left allocated.
//
// The input, byte by byte:
//   0  flags: 1 the node scan does not open, 2 the database scan does not
//      open, 4 get-next failures come through the status area alone (a zero
//      result), 8 the failing allocation is followed by every later one
//   1  the get-next node call that fails (0: none)
//   2  the get-next database call that fails (0: none)
//   3  the count the node scan's open call reports
//   4  the count the database scan's open call reports
//   5  the allocation that fails (0: none)
//   6  the failable JNI call that fails (0: none)
//   then the directories' entries until the input ends (catalog_model.h).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "catalog_model.h"
#include "client/vemo_client.h"
#include "fake_jni.h"
#include "failing_heap.h"
#include "fresh_jni.h"
#include "fuzz_support.h"
#include "scripted_client.h"
#include "snapshot/catalog_export.h"
#include "snapshot/catalog_snapshot.h"

namespace {

using scripted::Op;

using fuzz::fault;
using fuzz::require;

// ---- The input ---------------------------------------------------------------

enum Flag : std::uint8_t {
    kNodeScanFails = 1,
    kDatabaseScanFails = 2,
    kStatusOnlyFailures = 4,
    kAllocationsFailFromThenOn = 8,
};

constexpr std::size_t kHeaderSize = 7;

struct Plan {
    std::uint8_t flags = 0;
    std::uint8_t failingNode = 0;
    std::uint8_t failingDatabase = 0;
    std::uint8_t nodeCount = 0;
    std::uint8_t databaseCount = 0;
    std::uint8_t failingAllocation = 0;
    std::uint8_t failingJniCall = 0;
    catalog_model::Directories directories;
};

Plan readPlan(const std::uint8_t *data, std::size_t size) {
    fuzz::Reader in(data, size);
    Plan plan;
    plan.flags = in.byte();
    plan.failingNode = in.byte();
    plan.failingDatabase = in.byte();
    plan.nodeCount = in.byte();
    plan.databaseCount = in.byte();
    plan.failingAllocation = in.byte();
    plan.failingJniCall = in.byte();
    plan.directories = catalog_model::readDirectories(in);
    return plan;
}

void scriptClient(const Plan &plan) {
    catalog_model::scriptDirectories(
        plan.directories, {(plan.flags & kNodeScanFails) != 0, (plan.flags & kDatabaseScanFails) != 0,
                           plan.failingNode, plan.failingDatabase, (plan.flags & kStatusOnlyFailures) != 0});
    scripted::setOpenCounts(plan.nodeCount, plan.databaseCount);
}

// ---- The snapshot ---------------------------------------------------------

using catalog_model::Delivered;
using catalog_model::Model;
using catalog_model::ModelNode;

std::string textOf(const char *text, const char *what) {
    if (text == nullptr) {
        fault(std::string("an absent text in the snapshot: ") + what);
    }
    return text;
}

Model modelOfSnapshot(const tarvocat::CatalogSnapshot *snapshot) {
    Model model;
    for (const tarvocat::NodeInfo *node = snapshot; node != nullptr; node = node->next) {
        ModelNode &m = model.emplace_back();
        m = {textOf(node->nodeName, "node name"), textOf(node->comment, "node comment"),
             textOf(node->hostName, "host name"), textOf(node->serviceName, "service name"), {}};
        for (const tarvocat::DatabaseInfo *database = node->databases; database != nullptr;
             database = database->next) {
            m.databases.push_back({textOf(database->databaseName, "database name"),
                                   textOf(database->alias, "alias"),
                                   textOf(database->comment, "database comment"),
                                   textOf(database->path, "path")});
        }
    }
    return model;
}

// got: the snapshot as a model (modelOfSnapshot), worked out once for both checks.
void checkSnapshot(const Plan &plan, const tarvocat::CatalogSnapshot *snapshot, const Model &got,
                   bool allocationFailed) {
    if ((plan.flags & kNodeScanFails) != 0) {
        require(snapshot == nullptr, "a snapshot although the node scan did not open");
        require(scripted::count(Op::OpenDatabaseScan) == 0, "the database scan opened without nodes");
        return;
    }
    if (snapshot == nullptr) {
        require(allocationFailed, "no snapshot, and nothing failed");
        return;
    }
    const Delivered entries = catalog_model::deliveredEntries(
        plan.directories, plan.failingNode, plan.failingDatabase, (plan.flags & kDatabaseScanFails) != 0);
    if (allocationFailed) {
        require(catalog_model::leavesOutWholeEntriesOnly(got, entries),
                "a failed allocation lost more than whole entries");
    } else {
        require(got == catalog_model::attach(entries.nodes, entries.databases),
                "the snapshot is not the model's");
    }
}

// ---- The export --------------------------------------------------------------

void checkExport(const Plan &plan, const tarvocat::CatalogSnapshot *snapshot, const Model &model) {
    fakejni::FakeJni &jni = fuzz::freshJni(plan.failingJniCall);
    const jobject catalog = tarvocat::exportCatalogSnapshot(jni.env(), snapshot);
    for (const std::string &violation : jni.violations()) {
        fault("the export broke a rule: " + violation);
    }
    require(jni.peakOverCapacity() == 0, "more live local references than the 16 granted");
    if (catalog == nullptr) {
        const auto &calls = jni.calls();
        require(std::any_of(calls.begin(), calls.end(),
                            [](const fakejni::JniCall &c) { return c.failedByInjection; }),
                "no list, and no JNI call failed");
        require(jni.pending() != nullptr, "no list and no error");
        require(jni.localsLive() == 0, "a failed export left references live");
        return;
    }
    require(jni.pending() == nullptr, "a list with an error pending");
    require(jni.localsLive() == 1, "references other than the list left live");
    catalog_model::checkTree(jni.object(catalog), model);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size) {
    if (size < kHeaderSize) {
        return -1;  // not kept in the corpus
    }
    const Plan plan = readPlan(data, size);
    scriptClient(plan);
    failing_heap::Watch watch;
    if (plan.failingAllocation != 0) {
        (plan.flags & kAllocationsFailFromThenOn) != 0 ? watch.failFrom(plan.failingAllocation)
                                                       : watch.failAt(plan.failingAllocation);
    }
    tarvocat::CatalogSnapshot *snapshot = tarvocat::buildCatalogSnapshot();
    const bool allocationFailed = watch.failures() > 0;
    require(scripted::openNodeScans() == 0 && scripted::openDatabaseScans() == 0, "a scan left open");
    const Model model = snapshot != nullptr ? modelOfSnapshot(snapshot) : Model{};
    checkSnapshot(plan, snapshot, model, allocationFailed);
    if (snapshot != nullptr) {
        checkExport(plan, snapshot, model);
    }
    tarvocat::freeCatalogSnapshot(snapshot);
    require(watch.held() == 0, "blocks of the snapshot left allocated");
    return 0;
}
