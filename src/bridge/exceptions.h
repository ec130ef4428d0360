// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// The exceptions the library raises, their reason codes and messages.
//
// Every helper here stops at the first JNI step that yields null and then
// raises nothing of its own: the error that step left pending (no such class
// or constructor, no memory) is what the Java caller receives. None of them
// may be called with an exception pending. Nothing is cached: classes and
// constructors are looked up on every call.
#ifndef TARVOCAT_BRIDGE_EXCEPTIONS_H
#define TARVOCAT_BRIDGE_EXCEPTIONS_H

#include <jni.h>

#include <cstddef>
#include <string>

#include "client/vemo_client.h"

namespace tarvocat {

inline constexpr const char *kIllegalArgumentClass = "java/lang/IllegalArgumentException";
inline constexpr const char *kHostConnectionExceptionClass =
    "com/orlix/tavrik/hostconnection/HostConnectionException";
inline constexpr const char *kWithMessageConstructor =
    "(Ljava/lang/Throwable;IILjava/lang/String;)V";
inline constexpr const char *kWithoutMessageConstructor = "(Ljava/lang/Throwable;II)V";

// The first code of every HostConnectionException the library raises.
inline constexpr jint kFirstCode = 255;

// Reason codes of HostConnectionException.
enum ReasonCode : jint {
    kNoCatalogSnapshot = 128,  // getCatalog: the node directory could not be read
    kCatalogNodeFailed = 129,
    kUncatalogNodeFailed = 130,
    kCatalogDatabaseFailed = 131,
    kUncatalogDatabaseFailed = 132,
    kThreadContextFailed = 133,
};

// The messages of reason code 133.
inline constexpr const char *kQueryContextFailed = "Wasn't able to query thread context";
inline constexpr const char *kCreateContextFailed = "Wasn't able to create thread context";
inline constexpr const char *kReleaseContextFailed = "Wasn't able to release thread context";

// How a failure the client reports for a maintenance method reaches Java:
// its reason code, and the fixed text that precedes the client's message.
struct ClientFailureReport {
    ReasonCode reasonCode;
    const char *prefix;
};

inline constexpr ClientFailureReport kCatalogNodeReport{kCatalogNodeFailed,
                                                        "Error cataloging node: "};
inline constexpr ClientFailureReport kUncatalogNodeReport{kUncatalogNodeFailed,
                                                          "Error uncataloging node: "};
inline constexpr ClientFailureReport kCatalogDatabaseReport{kCatalogDatabaseFailed,
                                                            "Error cataloging database: "};
inline constexpr ClientFailureReport kUncatalogDatabaseReport{kUncatalogDatabaseFailed,
                                                              "Error uncataloging database: "};

// The longest prefix above, its NUL not counted; sizes the report buffer.
inline constexpr std::size_t kLongestReportPrefix = sizeof "Error uncataloging database: " - 1;
static_assert(std::char_traits<char>::length(kCatalogNodeReport.prefix) <= kLongestReportPrefix);
static_assert(std::char_traits<char>::length(kUncatalogNodeReport.prefix) <= kLongestReportPrefix);
static_assert(std::char_traits<char>::length(kCatalogDatabaseReport.prefix) <= kLongestReportPrefix);
static_assert(std::char_traits<char>::length(kUncatalogDatabaseReport.prefix) <=
              kLongestReportPrefix);

// Leaves a HostConnectionException pending, made from a null cause, the two
// codes and, when message is not null, that text (made valid modified UTF-8).
void throwHostConnectionException(JNIEnv *env, jint firstCode, jint reasonCode,
                                  const char *message) noexcept;

// Leaves an IllegalArgumentException with message pending.
void throwIllegalArgumentException(JNIEnv *env, const char *message) noexcept;

// How long a parameter's text may be: the longest length accepted, and the
// measure of its length (tokenLength, or lengthWithoutTrailingBlanks). Both
// measures give 0 for no text.
struct LengthLimit {
    unsigned longest;
    std::size_t (*measure)(const char *text) noexcept;
};

// Gives 1 when the measured length of text is at most the limit (so no text
// is always accepted). Otherwise gives 0 with an exception pending: an
// IllegalArgumentException naming the parameter and its limit, or the failed
// lookup's error.
int checkParameterLength(JNIEnv *env, const char *text, const LengthLimit &limit,
                         const char *name) noexcept;

// Fetches the client's message text for status and raises the method's
// HostConnectionException with the prefix and the whole message.
void reportClientFailure(JNIEnv *env, const ClientFailureReport &report,
                         ClientStatusArea &status) noexcept;

}  // namespace tarvocat

#endif  // TARVOCAT_BRIDGE_EXCEPTIONS_H
