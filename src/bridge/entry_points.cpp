// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// The native methods of com.orlix.tavrik.hostconnection.UtilityCollection.
//
// Each maintenance method is described here (its parameters in Java order,
// which may be null, their length limits, its messages, its client call) and
// run by the one calling frame; getCatalog runs the frame's catalog course.
// Nothing happens when the library is loaded.
#include <jni.h>

#include <array>

#include "bridge/exceptions.h"
#include "bridge/frame.h"
#include "bridge/token_length.h"
#include "maintenance/database_maintenance.h"
#include "maintenance/node_maintenance.h"
#include "maintenance/node_records.h"

namespace tarvocat {
namespace {

constexpr bool kRequired = false;
constexpr bool kNullable = true;

// A name, host name or service goes into a record area of fixed width; it is
// measured whole (trailing blanks aside) so that one too long for its area is
// refused rather than cut into another name.
constexpr LengthLimit wholeTextAtMost(unsigned longest) {
    return {longest, lengthWithoutTrailingBlanks};
}

// Only the first word of the text counts. A comment longer than its area is
// cut to it, as callers have always relied on.
constexpr LengthLimit firstWordAtMost(unsigned longest) { return {longest, tokenLength}; }

constexpr std::array<Parameter, 4> kCatalogNodeParameters{{
    {"nodeName", kRequired, wholeTextAtMost(kNodeNameLimit)},
    {"comment", kNullable, firstWordAtMost(kNodeCommentLimit)},
    {"hostName", kRequired, wholeTextAtMost(kHostNameLimit)},
    {"service", kRequired, wholeTextAtMost(kServiceNameLimit)},
}};

constexpr MaintenanceMethod kCatalogNode{
    kCatalogNodeParameters,
    "The nodeName, hostName and service parameters can't be null",
    kCatalogNodeReport,
    [](const ArgumentTexts &t, ClientStatusArea &status) {
        catalogTcpipNode(t[0], t[1], t[2], t[3], status);
    },
};

// The name goes to the client as it is, never into an area, so nothing of it
// is cut whatever follows its first word.
constexpr std::array<Parameter, 1> kUncatalogNodeParameters{{
    {"nodeName", kRequired, firstWordAtMost(kNodeNameLimit)},
}};

constexpr MaintenanceMethod kUncatalogNode{
    kUncatalogNodeParameters,
    "The nodeName can't be null",
    kUncatalogNodeReport,
    [](const ArgumentTexts &t, ClientStatusArea &status) { uncatalogNode(t[0], status); },
};

constexpr std::array<Parameter, 5> kCatalogDatabaseParameters{{
    {"dbName", kRequired, std::nullopt},
    {"dbAlias", kRequired, std::nullopt},
    {"nodeName", kNullable, std::nullopt},
    {"path", kNullable, std::nullopt},
    {"comment", kNullable, std::nullopt},
}};

constexpr MaintenanceMethod kCatalogDatabase{
    kCatalogDatabaseParameters,
    "The dbName and dbAlias parameters can't be null",
    kCatalogDatabaseReport,
    [](const ArgumentTexts &t, ClientStatusArea &status) {
        catalogDatabase(t[0], t[1], t[2], t[3], t[4], status);
    },
};

constexpr std::array<Parameter, 1> kUncatalogDatabaseParameters{{
    {"dbAlias", kRequired, std::nullopt},
}};

constexpr MaintenanceMethod kUncatalogDatabase{
    kUncatalogDatabaseParameters,
    "The database alias can't be null",
    kUncatalogDatabaseReport,
    [](const ArgumentTexts &t, ClientStatusArea &status) { uncatalogDatabase(t[0], status); },
};

// Hands a native method's arguments to the frame, which reads them and the
// method's table by position: a table that disagrees with its method's
// arguments, or has more than the frame holds, does not compile.
template <const MaintenanceMethod &method, typename... Strings>
void runMaintenance(JNIEnv *env, Strings... arguments) noexcept {
    static_assert(sizeof...(Strings) == method.parameters.size(),
                  "one table entry for each argument of the native method");
    static_assert(sizeof...(Strings) <= kMaxParameters, "more arguments than the frame holds");
    const std::array<jstring, sizeof...(Strings)> inJavaOrder{arguments...};
    runMaintenanceCall(env, method, inJavaOrder);
}

}  // namespace
}  // namespace tarvocat

extern "C" {

// static native void catalogTCPIPNode(String nodeName, String comment, String hostName,
//                                     String service)
// (Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V
JNIEXPORT void JNICALL Java_com_orlix_tavrik_hostconnection_UtilityCollection_catalogTCPIPNode(
    JNIEnv *env, jclass, jstring nodeName, jstring comment, jstring hostName,
    jstring service) noexcept {
    tarvocat::runMaintenance<tarvocat::kCatalogNode>(env, nodeName, comment, hostName, service);
}

// static native void unCatalogNode(String nodeName)  (Ljava/lang/String;)V
JNIEXPORT void JNICALL Java_com_orlix_tavrik_hostconnection_UtilityCollection_unCatalogNode(
    JNIEnv *env, jclass, jstring nodeName) noexcept {
    tarvocat::runMaintenance<tarvocat::kUncatalogNode>(env, nodeName);
}

// static native void catalogDatabase(String dbName, String dbAlias, String nodeName,
//                                    String path, String comment)
// (Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V
JNIEXPORT void JNICALL Java_com_orlix_tavrik_hostconnection_UtilityCollection_catalogDatabase(
    JNIEnv *env, jclass, jstring dbName, jstring dbAlias, jstring nodeName, jstring path,
    jstring comment) noexcept {
    tarvocat::runMaintenance<tarvocat::kCatalogDatabase>(env, dbName, dbAlias, nodeName, path,
                                                         comment);
}

// static native void unCatalogDatabase(String dbAlias)  (Ljava/lang/String;)V
JNIEXPORT void JNICALL Java_com_orlix_tavrik_hostconnection_UtilityCollection_unCatalogDatabase(
    JNIEnv *env, jclass, jstring dbAlias) noexcept {
    tarvocat::runMaintenance<tarvocat::kUncatalogDatabase>(env, dbAlias);
}

// static native java.util.List<java.util.Map<String, Object>> getCatalog()
// ()Ljava/util/List;
JNIEXPORT jobject JNICALL Java_com_orlix_tavrik_hostconnection_UtilityCollection_getCatalog(
    JNIEnv *env, jclass) noexcept {
    return tarvocat::runCatalogCall(env);
}

}  // extern "C"
