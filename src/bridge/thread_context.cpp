// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

#include "bridge/thread_context.h"

#include "bridge/exceptions.h"

namespace tarvocat {

int attachThreadContext(JNIEnv *env, ClientContext *slot) noexcept {
    // The status areas of the context calls are the client's business: their
    // outcome is the result alone.
    ClientStatusArea status{};
    ClientContext context = nullptr;
    if (clientGetCurrentContext(&context, nullptr, &status) != 0) {
        throwHostConnectionException(env, kFirstCode, kThreadContextFailed, kQueryContextFailed);
        return -1;
    }
    if (context != nullptr) {
        *slot = nullptr;
        return 0;
    }
    if (clientBeginContext(&context, 0, nullptr, &status) != 0) {
        throwHostConnectionException(env, kFirstCode, kThreadContextFailed, kCreateContextFailed);
        return -1;
    }
    *slot = context;
    return 0;
}

void releaseThreadContext(JNIEnv *env, ClientContext *slot) noexcept {
    if (*slot == nullptr) {
        return;
    }
    ClientStatusArea status{};
    // Ended even with an exception pending, or the thread would keep a context begun for one call.
    const bool ended = clientEndContext(slot, 0, nullptr, &status) == 0;
    if (!ended && !env->ExceptionCheck()) {
        throwHostConnectionException(env, kFirstCode, kThreadContextFailed,
                                     kReleaseContextFailed);
    }
}

}  // namespace tarvocat
