// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// Client contexts: each thread has at most one current context.
//
// A context is a number handed out as an opaque ClientContext that is never
// dereferenced, so that a context ended long ago is never mistaken for a new
// one that happens to get the same address.
#ifndef VEMO_STANDIN_CONTEXTS_H
#define VEMO_STANDIN_CONTEXTS_H

#include <cstddef>

#include "client/vemo_client.h"

namespace standin::contexts {

// A new context, now the calling thread's current one.
ClientContext begin();
// Ends a context begun by begin() from any thread; false when it is not live.
// The calling thread's current context is cleared if it is that one; another
// thread whose current context it was finds none from then on.
bool end(ClientContext context);
// The calling thread's current context, or nullptr.
ClientContext current();
// Contexts begun and not yet ended, in this process.
size_t live();

}  // namespace standin::contexts

#endif  // VEMO_STANDIN_CONTEXTS_H
