// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// What the bridge tests share: a fixture that runs the entry points against
// the fake JNIEnv and the scripted client.
#ifndef TARVOCAT_TESTS_BRIDGE_FIXTURE_H
#define TARVOCAT_TESTS_BRIDGE_FIXTURE_H

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <jni.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "entry_points.h"
#include "fake_jni.h"
#include "scripted_client.h"

namespace bridge_test {

using Arg = std::optional<std::string>;
inline const Arg null = std::nullopt;

// One of the four maintenance methods, called with texts (null for none).
struct Method {
    const char *name;
    scripted::Op clientOp;
    int reasonCode;
    const char *reportPrefix;
    std::vector<Arg> validArguments;
    void (*call)(JNIEnv *env, const std::vector<jstring> &arguments);
};

const std::vector<Method> &maintenanceMethods();
const Method &method(const std::string &name);

class BridgeTest : public ::testing::Test {
protected:
    BridgeTest() { scripted::reset(); }

    // A fresh client script and virtual machine for the next call.
    void startOver() {
        scripted::reset();
        jni_ = std::make_unique<fakejni::FakeJni>();
    }

    fakejni::FakeJni &jni() { return *jni_; }

    void call(const Method &m, const std::vector<Arg> &arguments);
    void call(const std::string &name, const std::vector<Arg> &arguments) {
        call(method(name), arguments);
    }

    // The pending exception's class, or "" when none is pending.
    std::string pendingClass() const;
    // The pending exception's message ("" without one).
    std::string pendingMessage() const;

    // Pending: a HostConnectionException from a null cause, 255, reasonCode
    // and message (nullopt: made with the constructor that takes none).
    void expectHostConnectionException(int reasonCode, const std::optional<std::string> &message);
    void expectIllegalArgument(const std::string &message);
    void expectNothingPending();

    // Nothing the frame must never do: no JNI rule broken, every text
    // released, no context left that the call began (unless its end was
    // made to fail), no context ended that the call did not begin.
    void expectCleanCall();

private:
    std::unique_ptr<fakejni::FakeJni> jni_ = std::make_unique<fakejni::FakeJni>();
};

// count bytes of c.
inline std::string repeat(char c, std::size_t count) { return std::string(count, c); }

}  // namespace bridge_test

#endif  // TARVOCAT_TESTS_BRIDGE_FIXTURE_H
