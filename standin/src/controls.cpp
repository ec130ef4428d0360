/*
 * Keeps the test settings and the call counters of this process, and exports the C functions that
 * set and read them. countCall adds to the calling thread's own counter and then, only while some
 * failure is planned, takes the settings lock to see whether this call is the one to fail. The
 * other getters hand out copies made under that lock, so no reference to a shared setting leaves
 * it. Where both locks are held, the settings lock is taken before the counts lock; the opposite
 * order elsewhere could deadlock with a reset.
 */
#include "controls.h"

#include <array>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include "catalog_store.h"
#include "contexts.h"
#include "export.h"
#include "scans.h"

namespace standin::controls {
namespace {

// One byte of the buffer is kept for the terminating NUL.
constexpr int kLongestMessage = vemo::kMessageBufferSize - 1;

// Indexed by operation number, so the order must follow VemoControlOperation: index 3 is
// VEMO_OP_CATALOG_NODE. A name left out would shift those after it and leave a null at the end,
// which the lookup by name would pass to strcmp.
constexpr std::array<const char *, VEMO_OP_COUNT> kOperationNames{
    "clientGetCurrentContext", "clientBeginContext",     "clientEndContext",
    "clientCatalogNode",       "clientUncatalogNode",    "clientCatalogDatabase",
    "clientUncatalogDatabase", "clientOpenNodeScan",     "clientGetNextNode",
    "clientCloseNodeScan",     "clientOpenDatabaseScan", "clientGetNextDatabase",
    "clientCloseDatabaseScan", "clientGetMessageText",
};

// The default value is a disarmed plan; clearing a failure stores exactly that.
struct PlannedFailure {
    bool armed = false;
    int32_t errorCode = 0;
    uint32_t callsToGo = 0;  // 1: the next call fails
    bool fromThenOn = false;
    bool zeroResult = false;
    bool landFirst = false;  // the call makes its change, then reports the failure
};

// Everything a test can set, under one mutex: the controls are set rarely
// and read once per call.
struct Settings {
    std::array<PlannedFailure, VEMO_OP_COUNT> failures{};
    std::string folder;
    // Indexed by directory number; -1 means the true count. 64 bits hold that mark beside the full
    // range of a uint32_t.
    std::array<int64_t, 2> reportedCounts{-1, -1};
    // Without a value the natural texts are used; an empty string is a replacement of its own.
    std::optional<std::string> messageText;
    int messageLength = -1;
    VemoControlStop stop = VEMO_STOP_NONE;
};

std::mutex settingsMutex;
Settings settings;
// Spares every call the mutex while no failure is planned, as for a user.
std::atomic<bool> anyFailurePlanned{false};

// The call counts. Each thread counts its own calls where no other thread
// writes, so that threads calling at once never contend for a counter; a
// count is the sum over the threads, those that have ended included, less
// the sum at the last reset.
using Counts = std::array<std::atomic<uint64_t>, VEMO_OP_COUNT>;
// Guards the list of live threads and the two arrays of sums below. The counters themselves are
// atomic and are increased without it.
std::mutex countsMutex;
std::vector<const Counts *> &liveThreadCounts() {
    static auto *counts = new std::vector<const Counts *>();  // outlives every thread
    return *counts;
}
std::array<uint64_t, VEMO_OP_COUNT> endedThreadsCounts{};
std::array<uint64_t, VEMO_OP_COUNT> countsAtReset{};

class ThreadCounts;
// The calling thread's counts once made; a plain pointer, which a call reads
// with no check that it was made.
thread_local ThreadCounts *threadCountsMade = nullptr;

// A thread's counts, handed to the sum of the ended threads when it ends.
class ThreadCounts {
public:
    ThreadCounts() {
        std::lock_guard<std::mutex> guard(countsMutex);
        liveThreadCounts().push_back(&counts_);
    }
    // Adding the counts and leaving the list happen under one lock, so a sum taken by another
    // thread includes these calls exactly once, neither missed nor doubled.
    ~ThreadCounts() {
        std::lock_guard<std::mutex> guard(countsMutex);
        for (size_t i = 0; i < counts_.size(); ++i) endedThreadsCounts[i] += counts_[i].load();
        std::erase(liveThreadCounts(), &counts_);
        threadCountsMade = nullptr;
    }
    ThreadCounts(const ThreadCounts &) = delete;
    ThreadCounts &operator=(const ThreadCounts &) = delete;

