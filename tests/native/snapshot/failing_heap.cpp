// Replaces every global allocation function with one over malloc and free, so
// that allocation and release always match (also under the address
// sanitizer, which still sees every block), and so that the nothrow forms can
// be watched. The watch keeps its record in fixed storage: it must not
// allocate itself.
#include "failing_heap.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <iterator>
#include <new>
#include <stdexcept>

namespace failing_heap {
namespace {

// The blocks a watch holds: an open-addressing set of addresses, with
// tombstones, cleared when a watch starts. Each watch may allocate up to half
// of it.
constexpr std::size_t kSlots = std::size_t{1} << 18;
void *const kFreeSlot = nullptr;
void *const kTombstone = reinterpret_cast<void *>(1);

struct State {
    bool watching = false;
    std::size_t allocations = 0;
    std::size_t failures = 0;
    std::size_t failAt = 0;    // 0: none
    std::size_t failFrom = 0;  // 0: none
    std::size_t failLargerThan = static_cast<std::size_t>(-1);
    std::size_t heldCount = 0;
    std::size_t slotsUsed = 0;
};

State state;
void *heldSlots[kSlots];

std::size_t slotOf(const void *block) {
    auto bits = reinterpret_cast<std::uintptr_t>(block) >> 4;
    return (bits * 0x9E3779B97F4A7C15ull >> 20) & (kSlots - 1);
}

void hold(void *block) {
    if (++state.slotsUsed > kSlots / 2) {
        std::abort();  // a test too big for the watch
    }
    std::size_t i = slotOf(block);
    while (heldSlots[i] != kFreeSlot && heldSlots[i] != kTombstone) {
        i = (i + 1) & (kSlots - 1);
    }
    heldSlots[i] = block;
    ++state.heldCount;
}

void forget(void *block) {
    for (std::size_t i = slotOf(block); heldSlots[i] != kFreeSlot; i = (i + 1) & (kSlots - 1)) {
        if (heldSlots[i] == block) {
            heldSlots[i] = kTombstone;
            --state.heldCount;
            return;
        }
    }
}

bool shouldFail(std::size_t size) {
    ++state.allocations;
    return state.allocations == state.failAt ||
           (state.failFrom != 0 && state.allocations >= state.failFrom) ||
           size > state.failLargerThan;
}

void *allocate(std::size_t size) { return std::malloc(size == 0 ? 1 : size); }

void *allocateNothrow(std::size_t size) noexcept {
    if (!state.watching) {
        return allocate(size);
    }
    if (shouldFail(size)) {
        ++state.failures;
        return nullptr;
    }
    void *block = allocate(size);
    if (block != nullptr) {
        hold(block);
    }
    return block;
}

void *allocateOrThrow(std::size_t size) {
    if (void *block = allocate(size)) {
        return block;
    }
    throw std::bad_alloc();
}

void release(void *block) noexcept {
    if (block == nullptr) {
        return;
    }
    if (state.heldCount > 0) {
        forget(block);
    }
    std::free(block);
}

}  // namespace

Watch::Watch() {
    state = State{};
    std::fill(std::begin(heldSlots), std::end(heldSlots), kFreeSlot);
    state.watching = true;
}
Watch::~Watch() { state.watching = false; }
void Watch::failAt(std::size_t k) { state.failAt = k; }
void Watch::failFrom(std::size_t k) { state.failFrom = k; }
void Watch::failLargerThan(std::size_t bytes) { state.failLargerThan = bytes; }
std::size_t Watch::allocations() const { return state.allocations; }
std::size_t Watch::failures() const { return state.failures; }
std::size_t Watch::held() const { return state.heldCount; }

}  // namespace failing_heap

void *operator new(std::size_t size) { return failing_heap::allocateOrThrow(size); }
void *operator new[](std::size_t size) { return failing_heap::allocateOrThrow(size); }
void *operator new(std::size_t size, const std::nothrow_t &) noexcept {
    return failing_heap::allocateNothrow(size);
}
void *operator new[](std::size_t size, const std::nothrow_t &) noexcept {
    return failing_heap::allocateNothrow(size);
}
void operator delete(void *block) noexcept { failing_heap::release(block); }
void operator delete[](void *block) noexcept { failing_heap::release(block); }
void operator delete(void *block, std::size_t) noexcept { failing_heap::release(block); }
void operator delete[](void *block, std::size_t) noexcept { failing_heap::release(block); }
void operator delete(void *block, const std::nothrow_t &) noexcept { failing_heap::release(block); }
void operator delete[](void *block, const std::nothrow_t &) noexcept {
    failing_heap::release(block);
}
