// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// A client context for the length of one benchmark call, as getCatalog has.
#ifndef TARVOCAT_BENCH_CONTEXT_H
#define TARVOCAT_BENCH_CONTEXT_H

#include "client/vemo_client.h"

namespace bench {

class ClientContextScope {
public:
    ClientContextScope() {
        ClientStatusArea status{};
        ClientContext current = nullptr;
        // Begins a context only when the query succeeds and finds none current, so one that the
        // caller already has is used and left alone. begun_ stays null in that case and after a
        // failed begin, and the destructor then ends nothing.
        if (clientGetCurrentContext(&current, nullptr, &status) == 0 && current == nullptr &&
            clientBeginContext(&begun_, 0, nullptr, &status) != 0) {
            begun_ = nullptr;
        }
    }
    ~ClientContextScope() {
        if (begun_ != nullptr) {
            ClientStatusArea status{};
            clientEndContext(&begun_, 0, nullptr, &status);
        }
    }
    // A copy would hold the same begun_ and end that context twice.
    ClientContextScope(const ClientContextScope &) = delete;
    ClientContextScope &operator=(const ClientContextScope &) = delete;

private:
    ClientContext begun_ = nullptr;
};

}  // namespace bench

#endif  // TARVOCAT_BENCH_CONTEXT_H