    // Only the owning thread writes its counter: no read-modify-write needed.
    void countOne(VemoControlOperation operation) {
        std::atomic<uint64_t> &count = counts_[operation];
        // The atomic type is still needed, because other threads read the counter while summing.
        // Relaxed order is enough: no other data is published through it.
        count.store(count.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed);
    }

private:
    Counts counts_{};
};

// Made at a thread's first call, so that a thread that never calls the
// client registers nothing.
ThreadCounts &threadCounts() {
    if (threadCountsMade == nullptr) {
        thread_local ThreadCounts counts;
        threadCountsMade = &counts;
    }
    return *threadCountsMade;
}

// Under countsMutex.
uint64_t countSinceStart(size_t operation) {
    // Counts from the start of the process and ignores resets; callers subtract countsAtReset
    // themselves.
    uint64_t sum = endedThreadsCounts[operation];
    for (const Counts *counts : liveThreadCounts()) {
        sum += (*counts)[operation].load(std::memory_order_relaxed);
    }
    return sum;
}

bool validOperation(int operation) { return operation >= 0 && operation < VEMO_OP_COUNT; }
bool validDirectory(int directory) {
    return directory == VEMO_DIRECTORY_NODE || directory == VEMO_DIRECTORY_DATABASE;
}
bool isGetNext(int operation) {
    return operation == VEMO_OP_GET_NEXT_NODE || operation == VEMO_OP_GET_NEXT_DATABASE;
}
bool isChange(int operation) {
    return operation == VEMO_OP_CATALOG_NODE || operation == VEMO_OP_UNCATALOG_NODE ||
           operation == VEMO_OP_CATALOG_DATABASE || operation == VEMO_OP_UNCATALOG_DATABASE;
}

// Call with settingsMutex held. It looks at every operation, because using up or clearing one plan
// must not hide another that is still armed.
void updateAnyFailurePlanned() {
    bool any = false;
    for (const PlannedFailure &failure : settings.failures) any = any || failure.armed;
    anyFailurePlanned.store(any);
}

// Replaces the operation's whole plan, so a countdown already under way is dropped and starts
// again from the new number.
void planFailure(int operation, const PlannedFailure &failure) {
    std::lock_guard<std::mutex> guard(settingsMutex);
    settings.failures[static_cast<size_t>(operation)] = failure;
    updateAnyFailurePlanned();
}

constexpr int32_t kBadArgument = VEMO_CONTROL_BAD_ARGUMENT;
// The C header cannot use the C++ enum, so this keeps its macro and the client's own code from
// drifting apart.
static_assert(kBadArgument == code(Error::kBadArgument));

}  // namespace

// Gives the failure this call must report, or nothing. With callNumber 3, the first two calls
// lower callsToGo to 2 and then 1, and the third fails. The call is counted first, so failing
// calls count as well.
std::optional<Injected> countCall(VemoControlOperation operation) {
    threadCounts().countOne(operation);
    if (!anyFailurePlanned.load()) return std::nullopt;
    std::lock_guard<std::mutex> guard(settingsMutex);
    PlannedFailure &failure = settings.failures[operation];
    // The flag speaks for all operations together, and another thread may have used up the plan
    // since it was read, so the plan itself is checked under the lock.
    if (!failure.armed) return std::nullopt;
    if (failure.callsToGo > 1) {
        --failure.callsToGo;
        return std::nullopt;
    }
    Injected injected{failure.errorCode, failure.zeroResult ? 0 : failure.errorCode,
                      failure.landFirst};
    // A lasting failure stays armed with callsToGo at 1, so each later call gets here again.
    if (!failure.fromThenOn) {
        failure.armed = false;
        updateAnyFailurePlanned();
    }
    return injected;
}

std::string catalogFolderOverride() {
    std::lock_guard<std::mutex> guard(settingsMutex);
    return settings.folder;
}

std::optional<uint32_t> reportedCount(Directory directory) {
    std::lock_guard<std::mutex> guard(settingsMutex);
    int64_t count = settings.reportedCounts[static_cast<size_t>(directory)];
    if (count < 0) return std::nullopt;
    // The setter refuses anything above UINT32_MAX, so the cast loses nothing.
    return static_cast<uint32_t>(count);
}

std::optional<std::string> messageTextOverride() {
    std::lock_guard<std::mutex> guard(settingsMutex);
    return settings.messageText;
}

int messageLength() {
    std::lock_guard<std::mutex> guard(settingsMutex);
    return settings.messageLength;
}

// A stop set in-process goes ahead of the environment. VEMO_STOP_NONE does not override the
// variable, it only leaves the choice to it, and an unknown word there means no stop.
VemoControlStop stopBeforeRename() {
    {
        std::lock_guard<std::mutex> guard(settingsMutex);
        if (settings.stop != VEMO_STOP_NONE) return settings.stop;
    }
    const char *chosen = getenv(store::kStopVariable);
    if (chosen == nullptr) return VEMO_STOP_NONE;
    if (strcmp(chosen, "kill") == 0) return VEMO_STOP_KILL;
    if (strcmp(chosen, "pause") == 0) return VEMO_STOP_PAUSE;
    return VEMO_STOP_NONE;
}

}  // namespace standin::controls

