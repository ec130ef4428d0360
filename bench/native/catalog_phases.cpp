// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// The phases of getCatalog, timed one by one against the stand-in client in
// the virtual machine that runs the benchmark: the client's scans alone, the
// scans with the snapshot, and the export of a snapshot already built.
#include <jni.h>

#include <chrono>

#include "bench_context.h"
#include "snapshot/catalog_export.h"
#include "snapshot/catalog_snapshot.h"

namespace {

using Clock = std::chrono::steady_clock;

jlong nanosecondsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count();
}

// Both scans as the builder runs them, with nothing kept of the entries.
template <typename Entry, typename Open, typename Next, typename Close>
void scanOnly(Open open, Next next, Close close) {
    ClientStatusArea status{};
    unsigned int handle = 0, count = 0;
    if (open(&handle, &count, &status) != 0) {
        return;
    }
    const Entry *entry = nullptr;
    while (next(handle, &entry, &status) == 0 && vemo::statusErrorCode(status) == 0) {
    }
    close(handle, &status);
}

}  // namespace

extern "C" {

// static native long scans()  ()J
JNIEXPORT jlong JNICALL Java_tarvocat_bench_CatalogPhases_scans(JNIEnv *, jclass) {
    bench::ClientContextScope context;
    const Clock::time_point start = Clock::now();
    scanOnly<NodeDirectoryEntry>(clientOpenNodeScan, clientGetNextNode, clientCloseNodeScan);
    scanOnly<DatabaseDirectoryEntry>(
        [](unsigned int *handle, unsigned int *count, ClientStatusArea *status) {
            return clientOpenDatabaseScan(nullptr, handle, count, status);
        },
        clientGetNextDatabase, clientCloseDatabaseScan);
    return nanosecondsSince(start);
}

// static native long snapshot()  ()J: the scans and the snapshot (freed
// untimed).
JNIEXPORT jlong JNICALL Java_tarvocat_bench_CatalogPhases_snapshot(JNIEnv *, jclass) {
    bench::ClientContextScope context;
    const Clock::time_point start = Clock::now();
    tarvocat::CatalogSnapshot *snapshot = tarvocat::buildCatalogSnapshot();
    const jlong elapsed = nanosecondsSince(start);
    tarvocat::freeCatalogSnapshot(snapshot);
    return elapsed;
}

// static native void exportAndFree(long[] times)  ([J)V: the export of a
// snapshot built beforehand, then its freeing, as getCatalog does them;
// times[0] and times[1] receive their durations.
JNIEXPORT void JNICALL Java_tarvocat_bench_CatalogPhases_exportAndFree(JNIEnv *env, jclass,
                                                                      jlongArray times) {
    bench::ClientContextScope context;
    tarvocat::CatalogSnapshot *snapshot = tarvocat::buildCatalogSnapshot();
    if (snapshot == nullptr) {
        return;
    }
    const Clock::time_point start = Clock::now();
    jobject catalog = tarvocat::exportCatalogSnapshot(env, snapshot);
    const jlong exported = nanosecondsSince(start);
    const Clock::time_point freeing = Clock::now();
    tarvocat::freeCatalogSnapshot(snapshot);
    const jlong freed = nanosecondsSince(freeing);
    env->DeleteLocalRef(catalog);
    const jlong values[] = {exported, freed};
    env->SetLongArrayRegion(times, 0, 2, values);
}

}  // extern "C"
