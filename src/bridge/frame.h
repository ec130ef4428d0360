// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// The calling frame every native method runs through.
//
// A maintenance call goes: null check, attach the thread's client context,
// convert the string arguments, length checks, the one client call, release
// of the texts, failure report, detach. A getCatalog call goes: attach, build
// the snapshot, export it (or raise 128), free it, detach. Each method's own
// code is only its description: its parameters, its messages and its client
// call.
#ifndef TARVOCAT_BRIDGE_FRAME_H
#define TARVOCAT_BRIDGE_FRAME_H

#include <jni.h>

#include <array>
#include <cstddef>
#include <optional>
#include <span>

#include "bridge/exceptions.h"
#include "client/vemo_client.h"

namespace tarvocat {

inline constexpr std::size_t kMaxParameters = 5;

// A String parameter of a native method.
struct Parameter {
    const char *name;
    bool nullable;
    // How long its text may be, for the methods that check lengths; none for
    // a parameter whose length the client alone judges.
    std::optional<LengthLimit> lengthLimit;
};

// The texts of the arguments by their Java position; null for a null
// argument.
using ArgumentTexts = std::array<const char *, kMaxParameters>;

// The method's one client call. It fills status, which the frame then reads.
using ClientOperation = void (*)(const ArgumentTexts &texts, ClientStatusArea &status);

struct MaintenanceMethod {
    std::span<const Parameter> parameters;  // in Java order
    const char *nullMessage;  // IllegalArgumentException when a required one is null
    ClientFailureReport failureReport;
    ClientOperation operation;
};

// Runs one call of a maintenance method with its arguments (in Java order,
// exactly one per parameter: the frame indexes both by position).
// Every outcome is left for Java: nothing pending on success, otherwise
// exactly one exception. A converted text is released on every path and a
// context the call began is ended on every path after the attach.
void runMaintenanceCall(JNIEnv *env, const MaintenanceMethod &method,
                        std::span<const jstring> arguments) noexcept;

// Runs one getCatalog call: gives the catalog list, or null with an
// exception pending.
jobject runCatalogCall(JNIEnv *env) noexcept;

}  // namespace tarvocat

#endif  // TARVOCAT_BRIDGE_FRAME_H
