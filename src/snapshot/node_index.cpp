#include "snapshot/node_index.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <optional>

namespace tarvocat {
namespace {

// A node name that can match a database holds at most as many bytes as the
// database entry's node-name field, and no NUL: packed into a 64-bit word it
// is a key that equals another exactly when the names are equal.
constexpr std::size_t kKeyBytes = sizeof(std::uint64_t);
static_assert(vemo::database_entry::kNodeName.width <= kKeyBytes);

std::optional<std::uint64_t> keyOf(std::string_view name) noexcept {
    if (name.size() > kKeyBytes) {
        return std::nullopt;
    }
    // Byte by byte: a copy of a length known only now would be a call.
    std::uint64_t key = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        key |= std::uint64_t{static_cast<unsigned char>(name[i])} << (8 * i);
    }
    return key;
}

std::size_t hashOf(std::uint64_t key) noexcept {
    key ^= key >> 29;
    key *= 0x9E3779B97F4A7C15ull;
    return static_cast<std::size_t>(key ^ (key >> 32));
}

DatabaseInfo *lastOf(DatabaseInfo *database) noexcept {
    while (database != nullptr && database->next != nullptr) {
        database = database->next;
    }
    return database;
}

// At most half full, so that a probe ends soon; 0 when a table that large
// could not even be sized.
std::size_t capacityFor(std::size_t nodes) noexcept {
    constexpr std::size_t kMostSlots = SIZE_MAX / sizeof(NodeIndex::Slot);
    std::size_t capacity = 16;
    while (capacity / 2 < nodes) {
        if (capacity > kMostSlots / 2) {
            return 0;
        }
        capacity *= 2;
    }
    return capacity;
}

// A table of capacity free slots, or null. The size is computed here, with
// its bound checked above, rather than by an array new, whose own check of
// the size throws even in its nothrow form.
NodeIndex::Slot *newTable(std::size_t capacity, SnapshotMemory &memory) noexcept {
    if (capacity == 0) {
        return nullptr;
    }
    void *block = memory.allocateTable(capacity * sizeof(NodeIndex::Slot));
    if (block == nullptr) {
        return nullptr;
    }
    auto *table = static_cast<NodeIndex::Slot *>(block);
    for (std::size_t i = 0; i < capacity; ++i) {
        new (table + i) NodeIndex::Slot();
    }
    return table;
}

}  // namespace

NodeIndex::NodeIndex(CatalogSnapshot *snapshot, SnapshotMemory &memory) noexcept
    : snapshot_(snapshot) {
    std::size_t nodes = 0;
    for (NodeInfo *node = snapshot; node != nullptr; node = node->next) {
        ++nodes;
    }
    const std::size_t capacity = capacityFor(nodes);
    table_ = newTable(capacity, memory);
    if (table_ == nullptr) {
        return;
    }
    mask_ = capacity - 1;
    for (NodeInfo *node = snapshot; node != nullptr; node = node->next) {
        const auto key = keyOf(node->nodeName);
        if (!key) {
            continue;  // no database can name it
        }
        Slot *slot = findInTable(*key);
        if (slot->node == nullptr) {  // later nodes of the same name are never found
            *slot = {*key, node, lastOf(node->databases)};
        }
    }
}

// Slots need no destruction: only the block is given back.
NodeIndex::~NodeIndex() { SnapshotMemory::freeTable(table_); }

NodeIndex::Slot *NodeIndex::find(std::string_view name) noexcept {
    if (table_ == nullptr) {
        return findByWalk(name);
    }
    const auto key = keyOf(name);
    if (!key) {
        return nullptr;
    }
    Slot *slot = findInTable(*key);
    return slot->node != nullptr ? slot : nullptr;
}

void NodeIndex::append(Slot &slot, DatabaseInfo *database) noexcept {
    if (slot.last == nullptr) {
        slot.node->databases = database;
    } else {
        slot.last->next = database;
    }
    slot.last = database;
}

// The slot of key, or the free slot where it belongs.
NodeIndex::Slot *NodeIndex::findInTable(std::uint64_t key) noexcept {
    for (std::size_t i = hashOf(key) & mask_;; i = (i + 1) & mask_) {
        Slot &slot = table_[i];
        if (slot.node == nullptr || slot.key == key) {
            return &slot;
        }
    }
}

NodeIndex::Slot *NodeIndex::findByWalk(std::string_view name) noexcept {
    for (NodeInfo *node = snapshot_; node != nullptr; node = node->next) {
        if (name == node->nodeName) {
            walked_ = {0, node, lastOf(node->databases)};
            return &walked_;
        }
    }
    return nullptr;
}

}  // namespace tarvocat
