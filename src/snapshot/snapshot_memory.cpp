// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0
#include "snapshot/snapshot_memory.h"

#include <cstddef>
#include <new>

namespace tarvocat {
namespace {

constexpr std::size_t kBlockSize = 64 * 1024;
constexpr std::size_t kSmallSnapshotBytes = 4 * 1024;
// Records hold pointers and texts; nothing in them needs more.
constexpr std::size_t kAlignment = alignof(void *);

constexpr std::size_t aligned(std::size_t size) {
    return (size + kAlignment - 1) / kAlignment * kAlignment;
}

}  // namespace

void *SnapshotMemory::allocateRecord(std::size_t size) noexcept {
    constexpr std::size_t kBlockRoom = kBlockSize - aligned(sizeof(Block));
    size = aligned(size);
    const bool small = recordBytes_ < kSmallSnapshotBytes;
    recordBytes_ += size;
    if (static_cast<std::size_t>(end_ - free_) >= size) {
        return carve(size);
    }
    if (!small && !refused_ && size <= kBlockRoom) {
        if (char *room = static_cast<char *>(allocateBlock(kBlockRoom))) {
            free_ = room;
            end_ = room + kBlockRoom;
            return carve(size);
        }
    }
    return allocateBlock(size);
}

void *SnapshotMemory::carve(std::size_t size) noexcept {
    void *record = free_;
    free_ += size;
    return record;
}

// A block of its own, linked in front of the others; its payload follows
// the link, aligned.
void *SnapshotMemory::allocateBlock(std::size_t payload) noexcept {
    void *memory = ::operator new(aligned(sizeof(Block)) + payload, std::nothrow);
    if (memory == nullptr) {
        refused_ = true;
        return nullptr;
    }
    Block *block = new (memory) Block{blocks_};
    blocks_ = block;
    return static_cast<char *>(memory) + aligned(sizeof(Block));
}

void *SnapshotMemory::allocateTable(std::size_t size) noexcept {
    if (refused_) {
        return nullptr;
    }
    void *table = ::operator new(size, std::nothrow);
    refused_ = table == nullptr;
    return table;
}

void SnapshotMemory::freeTable(void *table) noexcept { ::operator delete(table); }

void SnapshotMemory::freeAll() noexcept {
    while (blocks_ != nullptr) {
        Block *next = blocks_->next;
        ::operator delete(blocks_);
        blocks_ = next;
    }
    free_ = end_ = nullptr;
}

}  // namespace tarvocat
