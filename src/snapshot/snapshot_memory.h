// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0
//
// The memory of one catalog snapshot: its records and their texts, carved
// from blocks that are freed together.
//
// A snapshot of a large catalog is built from hundreds of thousands of small
// records that live exactly as long as each other; one allocation per record
// would cost more than the rest of the build. So records are carved from
// blocks of 64 KiB, and freeing the snapshot gives back its blocks, not its
// records. A small snapshot (its first 4 KiB of records) takes one allocation
// per record instead, so that the many small catalogs cost no more memory
// than they hold.
//
// Every allocation is nothrow: a failure is a null result. Once the heap has
// refused a block or a table, the snapshot asks it for nothing larger than a
// record again: each later record is allocated on its own, so that what
// memory is left holds as many entries as it can, and the node index is not
// made (the list is walked instead, with the same result).
#ifndef TARVOCAT_SNAPSHOT_SNAPSHOT_MEMORY_H
#define TARVOCAT_SNAPSHOT_SNAPSHOT_MEMORY_H

#include <cstddef>

namespace tarvocat {

class SnapshotMemory {
public:
    SnapshotMemory() noexcept = default;
    SnapshotMemory(const SnapshotMemory &) = delete;
    SnapshotMemory &operator=(const SnapshotMemory &) = delete;
    ~SnapshotMemory() { freeAll(); }

    // size bytes for a record and its texts, aligned for any record; null
    // when the heap refused them. Valid until freeAll.
    void *allocateRecord(std::size_t size) noexcept;

    // A table of size bytes of its own, for a helper that lives shorter than
    // the snapshot; null when refused, or when the heap has refused anything
    // before. Given back with freeTable.
    void *allocateTable(std::size_t size) noexcept;
    static void freeTable(void *table) noexcept;

    // Gives back every record at once.
    void freeAll() noexcept;

private:
    struct Block {
        Block *next;
    };

    void *carve(std::size_t size) noexcept;
    void *allocateBlock(std::size_t payload) noexcept;

    Block *blocks_ = nullptr;  // the latest first
    char *free_ = nullptr;     // the current block's room
    char *end_ = nullptr;
    std::size_t recordBytes_ = 0;
    bool refused_ = false;
};

}  // namespace tarvocat

#endif  // TARVOCAT_SNAPSHOT_SNAPSHOT_MEMORY_H
