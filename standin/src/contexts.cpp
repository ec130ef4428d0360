// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

#include "contexts.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <unordered_set>

namespace standin::contexts {
namespace {

std::mutex registryMutex;
std::unordered_set<uintptr_t> &registry() {
    static auto *live = new std::unordered_set<uintptr_t>();  // outlives every thread
    return *live;
}

// Numbers step by 16 from a value no allocator hands out, so a context looks
// like an aligned address and never like NULL.
std::atomic<uintptr_t> nextNumber{0x7c0000};

thread_local uintptr_t threadCurrent = 0;

ClientContext asContext(uintptr_t number) { return reinterpret_cast<ClientContext>(number); }
uintptr_t asNumber(ClientContext context) { return reinterpret_cast<uintptr_t>(context); }

bool isLive(uintptr_t number) {
    std::lock_guard<std::mutex> guard(registryMutex);
    return registry().count(number) != 0;
}

}  // namespace

ClientContext begin() {
    uintptr_t number = nextNumber.fetch_add(16);
    {
        std::lock_guard<std::mutex> guard(registryMutex);
        registry().insert(number);
    }
    threadCurrent = number;
    return asContext(number);
}

bool end(ClientContext context) {
    uintptr_t number = asNumber(context);
    {
        std::lock_guard<std::mutex> guard(registryMutex);
        if (registry().erase(number) == 0) return false;
    }
    if (threadCurrent == number) threadCurrent = 0;
    return true;
}

ClientContext current() {
    if (threadCurrent != 0 && !isLive(threadCurrent)) threadCurrent = 0;
    return asContext(threadCurrent);
}

size_t live() {
    std::lock_guard<std::mutex> guard(registryMutex);
    return registry().size();
}

}  // namespace standin::contexts
