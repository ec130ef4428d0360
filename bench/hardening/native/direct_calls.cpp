// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// The stand-in's operations called straight from C++, for the call overhead
// benchmark: the same client calls a maintenance method makes, in a loop,
// under one client context, with no JNI between them.
#include <jni.h>

#include <chrono>

#include "bench_context.h"
#include "client/vemo_client.h"

namespace {

template <typename Calls>
jlong nanosecondsOf(jint rounds, Calls calls) {
    const bench::ClientContextScope context;
    const auto start = std::chrono::steady_clock::now();
    for (jint i = 0; i < rounds; ++i) {
        calls();
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    return std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count();
}

}  // namespace

extern "C" {

// static native long catalogRefused(int calls): clientCatalogDatabase with a
// database name the client's rules refuse, so no file is touched.
JNIEXPORT jlong JNICALL Java_tarvocat_bench_hardening_DirectCalls_catalogRefused(JNIEnv *, jclass,
                                                                                 jint calls) {
    return nanosecondsOf(calls, [] {
        ClientStatusArea status{};
        clientCatalogDatabase("1BAD", "BENCHA", vemo::kEntryTypeLocal, nullptr, nullptr, nullptr,
                              vemo::kNoAuthentication, nullptr, &status);
    });
}

// static native long catalogAndUncatalog(int pairs): clientCatalogDatabase of
// a new alias, then clientUncatalogDatabase of it.
JNIEXPORT jlong JNICALL Java_tarvocat_bench_hardening_DirectCalls_catalogAndUncatalog(JNIEnv *,
                                                                                      jclass,
                                                                                      jint pairs) {
    return nanosecondsOf(pairs, [] {
        ClientStatusArea status{};
        clientCatalogDatabase("BENCHDB", "BENCHA", vemo::kEntryTypeLocal, nullptr, nullptr,
                              nullptr, vemo::kNoAuthentication, nullptr, &status);
        clientUncatalogDatabase("BENCHA", &status);
    });
}

}  // extern "C"
