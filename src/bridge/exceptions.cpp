// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

#include "bridge/exceptions.h"

#include <cstdio>
#include <cstring>

#include "bridge/modified_utf8.h"

namespace tarvocat {
namespace {

// The longest length message is 60 characters.
constexpr std::size_t kLengthMessageSize = 128;

// A null message selects the constructor that takes no text, as getCatalog's reason code 128 does.
// Gives null with the failed step's error pending.
jobject newHostConnectionException(JNIEnv *env, jclass exceptionClass, jint firstCode,
                                   jint reasonCode, const char *message) {
    if (message == nullptr) {
        jmethodID constructor = env->GetMethodID(exceptionClass, "<init>",
                                                 kWithoutMessageConstructor);
        if (constructor == nullptr) {
            return nullptr;
        }
        return env->NewObject(exceptionClass, constructor, static_cast<jobject>(nullptr),
                              firstCode, reasonCode);
    }
    jmethodID constructor = env->GetMethodID(exceptionClass, "<init>", kWithMessageConstructor);
    if (constructor == nullptr) {
        return nullptr;
    }
    jstring text = newJavaString(env, message);
    if (text == nullptr) {
        return nullptr;
    }
    return env->NewObject(exceptionClass, constructor, static_cast<jobject>(nullptr), firstCode,
                          reasonCode, text);
}

}  // namespace

void throwHostConnectionException(JNIEnv *env, jint firstCode, jint reasonCode,
                                  const char *message) noexcept {
    jclass exceptionClass = env->FindClass(kHostConnectionExceptionClass);
    if (exceptionClass == nullptr) {
        return;
    }
    jobject exception =
        newHostConnectionException(env, exceptionClass, firstCode, reasonCode, message);
    if (exception != nullptr) {
        env->Throw(static_cast<jthrowable>(exception));
    }
}

// The message reaches ThrowNew unconverted, so it must already be valid modified UTF-8.
void throwIllegalArgumentException(JNIEnv *env, const char *message) noexcept {
    jclass exceptionClass = env->FindClass(kIllegalArgumentClass);
    if (exceptionClass != nullptr) {
        env->ThrowNew(exceptionClass, message);
    }
}

int checkParameterLength(JNIEnv *env, const char *text, const LengthLimit &limit,
                         const char *name) noexcept {
    // The limit itself is accepted: with a limit of 8, a measure of 8 passes and 9 is refused.
    if (limit.measure(text) <= limit.longest) {
        return 1;
    }
    char message[kLengthMessageSize];
    std::snprintf(message, sizeof message, "The length of parameter %s can't exceed %u characters",
                  name, limit.longest);
    throwIllegalArgumentException(env, message);
    return 0;
}

void reportClientFailure(JNIEnv *env, const ClientFailureReport &report,
                         ClientStatusArea &status) noexcept {
    // Zeroed so that if the client writes nothing, the exception carries the prefix alone.
    char message[vemo::kMessageBufferSize] = {};
    clientGetMessageText(message, vemo::kMessageBufferSize, vemo::kMessageLineWidth,
                         vemo::kMessageFile, &status);
    // The client promises a terminated text; a client that breaks the promise
    // must not make the copy below run past the buffer.
    message[sizeof message - 1] = '\0';

    // The message is copied after the prefix, never used as a format, and the
    // buffer holds all of it.
    char text[kLongestReportPrefix + vemo::kMessageBufferSize];
    // For "Error cataloging node: " this is 23, so the client's message starts at text[23]; the +
    // 1 below copies its NUL, which ends the joined text.
    const std::size_t prefixLength = std::strlen(report.prefix);
    std::memcpy(text, report.prefix, prefixLength);
    std::memcpy(text + prefixLength, message, std::strlen(message) + 1);
    throwHostConnectionException(env, kFirstCode, report.reasonCode, text);
}

}  // namespace tarvocat
