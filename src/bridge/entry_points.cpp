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
#include "maintenance/database_maintenance.h"
#include "maintenance/node_maintenance.h"
#include "maintenance/node_records.h"

namespace tarvocat {
namespace {

constexpr bool kRequired = false;
constexpr bool kNullable = true;

constexpr std::array<Parameter, 4> kCatalogNodeParameters{{
    {"nodeName", kRequired, kNodeNameLimit},
    {"comment", kNullable, kNodeCommentLimit},
    {"hostName", kRequired, kHostNameLimit},
    {"service", kRequired, kServiceNameLimit},
}};

constexpr MaintenanceMethod kCatalogNode{
    kCatalogNodeParameters,
    "The nodeName, hostName and service parameters can't be null",
    kCatalogNodeReport,
    [](const ArgumentTexts &t, ClientStatusArea &status) {
        catalogTcpipNode(t[0], t[1], t[2], t[3], status);
    },
};

constexpr std::array<Parameter, 1> kUncatalogNodeParameters{{
    {"nodeName", kRequired, kNodeNameLimit},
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

}  // namespace
}  // namespace tarvocat

extern "C" {

// static native void catalogTCPIPNode(String nodeName, String comment, String hostName,
//                                     String service)
// (Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V
JNIEXPORT void JNICALL Java_com_orlix_tavrik_hostconnection_UtilityCollection_catalogTCPIPNode(
    JNIEnv *env, jclass, jstring nodeName, jstring comment, jstring hostName,
    jstring service) noexcept {
    const std::array<jstring, 4> arguments{nodeName, comment, hostName, service};
    tarvocat::runMaintenanceCall(env, tarvocat::kCatalogNode, arguments);
}

// static native void unCatalogNode(String nodeName)  (Ljava/lang/String;)V
JNIEXPORT void JNICALL Java_com_orlix_tavrik_hostconnection_UtilityCollection_unCatalogNode(
    JNIEnv *env, jclass, jstring nodeName) noexcept {
    const std::array<jstring, 1> arguments{nodeName};
    tarvocat::runMaintenanceCall(env, tarvocat::kUncatalogNode, arguments);
}

// static native void catalogDatabase(String dbName, String dbAlias, String nodeName,
//                                    String path, String comment)
// (Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V
JNIEXPORT void JNICALL Java_com_orlix_tavrik_hostconnection_UtilityCollection_catalogDatabase(
    JNIEnv *env, jclass, jstring dbName, jstring dbAlias, jstring nodeName, jstring path,
    jstring comment) noexcept {
    const std::array<jstring, 5> arguments{dbName, dbAlias, nodeName, path, comment};
    tarvocat::runMaintenanceCall(env, tarvocat::kCatalogDatabase, arguments);
}

// static native void unCatalogDatabase(String dbAlias)  (Ljava/lang/String;)V
JNIEXPORT void JNICALL Java_com_orlix_tavrik_hostconnection_UtilityCollection_unCatalogDatabase(
    JNIEnv *env, jclass, jstring dbAlias) noexcept {
    const std::array<jstring, 1> arguments{dbAlias};
    tarvocat::runMaintenanceCall(env, tarvocat::kUncatalogDatabase, arguments);
}

// static native java.util.List<java.util.Map<String, Object>> getCatalog()
// ()Ljava/util/List;
JNIEXPORT jobject JNICALL Java_com_orlix_tavrik_hostconnection_UtilityCollection_getCatalog(
    JNIEnv *env, jclass) noexcept {
    return tarvocat::runCatalogCall(env);
}

}  // extern "C"
