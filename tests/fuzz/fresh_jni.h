// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0
//
// The fake JNIEnv of the targets that call the library.
#ifndef TARVOCAT_TESTS_FUZZ_FRESH_JNI_H
#define TARVOCAT_TESTS_FUZZ_FRESH_JNI_H

#include <cstdint>

#include "fake_jni.h"

namespace fuzz {

// One fake for the whole run, reset for each input (a new one would grow
// its storage again every time), with the input's failing JNI call planned
// (0: none).
inline fakejni::FakeJni &freshJni(std::uint8_t failingJniCall) {
    static fakejni::FakeJni jni;
    jni.reset();
    if (failingJniCall != 0) {
        jni.failAt(failingJniCall);
    }
    return jni;
}

}  // namespace fuzz

#endif  // TARVOCAT_TESTS_FUZZ_FRESH_JNI_H
