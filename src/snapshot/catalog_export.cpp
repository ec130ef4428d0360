#include "snapshot/catalog_export.h"

#include "bridge/modified_utf8.h"
#include "snapshot/local_ref.h"

namespace tarvocat {
namespace {

constexpr const char *kConstructorSignature = "()V";
// The generic parameters of put and add are erased to Object in the class file. A descriptor that
// differs from the declared method makes GetMethodID give null with NoSuchMethodError pending.
constexpr const char *kPutSignature = "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;";
constexpr const char *kAddSignature = "(Ljava/lang/Object;)Z";

// Keys of a node map, and of a database map ("COMMENT" is both).
constexpr const char *kNodeNameKey = "NODE NAME";
constexpr const char *kHostNameKey = "HOST NAME";
constexpr const char *kServiceKey = "SERVICE";
constexpr const char *kCommentKey = "COMMENT";
constexpr const char *kDatabasesKey = "DATABASES";
constexpr const char *kDatabaseNameKey = "DATABASE NAME";
constexpr const char *kDatabaseAliasKey = "DATABASE ALIAS";
constexpr const char *kPathKey = "PATH";

// A text found plain ASCII as the snapshot copied it is valid as it stands;
// only the others need the look (and the conversion) of newJavaString.
jstring newSnapshotString(JNIEnv *env, const char *text) noexcept {
    return copiedAsPlainAscii(text) ? env->NewStringUTF(text) : newJavaString(env, text);
}

// The value string is made before the key string, then put.
bool putTextEntry(JNIEnv *env, jobject map, const char *key, const char *text) noexcept {
    const LocalRef value(env, newSnapshotString(env, text));
    return value && putMapEntry(env, map, key, value.get());
}

struct TextEntry {
    const char *key;
    const char *text;
};

// N is deduced from the array, so a table can gain a row without a count to update. Entries put
// before a failure stay in the map, which the callers then discard.
template <std::size_t N>
bool putTextEntries(JNIEnv *env, jobject map, const TextEntry (&entries)[N]) noexcept {
    for (const TextEntry &entry : entries) {
        if (!putTextEntry(env, map, entry.key, entry.text)) {
            return false;
        }
    }
    return true;
}

LocalRef<> newDatabaseMap(JNIEnv *env, const DatabaseInfo &database) noexcept {
    LocalRef map(env, newJavaObject(env, kHashMapClass));
    // Only copies pointers out of the record and makes no JNI call, so it may stand before the
    // check of map.
    const TextEntry entries[] = {
        {kDatabaseNameKey, database.databaseName},
        {kDatabaseAliasKey, database.alias},
        {kCommentKey, database.comment},
        {kPathKey, database.path},
    };
    if (!map || !putTextEntries(env, map.get(), entries)) {
        return LocalRef<>(env, nullptr);
    }
    return map;
}

LocalRef<> newDatabaseMapList(JNIEnv *env, const DatabaseInfo *first) noexcept {
    LocalRef list(env, newJavaObject(env, kArrayListClass));
    if (!list) {
        return list;
    }
    for (const DatabaseInfo *database = first; database != nullptr; database = database->next) {
        // Scoped to one pass of the loop: the reference is deleted before the next database, so
        // the number of live references does not grow with the length of the list.
        const LocalRef map = newDatabaseMap(env, *database);
        if (!map || !appendListElement(env, list.get(), map.get())) {
            return LocalRef<>(env, nullptr);
        }
    }
    return list;
}

// "DATABASES" is put only for a node with databases, and last.
LocalRef<> newNodeMap(JNIEnv *env, const NodeInfo &node) noexcept {
    LocalRef map(env, newJavaObject(env, kHashMapClass));
    const TextEntry entries[] = {
        {kNodeNameKey, node.nodeName},
        {kHostNameKey, node.hostName},
        {kServiceKey, node.serviceName},
        {kCommentKey, node.comment},
    };
    if (!map || !putTextEntries(env, map.get(), entries)) {
        return LocalRef<>(env, nullptr);
    }
    if (node.databases != nullptr) {
        // Built whole before it is put, so a node map never refers to a list that is still being
        // filled.
        const LocalRef databases = newDatabaseMapList(env, node.databases);
        if (!databases || !putMapEntry(env, map.get(), kDatabasesKey, databases.get())) {
            return LocalRef<>(env, nullptr);
        }
    }
    return map;
}

}  // namespace

jobject newJavaObject(JNIEnv *env, const char *className) noexcept {
    const LocalRef type(env, env->FindClass(className));
    if (!type) {
        return nullptr;
    }
    const jmethodID constructor = env->GetMethodID(type.get(), "<init>", kConstructorSignature);
    if (constructor == nullptr) {
        return nullptr;
    }
    // The new object's reference is obtained before type is destroyed. If the constructor throws,
    // NewObject gives null, and deleting the class reference is still allowed with that exception
    // pending.
    return env->NewObject(type.get(), constructor);
}

// put and add give null and a boolean whether or not the Java method threw,
// so only ExceptionCheck tells that a call failed.
bool putMapEntry(JNIEnv *env, jobject map, const char *key, jobject value) noexcept {
    const LocalRef type(env, env->FindClass(kHashMapClass));
    if (!type) {
        return false;
    }
    // Keys are this library's own ASCII constants: valid as they stand.
    const LocalRef keyString(env, env->NewStringUTF(key));
    if (!keyString) {
        return false;
    }
    const jmethodID put = env->GetMethodID(type.get(), "put", kPutSignature);
    if (put == nullptr) {
        return false;
    }
    // The deepest point of the export. For a database text, eight of its references can be live
    // once put returns: catalog, node map, database list, database map, value, class, key and
    // previous value.
    const jobject previous = env->CallObjectMethod(map, put, keyString.get(), value);
    // What a call that threw gives back is undefined: it is not touched.
    if (env->ExceptionCheck()) {
        return false;
    }
    // Held only so that it is deleted on return. It is null when the key was new to the map, and
    // the old value when the key was already there.
    const LocalRef previousValue(env, previous);
    return true;
}

bool appendListElement(JNIEnv *env, jobject list, jobject element) noexcept {
    const LocalRef type(env, env->FindClass(kArrayListClass));
    if (!type) {
        return false;
    }
    const jmethodID add = env->GetMethodID(type.get(), "add", kAddSignature);
    if (add == nullptr) {
        return false;
    }
    env->CallBooleanMethod(list, add, element);
    // The boolean add gives is ignored, since an ArrayList gives true for every element it takes.
    return env->ExceptionCheck() == JNI_FALSE;
}

jobject exportCatalogSnapshot(JNIEnv *env, const CatalogSnapshot *snapshot) noexcept {
    LocalRef catalog(env, newJavaObject(env, kArrayListClass));
    if (!catalog) {
        return nullptr;
    }
    // The snapshot pointer is itself the first node, so the walk needs no separate head.
    for (const NodeInfo *node = snapshot; node != nullptr; node = node->next) {
        const LocalRef map = newNodeMap(env, *node);
        if (!map || !appendListElement(env, catalog.get(), map.get())) {
            return nullptr;
        }
    }
    // Gives up ownership, as the destructor would otherwise delete the reference being returned.
    return catalog.release();
}

}  // namespace tarvocat
