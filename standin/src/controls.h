// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// What the rest of the stand-in asks of the test controls. The controls
// themselves (vemo_standin_control.h) are set in controls.cpp.
#ifndef VEMO_STANDIN_CONTROLS_H
#define VEMO_STANDIN_CONTROLS_H

#include <cstdint>
#include <optional>
#include <string>

#include "directory_file.h"
#include "vemo_standin_control.h"

namespace standin::controls {

// A failure that the controls make an operation give: in the call's place,
// or after its change was made (landFirst).
struct Injected {
    int32_t errorCode;
    int result;
    bool landFirst;
};

// Counts a call of operation and says whether it must fail instead.
std::optional<Injected> countCall(VemoControlOperation operation);

// The catalog folder chosen in-process, or "" for none.
std::string catalogFolderOverride();

// The count an open call must report instead of the true one, if any.
std::optional<uint32_t> reportedCount(Directory directory);

// The message text in place of the natural one, if any, and the length the
// delivered text must have (-1: its natural length).
std::optional<std::string> messageTextOverride();
int messageLength();

// The control or the environment's VEMO_STANDIN_STOP_BEFORE_RENAME.
VemoControlStop stopBeforeRename();

}  // namespace standin::controls

#endif  // VEMO_STANDIN_CONTROLS_H
