// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// clientGetCurrentContext, clientBeginContext, clientEndContext.
#include <cstdio>

#include "export.h"
#include "operation_frame.h"

using namespace standin;

namespace {

// Looks at options before reserved, so a call with both wrong reports options.
Failure checkReserved(int options, void *reserved) {
    if (options != 0) return fail(Error::kBadArgument, "options (only 0 is known)");
    if (reserved != nullptr) return fail(Error::kBadArgument, "reserved (must be NULL)");
    return ok();
}

// The handle is printed as a number and never followed, so this also works for one that was ended
// long ago or never existed.
std::string shown(ClientContext context) {
    char text[32];
    snprintf(text, sizeof text, "%p", static_cast<void *>(context));
    return text;
}

}  // namespace

extern "C" {

VEMO_EXPORT int clientGetCurrentContext(ClientContext *context, void *reserved,
                                        ClientStatusArea *status) {
    // A thread with no live context gets a null handle and success, not a failure. This operation
    // has no options argument, so the shared check is given 0.
    return runOperation(VEMO_OP_GET_CURRENT_CONTEXT, NeedsContext::kNo, status, [&] {
        if (context == nullptr) return fail(Error::kBadArgument, "context");
        if (Failure failure = checkReserved(0, reserved)) return failure;
        *context = contexts::current();
        return ok();
    });
}

VEMO_EXPORT int clientBeginContext(ClientContext *context, int options, void *reserved,
                                   ClientStatusArea *status) {
    // A context the thread already had is not ended here. It stays live, and counted, until its
    // handle is given to clientEndContext.
    return runOperation(VEMO_OP_BEGIN_CONTEXT, NeedsContext::kNo, status, [&] {
        if (context == nullptr) return fail(Error::kBadArgument, "context");
        if (Failure failure = checkReserved(options, reserved)) return failure;
        *context = contexts::begin();
        return ok();
    });
}

VEMO_EXPORT int clientEndContext(ClientContext *context, int options, void *reserved,
                                 ClientStatusArea *status) {
    return runOperation(VEMO_OP_END_CONTEXT, NeedsContext::kNo, status, [&] {
        if (context == nullptr) return fail(Error::kBadArgument, "context");
        if (Failure failure = checkReserved(options, reserved)) return failure;
        // Fails for a null handle and for a second end of the same one. The caller's variable
        // keeps the old number after a success.
        if (!contexts::end(*context)) return fail(Error::kUnknownContext, shown(*context));
        return ok();
    });
}

}  // extern "C"