using namespace standin;
using namespace standin::controls;

extern "C" {

VEMO_EXPORT int vemoControlOperationByName(const char *name) {
    if (name == nullptr) return -1;
    for (size_t i = 0; i < kOperationNames.size(); ++i) {
        if (strcmp(kOperationNames[i], name) == 0) return static_cast<int>(i);
    }
    return -1;
}

VEMO_EXPORT const char *vemoControlOperationName(int operation) {
    return validOperation(operation) ? kOperationNames[static_cast<size_t>(operation)] : nullptr;
}

VEMO_EXPORT void vemoControlReset(void) {
    std::lock_guard<std::mutex> guard(settingsMutex);
    settings = Settings{};
    anyFailurePlanned.store(false);
    std::lock_guard<std::mutex> countsGuard(countsMutex);
    // The counters are not zeroed, since only their own threads may write them: a zero stored here
    // could be overwritten by an increase in progress. The sums are remembered instead; with 12 at
    // the reset and 15 later, the count reads 3.
    for (size_t i = 0; i < countsAtReset.size(); ++i) countsAtReset[i] = countSinceStart(i);
}

VEMO_EXPORT int vemoControlSetCatalogFolder(const char *path) {
    std::lock_guard<std::mutex> guard(settingsMutex);
    // A std::string cannot be made from a null pointer; the empty string stands for no override.
    settings.folder = path ? path : "";
    return 0;
}

VEMO_EXPORT size_t vemoControlCatalogFolder(char *buffer, size_t size) {
    std::string folder;
    // Takes settingsMutex inside, so it must not be held here. When no folder can be found the
    // result is an empty text and length 0.
    if (store::catalogFolder(folder)) folder.clear();
    if (buffer != nullptr && size > 0) {
        // With size 4 and the folder "/tmp/x", the buffer gets "/tm" and the result is 6. A result
        // of size or more tells the caller that the text was cut.
        size_t copied = folder.size() < size - 1 ? folder.size() : size - 1;
        memcpy(buffer, folder.data(), copied);
        buffer[copied] = '\0';
    }
    return folder.size();
}

VEMO_EXPORT int vemoControlFailOperation(int operation, int32_t errorCode, uint32_t callNumber,
                                         int fromThenOn, int zeroResult) {
    // Call numbers start at 1, and an error code of 0 would look like success, so both zeros are
    // refused.
    if (!validOperation(operation) || errorCode == 0 || callNumber == 0 ||
        (zeroResult && !isGetNext(operation))) {
        return kBadArgument;
    }
    planFailure(operation,
                PlannedFailure{true, errorCode, callNumber, fromThenOn != 0, zeroResult != 0});
    return 0;
}

VEMO_EXPORT int vemoControlLandThenFail(int operation, int32_t errorCode, uint32_t callNumber) {
    if (!isChange(operation) || errorCode == 0 || callNumber == 0) return kBadArgument;
    planFailure(operation, PlannedFailure{true, errorCode, callNumber, false, false, true});
    return 0;
}

VEMO_EXPORT int vemoControlClearFailure(int operation) {
    if (!validOperation(operation)) return kBadArgument;
    planFailure(operation, PlannedFailure{});
    return 0;
}

VEMO_EXPORT int vemoControlSetMessageLength(int length) {
    // 0 is a valid length and asks for an empty text.
    if (length < -1 || length > kLongestMessage) return kBadArgument;
    std::lock_guard<std::mutex> guard(settingsMutex);
    settings.messageLength = length;
    return 0;
}

VEMO_EXPORT int vemoControlSetMessageText(const char *bytes, size_t length) {
    // A NUL inside the text would end it early for a C caller. With null bytes the length is not
    // looked at.
    if (bytes != nullptr &&
        (length > static_cast<size_t>(kLongestMessage) || memchr(bytes, 0, length) != nullptr)) {
        return kBadArgument;
    }
    std::lock_guard<std::mutex> guard(settingsMutex);
    if (bytes == nullptr) {
        settings.messageText.reset();
    } else {
        settings.messageText = std::string(bytes, length);
    }
    return 0;
}

VEMO_EXPORT int vemoControlSetReportedCount(int directory, int64_t count) {
    if (!validDirectory(directory) || count > static_cast<int64_t>(UINT32_MAX)) return kBadArgument;
    std::lock_guard<std::mutex> guard(settingsMutex);
    // Any negative count is stored as the one mark for the true count.
    settings.reportedCounts[static_cast<size_t>(directory)] = count < 0 ? -1 : count;
    return 0;
}

VEMO_EXPORT int vemoControlLayDownEntries(int directory, const unsigned char *entries,
                                          size_t count) {
    // Null entries are accepted with a count of 0, which leaves an empty directory. The limit is
    // checked before the count is multiplied by the entry size.
    if (!validDirectory(directory) || (entries == nullptr && count > 0) || count > kMaxEntries) {
        return kBadArgument;
    }
    Directory which = static_cast<Directory>(directory);
    try {
        EntryBytes bytes(entries, entries + count * entrySize(which));
        // The store reads the folder and stop settings through this file's getters, so holding
        // settingsMutex across this call would deadlock.
        return code(store::replaceDirectory(which, bytes).error);
    } catch (const std::bad_alloc &) {
        return code(Error::kOutOfMemory);
    } catch (...) {
        return code(Error::kInternal);  // nothing C++ crosses the C interface
    }
}

VEMO_EXPORT int vemoControlSetStopBeforeRename(int stop) {
    // Checked while still an int, so that only a named value is cast to the enum.
    if (stop != VEMO_STOP_NONE && stop != VEMO_STOP_KILL && stop != VEMO_STOP_PAUSE) {
        return kBadArgument;
    }
    std::lock_guard<std::mutex> guard(settingsMutex);
    settings.stop = static_cast<VemoControlStop>(stop);
    return 0;
}

VEMO_EXPORT size_t vemoControlLiveContexts(void) { return contexts::live(); }

VEMO_EXPORT size_t vemoControlOpenScans(void) { return scans::openCount(); }

VEMO_EXPORT uint64_t vemoControlCallCount(int operation) {
    if (!validOperation(operation)) return 0;
    std::lock_guard<std::mutex> guard(countsMutex);
    const size_t index = static_cast<size_t>(operation);
    // Both numbers are read under one hold of the lock, so a reset cannot fall between them.
    return countSinceStart(index) - countsAtReset[index];
}

}  // extern "C"
