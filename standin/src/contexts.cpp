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

// Every directory operation asks whether its thread's context is still live,
// and a context is nearly always ended by the thread that began it. So a
// thread takes the registry's lock only when some context has been ended by
// another thread since it last looked: each such end counts here.
std::atomic<uint64_t> endsByOtherThreads{0};

thread_local uintptr_t threadCurrent = 0;
thread_local uint64_t endsSeen = 0;  // endsByOtherThreads when threadCurrent was last found live

ClientContext asContext(uintptr_t number) { return reinterpret_cast<ClientContext>(number); }
uintptr_t asNumber(ClientContext context) { return reinterpret_cast<uintptr_t>(context); }

bool isLive(uintptr_t number) {
    std::lock_guard<std::mutex> guard(registryMutex);
    return registry().count(number) != 0;
}

}  // namespace

ClientContext begin() {
    uintptr_t number = nextNumber.fetch_add(16);
    // Read before the context is live, so that an end of it elsewhere is
    // seen however soon it comes.
    endsSeen = endsByOtherThreads.load(std::memory_order_acquire);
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
    if (threadCurrent == number) {
        threadCurrent = 0;
    } else {
        endsByOtherThreads.fetch_add(1, std::memory_order_release);
    }
    return true;
}

ClientContext current() {
    if (threadCurrent != 0) {
        const uint64_t ends = endsByOtherThreads.load(std::memory_order_acquire);
        if (ends != endsSeen) {
            if (!isLive(threadCurrent)) threadCurrent = 0;
            endsSeen = ends;
        }
    }
    return asContext(threadCurrent);
}

size_t live() {
    std::lock_guard<std::mutex> guard(registryMutex);
    return registry().size();
}

}  // namespace standin::contexts
