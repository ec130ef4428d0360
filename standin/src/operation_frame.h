// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// The frame every client operation runs in (clientGetMessageText excepted,
// whose status area is what it reads, not what it fills).
//
// It counts the call, lets a failure planned by the test controls take the
// call's place (or follow the change it made), insists on a current context where the operation needs one,
// keeps C++ exceptions from crossing the interface, and fills the status area
// with the outcome. The result is the error code: 0 on success.
#ifndef VEMO_STANDIN_OPERATION_FRAME_H
#define VEMO_STANDIN_OPERATION_FRAME_H

#include <cstring>
#include <new>

#include "contexts.h"
#include "controls.h"
#include "errors.h"

namespace standin {

enum class NeedsContext { kNo, kYes };

template <typename Body>
int runOperation(VemoControlOperation operation, NeedsContext needsContext,
                 ClientStatusArea *status, Body &&body) noexcept {
    std::optional<controls::Injected> injected = controls::countCall(operation);
    if (status == nullptr) return code(Error::kBadArgument);
    if (injected && !injected->landFirst) {
        fillInjectedStatus(*status, operation, injected->errorCode);
        return injected->result;
    }
    Failure failure;
    try {
        if (needsContext == NeedsContext::kYes && contexts::current() == nullptr) {
            failure = fail(Error::kNoContext);
        } else {
            failure = body();
        }
    } catch (const std::bad_alloc &) {
        failure = fail(Error::kOutOfMemory, vemoControlOperationName(operation));
    } catch (...) {
        failure = fail(Error::kInternal, vemoControlOperationName(operation));
    }
    if (injected && !failure) {
        fillInjectedStatus(*status, operation, injected->errorCode);
        return injected->result;
    }
    fillStatus(*status, operation, failure);
    return code(failure.error);
}

}  // namespace standin

#endif  // VEMO_STANDIN_OPERATION_FRAME_H
