// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// The client context of the calling thread for the length of one call.
#ifndef TARVOCAT_BRIDGE_THREAD_CONTEXT_H
#define TARVOCAT_BRIDGE_THREAD_CONTEXT_H

#include <jni.h>

#include "client/vemo_client.h"

namespace tarvocat {

// Makes sure the calling thread has a client context. Gives 0 and sets *slot
// to the context it began, or to null when the thread already had one (that
// one is used and left in place). Gives -1 with HostConnectionException 133
// pending ("Wasn't able to query thread context" or "Wasn't able to create
// thread context"), and leaves *slot unwritten.
int attachThreadContext(JNIEnv *env, ClientContext *slot) noexcept;

// Ends the context in *slot, if any. When the client cannot end it, raises
// HostConnectionException 133 "Wasn't able to release thread context",
// unless an exception raised earlier in the call is pending: that one is
// what the caller receives.
void releaseThreadContext(JNIEnv *env, ClientContext *slot) noexcept;

}  // namespace tarvocat

#endif  // TARVOCAT_BRIDGE_THREAD_CONTEXT_H
