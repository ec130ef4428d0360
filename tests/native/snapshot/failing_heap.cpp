// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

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

// The blocks a watch holds: an open-addressing set of addresses (linear
// probing), at most half full. A block forgotten is not left as a tombstone:
// the blocks after it in its run move back (backward-shift deletion), so a
// probe never grows longer than the blocks held make it, however many came
// and went.
constexpr unsigned kSlotBits = 18;
constexpr std::size_t kSlots = std::size_t{1} << kSlotBits;
void *const kFreeSlot = nullptr;

// Most blocks freed while a watch runs are not the watch's (the test's own
// strings and containers), and a probe of the 2 MiB set is a cache miss. A
// small table counts the held blocks by the slot they hash to, 16 slots to a
// counter, so that a free whose counter is zero skips the set; a counter that
// reaches its limit stays there, and its blocks are always looked up.
constexpr unsigned kFilterBits = kSlotBits - 4;
constexpr std::uint8_t kFilterLimit = 0xFF;

struct State {
    bool watching = false;
    std::size_t allocations = 0;
    std::size_t failures = 0;
    std::size_t failAt = 0;    // 0: none
    std::size_t failFrom = 0;  // 0: none
    std::size_t failLargerThan = static_cast<std::size_t>(-1);
    std::size_t heldCount = 0;
};

State state;
void *heldSlots[kSlots];
std::uint8_t heldBySlotGroup[std::size_t{1} << kFilterBits];

std::size_t slotOf(const void *block) {
    // Fibonacci hashing: the product's top bits depend on every bit of the
    // address, so blocks next to each other spread over the whole set.
    const std::uint64_t bits = reinterpret_cast<std::uintptr_t>(block);
    return static_cast<std::size_t>((bits * 0x9E3779B97F4A7C15ull) >> (64 - kSlotBits));
}

std::size_t nextSlot(std::size_t i) { return (i + 1) & (kSlots - 1); }

// How many steps a probe takes from slot from to slot to.
std::size_t probeDistance(std::size_t from, std::size_t to) { return (to - from) & (kSlots - 1); }

std::uint8_t &groupCount(std::size_t slot) { return heldBySlotGroup[slot >> (kSlotBits - kFilterBits)]; }

void hold(void *block) {
    if (++state.heldCount > kSlots / 2) {
        std::abort();  // a test too big for the watch
    }
    std::size_t i = slotOf(block);
    if (groupCount(i) != kFilterLimit) {
        ++groupCount(i);
    }
    while (heldSlots[i] != kFreeSlot) {
        i = nextSlot(i);
    }
    heldSlots[i] = block;
}

void forget(void *block) {
    std::uint8_t &group = groupCount(slotOf(block));
    if (group == 0) {
        return;  // not a block of the watch
    }
    std::size_t gap = slotOf(block);
    while (heldSlots[gap] != block) {
        if (heldSlots[gap] == kFreeSlot) {
            return;  // not a block of the watch
        }
        gap = nextSlot(gap);
    }
    // A later block of the run fills the gap when its probe passed over it,
    // that is when its own slot lies no later than the gap.
    for (std::size_t i = nextSlot(gap); heldSlots[i] != kFreeSlot; i = nextSlot(i)) {
        if (probeDistance(slotOf(heldSlots[i]), i) >= probeDistance(gap, i)) {
            heldSlots[gap] = heldSlots[i];
            gap = i;
        }
    }
    heldSlots[gap] = kFreeSlot;
    --state.heldCount;
    if (group != kFilterLimit) {
        --group;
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

// The set is empty again once every block is forgotten, so only a watch
// that follows one whose blocks were not all freed needs to clear it.
Watch::Watch() {
    if (state.heldCount != 0) {
        std::fill(std::begin(heldSlots), std::end(heldSlots), kFreeSlot);
        std::fill(std::begin(heldBySlotGroup), std::end(heldBySlotGroup), 0);
    }
    state = State{};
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
