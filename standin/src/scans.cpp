#include "scans.h"

#include <array>
#include <atomic>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace standin::scans {
namespace {

struct Scan {
    Scan(Directory directory, EntryBytes bytes)
        : directory(directory), entries(std::move(bytes)), count(entries.size() / entrySize(directory)) {}

    const Directory directory;
    const EntryBytes entries;
    const size_t count;
    // The next entry to hand out. Atomic, so that two threads that share a
    // scan still get an entry each; it only grows, so past the end it stays
    // past the end.
    std::atomic<size_t> position{0};
    std::atomic<bool> closed{false};
};

// The open scans by handle. Open and close take the lock; a get-next takes it
// only the first time its thread meets the scan (see recentScans).
std::mutex registryMutex;
unsigned int lastHandle = 0;

std::unordered_map<unsigned int, std::shared_ptr<Scan>> &registry() {
    static auto *open = new std::unordered_map<unsigned int, std::shared_ptr<Scan>>();
    return *open;
}

// The scans this thread used last. Each holds its scan alive, so a get-next
// that finds its handle here reads the scan without the lock even while
// another thread closes it: the close marks it closed, and its entries are
// freed when the last thread lets it go (at its next open, its close of it,
// or its end).
// The list is plain pointers, which a get-next reads with no check that the
// list was made; the references that keep them alive stand beside it.
struct RecentScan {
    unsigned int handle;
    Scan *scan;
};
constexpr size_t kRecentScans = 4;
thread_local std::array<RecentScan, kRecentScans> recentScans{};
thread_local size_t nextToReplace = 0;

std::array<std::shared_ptr<Scan>, kRecentScans> &recentScansHeld() {
    thread_local std::array<std::shared_ptr<Scan>, kRecentScans> held;
    return held;
}

void put(size_t slot, unsigned int handle, std::shared_ptr<Scan> scan) {
    recentScans[slot] = {handle, scan.get()};
    recentScansHeld()[slot] = std::move(scan);
}

void forgetClosedScans() {
    for (size_t slot = 0; slot < kRecentScans; ++slot) {
        const Scan *scan = recentScans[slot].scan;
        if (scan != nullptr && scan->closed.load(std::memory_order_acquire)) put(slot, 0, nullptr);
    }
}

void remember(unsigned int handle, std::shared_ptr<Scan> scan) {
    forgetClosedScans();
    for (size_t slot = 0; slot < kRecentScans; ++slot) {
        if (recentScans[slot].scan == nullptr) {
            put(slot, handle, std::move(scan));
            return;
        }
    }
    put(nextToReplace, handle, std::move(scan));
    nextToReplace = (nextToReplace + 1) % kRecentScans;
}

void forget(unsigned int handle) {
    for (size_t slot = 0; slot < kRecentScans; ++slot) {
        if (recentScans[slot].handle == handle) put(slot, 0, nullptr);
    }
}

// The open scan of a handle, or null. A closed scan in the thread's list
// is no answer: its handle may since have come round to a new scan.
Scan *find(unsigned int handle) {
    for (const RecentScan &recent : recentScans) {
        if (recent.handle == handle && recent.scan != nullptr &&
            !recent.scan->closed.load(std::memory_order_acquire)) {
            return recent.scan;
        }
    }
    std::shared_ptr<Scan> found;
    {
        std::lock_guard<std::mutex> guard(registryMutex);
        auto at = registry().find(handle);
        if (at == registry().end()) return nullptr;
        found = at->second;
    }
    Scan *scan = found.get();
    forget(handle);
    remember(handle, std::move(found));
    return scan;
}

}  // namespace

unsigned int open(Directory directory, EntryBytes entries) {
    auto scan = std::make_shared<Scan>(directory, std::move(entries));
    unsigned int handle;
    {
        std::lock_guard<std::mutex> guard(registryMutex);
        do {
            ++lastHandle;
        } while (lastHandle == 0 || registry().count(lastHandle) != 0);
        handle = lastHandle;
        registry().emplace(handle, scan);
    }
    remember(handle, std::move(scan));
    return handle;
}

Next next(unsigned int handle, Directory directory, const unsigned char *&entry) {
    Scan *scan = find(handle);
    if (scan == nullptr || scan->directory != directory) return Next::kUnknownHandle;
    const size_t at = scan->position.fetch_add(1, std::memory_order_relaxed);
    if (at >= scan->count) return Next::kEnd;
    entry = scan->entries.data() + at * entrySize(directory);
    return Next::kEntry;
}

bool close(unsigned int handle, Directory directory) {
    std::shared_ptr<Scan> closed;  // freed outside the lock
    {
        std::lock_guard<std::mutex> guard(registryMutex);
        auto found = registry().find(handle);
        if (found == registry().end() || found->second->directory != directory) return false;
        closed = std::move(found->second);
        registry().erase(found);
        closed->closed.store(true, std::memory_order_release);
    }
    forget(handle);
    return true;
}

size_t openCount() {
    std::lock_guard<std::mutex> guard(registryMutex);
    return registry().size();
}

}  // namespace standin::scans
