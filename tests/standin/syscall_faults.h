// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// Faults of the system calls that make a change durable, for the stand-in's
// durability tests. The test program defines writev and fsync itself; the
// dynamic loader binds the stand-in's calls to them ahead of the C library,
// and they pass every call on unchanged unless a fault is switched on.
#ifndef TARVOCAT_TESTS_STANDIN_SYSCALL_FAULTS_H
#define TARVOCAT_TESTS_STANDIN_SYSCALL_FAULTS_H

#include <string>
#include <vector>

namespace syscall_faults {

// Every writev writes nothing and reports no error, as a file system that
// cannot make progress might.
void setWriteNothing(bool on);
// Every fsync of a folder fails with EIO.
void setFolderSyncFails(bool on);
// Every fsync of a file (not a folder) fails with EIO.
void setFileSyncFails(bool on);
// The folders fsync was called for since the last reset, in order.
std::vector<std::string> syncedFolders();
// Every fault off, the record of synced folders emptied.
void reset();

}  // namespace syscall_faults

#endif  // TARVOCAT_TESTS_STANDIN_SYSCALL_FAULTS_H
