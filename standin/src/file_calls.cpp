// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0
#include "file_calls.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>

namespace standin::file_calls {
namespace {

struct Plan {
    Call call = Call::kOpen;
    unsigned callsToGo = 0;  // 0: none planned
    int error = 0;
    bool struck = false;
};

std::mutex planMutex;
Plan plan;
// Spares every call the mutex while nothing is planned, as for a user.
std::atomic<bool> anyPlanned{false};

// The error this call fails with, or 0 when it is made; throws when it
// stops.
int faultOf(Call call) {
    if (!anyPlanned.load(std::memory_order_acquire)) return 0;
    std::lock_guard<std::mutex> guard(planMutex);
    if (plan.callsToGo == 0 || plan.call != call || --plan.callsToGo != 0) return 0;
    anyPlanned.store(false);
    plan.struck = true;
    if (plan.error == 0) throw Stopped{};
    return plan.error;
}

// Sets errno and gives true when the call is to fail.
bool failed(Call call) {
    const int error = faultOf(call);
    if (error == 0) return false;
    errno = error;
    return true;
}

}  // namespace

int open(const char *path, int flags, mode_t mode) {
    return failed(Call::kOpen) ? -1 : ::open(path, flags, mode);
}

int fstat(int fd, struct stat *status) { return failed(Call::kFstat) ? -1 : ::fstat(fd, status); }

ssize_t read(int fd, void *into, size_t size) {
    const int error = faultOf(Call::kRead);
    if (error == kEndOfFile) return 0;
    if (error != 0) {
        errno = error;
        return -1;
    }
    return ::read(fd, into, size);
}

ssize_t writev(int fd, const iovec *pieces, int count) {
    return failed(Call::kWritev) ? -1 : ::writev(fd, pieces, count);
}

int fsync(int fd) { return failed(Call::kFsync) ? -1 : ::fsync(fd); }

int rename(const char *from, const char *to) {
    return failed(Call::kRename) ? -1 : ::rename(from, to);
}

void planFault(Call call, unsigned callNumber, int error) {
    std::lock_guard<std::mutex> guard(planMutex);
    plan = Plan{call, callNumber, error, false};
    anyPlanned.store(callNumber != 0);
}

void clearFaults() { planFault(Call::kOpen, 0, 0); }

bool faultStruck() {
    std::lock_guard<std::mutex> guard(planMutex);
    return plan.struck;
}

}  // namespace standin::file_calls
