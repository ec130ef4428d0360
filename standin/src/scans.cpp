// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

#include "scans.h"

#include <memory>
#include <mutex>
#include <unordered_map>

namespace standin::scans {
namespace {

struct Scan {
    Directory directory;
    EntryBytes entries;
    size_t position = 0;  // the next entry to hand out
};

std::mutex registryMutex;
unsigned int lastHandle = 0;

std::unordered_map<unsigned int, std::unique_ptr<Scan>> &registry() {
    static auto *open = new std::unordered_map<unsigned int, std::unique_ptr<Scan>>();
    return *open;
}

}  // namespace

unsigned int open(Directory directory, EntryBytes entries) {
    auto scan = std::make_unique<Scan>(Scan{directory, std::move(entries)});
    std::lock_guard<std::mutex> guard(registryMutex);
    do {
        ++lastHandle;
    } while (lastHandle == 0 || registry().count(lastHandle) != 0);
    registry().emplace(lastHandle, std::move(scan));
    return lastHandle;
}

Next next(unsigned int handle, Directory directory, const unsigned char *&entry) {
    std::lock_guard<std::mutex> guard(registryMutex);
    auto found = registry().find(handle);
    if (found == registry().end() || found->second->directory != directory) {
        return Next::kUnknownHandle;
    }
    Scan &scan = *found->second;
    size_t size = entrySize(directory);
    if (scan.position >= scan.entries.size() / size) return Next::kEnd;
    entry = scan.entries.data() + scan.position * size;
    ++scan.position;
    return Next::kEntry;
}

bool close(unsigned int handle, Directory directory) {
    std::unique_ptr<Scan> closed;  // freed outside the lock
    std::lock_guard<std::mutex> guard(registryMutex);
    auto found = registry().find(handle);
    if (found == registry().end() || found->second->directory != directory) return false;
    closed = std::move(found->second);
    registry().erase(found);
    return true;
}

size_t openCount() {
    std::lock_guard<std::mutex> guard(registryMutex);
    return registry().size();
}

}  // namespace standin::scans
