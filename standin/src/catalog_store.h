// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// The catalog folder and the two directory files in it.
//
// The folder is, in this order: the one a test chose in-process
// (vemoControlSetCatalogFolder), the environment's VEMO_CATALOG_DIR, or
// ".vemo/catalog" in the user's home folder. A folder or file that does not
// exist yet holds an empty directory; the first change creates it.
//
// A change reads the directory, edits it and writes the whole of it to a new
// file that replaces the old one by a rename, all under a lock: a mutex
// against the threads of this process and an exclusive flock on the folder's
// "catalog.lock" against other processes. Readers take no lock: the rename
// lets them see either the old file or the new one, whole.
#ifndef VEMO_STANDIN_CATALOG_STORE_H
#define VEMO_STANDIN_CATALOG_STORE_H

#include <functional>
#include <string>

#include "directory_file.h"
#include "errors.h"

namespace standin::store {

inline constexpr const char *kFolderVariable = "VEMO_CATALOG_DIR";
inline constexpr const char *kStopVariable = "VEMO_STANDIN_STOP_BEFORE_RENAME";
inline constexpr const char *kLockFileName = "catalog.lock";

// The folder in use, or a failure when none can be found (no home folder).
Failure catalogFolder(std::string &folder);

// Reads a whole directory.
Failure readDirectory(Directory directory, EntryBytes &entries);

// Reads the directory, lets edit change the entries and writes them back.
// A failure from edit stops the change; the directory stays as it was.
using Edit = std::function<Failure(EntryBytes &entries)>;
Failure changeDirectory(Directory directory, const Edit &edit);

// Writes entries in place of the directory without reading it first, so that
// it also replaces a damaged or foreign file.
Failure replaceDirectory(Directory directory, const EntryBytes &entries);

}  // namespace standin::store

#endif  // VEMO_STANDIN_CATALOG_STORE_H
