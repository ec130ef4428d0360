// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

#include "syscall_faults.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <mutex>

namespace syscall_faults {
namespace {

std::atomic<bool> writeNothing{false};
std::atomic<bool> folderSyncFails{false};
std::atomic<bool> fileSyncFails{false};
std::mutex recordMutex;
std::vector<std::string> synced;

// RTLD_NEXT searches only the objects after this one; an ordinary lookup by name could find the
// wrapper itself and recurse without end.
template <typename Function>
Function next(const char *name) {
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

bool isFolder(int fd) {
    struct stat status;
    return fstat(fd, &status) == 0 && S_ISDIR(status.st_mode);
}

// readlink adds no terminating NUL, so the returned length bounds the string; a failed read gives
// an empty one.
std::string pathOf(int fd) {
    char path[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(fd);
    const ssize_t length = readlink(link.c_str(), path, sizeof path);
    return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}

}  // namespace

void setWriteNothing(bool on) { writeNothing = on; }
void setFolderSyncFails(bool on) { folderSyncFails = on; }
void setFileSyncFails(bool on) { fileSyncFails = on; }

std::vector<std::string> syncedFolders() {
    std::lock_guard<std::mutex> guard(recordMutex);
    return synced;
}

void reset() {
    writeNothing = false;
    folderSyncFails = false;
    fileSyncFails = false;
    std::lock_guard<std::mutex> guard(recordMutex);
    synced.clear();
}

}  // namespace syscall_faults

// Visible, unlike the rest of the program, so that the loader binds the
// stand-in's calls to them.
extern "C" {

__attribute__((visibility("default"))) ssize_t writev(int fd, const struct iovec *pieces, int count) {
    if (syscall_faults::writeNothing) {
        return 0;
    }
    using Writev = ssize_t (*)(int, const struct iovec *, int);
    static const Writev real = syscall_faults::next<Writev>("writev");
    return real(fd, pieces, count);
}

__attribute__((visibility("default"))) int fsync(int fd) {
    if (syscall_faults::isFolder(fd)) {
        {
            // Noted before the fault check, so a folder whose sync fails is listed too.
            std::lock_guard<std::mutex> guard(syscall_faults::recordMutex);
            syscall_faults::synced.push_back(syscall_faults::pathOf(fd));
        }
        if (syscall_faults::folderSyncFails) {
            errno = EIO;
            return -1;
        }
    } else if (syscall_faults::fileSyncFails) {
        errno = EIO;
        return -1;
    }
    using Fsync = int (*)(int);
    static const Fsync real = syscall_faults::next<Fsync>("fsync");
    return real(fd);
}

}  // extern "C"
