// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// Open directory scans.
//
// An open scan holds its own copy of the directory as it was when the scan
// was opened, so changes made meanwhile never tear it. A handle is valid on
// any thread until it is closed; handles are never 0 and never reused while
// the process runs (until the 32-bit counter wraps).
#ifndef VEMO_STANDIN_SCANS_H
#define VEMO_STANDIN_SCANS_H

#include <cstddef>

#include "directory_file.h"

namespace standin::scans {

unsigned int open(Directory directory, EntryBytes entries);

enum class Next { kEntry, kEnd, kUnknownHandle };
// The next entry of an open scan of that directory. The entry stays valid
// until the scan is closed.
Next next(unsigned int handle, Directory directory, const unsigned char *&entry);

// False when no scan of that directory is open under the handle.
bool close(unsigned int handle, Directory directory);

size_t openCount();

}  // namespace standin::scans

#endif  // VEMO_STANDIN_SCANS_H
