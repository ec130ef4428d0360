// Finding the node a database belongs to, in constant time.
//
// A database joins the first NodeInfo, in list order, whose node name equals
// the first word of its entry's node-name field. Walking the node list for
// every database makes a snapshot quadratic in its size; the index holds the
// first NodeInfo of each name, and the last database of its list so that an
// append need not walk the list either. It lives for one database scan.
#ifndef TARVOCAT_SNAPSHOT_NODE_INDEX_H
#define TARVOCAT_SNAPSHOT_NODE_INDEX_H

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "snapshot/catalog_snapshot.h"
#include "snapshot/snapshot_memory.h"

namespace tarvocat {

class NodeIndex {
public:
    struct Slot {
        std::uint64_t key = 0;
        NodeInfo *node = nullptr;      // null: the slot is free
        DatabaseInfo *last = nullptr;  // the last of node's databases, or none
    };

    // Indexes the nodes of snapshot (not null), in a table that memory
    // grants. When it grants none the index walks the list instead: slower,
    // with the same results.
    NodeIndex(CatalogSnapshot *snapshot, SnapshotMemory &memory) noexcept;
    ~NodeIndex();
    NodeIndex(const NodeIndex &) = delete;
    NodeIndex &operator=(const NodeIndex &) = delete;

    // The slot of the first node of that name (compared byte for byte), or
    // null when no node has it. The slot is valid until the next find.
    Slot *find(std::string_view name) noexcept;

    // Appends database at the end of the database list of slot's node.
    static void append(Slot &slot, DatabaseInfo *database) noexcept;

private:
    Slot *findInTable(std::uint64_t key) noexcept;
    Slot *findByWalk(std::string_view name) noexcept;

    CatalogSnapshot *snapshot_;
    Slot *table_ = nullptr;
    std::size_t mask_ = 0;  // capacity - 1; the capacity is a power of two
    Slot walked_;           // the slot findByWalk hands out
};

}  // namespace tarvocat

#endif  // TARVOCAT_SNAPSHOT_NODE_INDEX_H
