// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0
//
// The system calls through which the catalog store reaches its files.
//
// They are the C library's own, unless a program that links the stand-in's
// objects (a fuzz target) has planned a fault: the n-th call of a kind,
// counted from the plan, then fails with the chosen errno without being
// made; or, for error 0, the process stops right there as a crash would stop
// it, which the call shows by throwing Stopped (nothing of the operation
// after it runs, and what it wrote so far stays as it is). Nothing outside
// the stand-in's objects reaches the plan: libvemoclient.so does not export
// it, so a client in use always makes its calls.
#ifndef VEMO_STANDIN_FILE_CALLS_H
#define VEMO_STANDIN_FILE_CALLS_H

#include <sys/stat.h>
#include <sys/types.h>
#include <sys/uio.h>

#include <cstddef>

namespace standin::file_calls {

int open(const char *path, int flags, mode_t mode = 0);
int fstat(int fd, struct stat *status);
ssize_t read(int fd, void *into, size_t size);
ssize_t writev(int fd, const iovec *pieces, int count);
int fsync(int fd);
int rename(const char *from, const char *to);

// ---- For the fuzz targets -------------------------------------------------

enum class Call { kOpen, kFstat, kRead, kWritev, kFsync, kRename };

// What a call that is made to stop throws.
struct Stopped {};

// For a read: it finds the end of the file, and reads nothing.
inline constexpr int kEndOfFile = -1;

// The callNumber-th call of call (1: the next) fails with error (an errno,
// or kEndOfFile for a read), once; error 0 stops the process there instead.
// A later plan replaces it.
void planFault(Call call, unsigned callNumber, int error);
void clearFaults();
// Whether the planned fault has struck since it was planned.
bool faultStruck();

}  // namespace standin::file_calls

#endif  // VEMO_STANDIN_FILE_CALLS_H
