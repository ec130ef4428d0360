// The export of a catalog snapshot to Java collections.
//
// The catalog list is a java.util.ArrayList with one java.util.HashMap per
// NodeInfo, in snapshot order, with the keys "NODE NAME", "HOST NAME",
// "SERVICE", "COMMENT" and, when the node has databases, "DATABASES": an
// ArrayList of one HashMap per DatabaseInfo with "DATABASE NAME",
// "DATABASE ALIAS", "COMMENT" and "PATH". Every key and value is a String of
// its own, valid modified UTF-8: a value that the snapshot found plain ASCII
// goes to NewStringUTF as it is, any other through newJavaString.
//
// Nothing is cached: every class and method is looked up where it is used.
// Each local reference is deleted as soon as it is no longer needed, so a
// catalog of any size runs with a few live references (never more than 16).
// After a JNI step yields null, or a Java method throws, no JNI function
// runs but ExceptionCheck and DeleteLocalRef, and the error stays pending.
// None of these may be called with an exception pending.
#ifndef TARVOCAT_SNAPSHOT_CATALOG_EXPORT_H
#define TARVOCAT_SNAPSHOT_CATALOG_EXPORT_H

#include <jni.h>

#include "snapshot/catalog_snapshot.h"

namespace tarvocat {

inline constexpr const char *kArrayListClass = "java/util/ArrayList";
inline constexpr const char *kHashMapClass = "java/util/HashMap";

// The catalog list of snapshot (not null; it stays the caller's, who frees
// it): a new local reference, or null with the virtual machine's error
// pending, in which case every reference the conversion made is deleted.
jobject exportCatalogSnapshot(JNIEnv *env, const CatalogSnapshot *snapshot) noexcept;

// A new object of className (slash form) made with its "()V" constructor:
// FindClass, GetMethodID, NewObject. Gives a local reference, or null with
// the error of the step that failed pending. The class reference is deleted.
jobject newJavaObject(JNIEnv *env, const char *className) noexcept;

// map.put(new String(key), value): FindClass "java/util/HashMap", the key
// string, GetMethodID "put", CallObjectMethod. Gives false with an exception
// pending when a step yielded null or put threw. The class, the key and the
// previous value put gives are deleted; map and value stay the caller's.
bool putMapEntry(JNIEnv *env, jobject map, const char *key, jobject value) noexcept;

// list.add(element): FindClass "java/util/ArrayList", GetMethodID "add",
// CallBooleanMethod. Gives false with an exception pending when a step
// yielded null or add threw. The class is deleted; list and element stay the
// caller's.
bool appendListElement(JNIEnv *env, jobject list, jobject element) noexcept;

}  // namespace tarvocat

#endif  // TARVOCAT_SNAPSHOT_CATALOG_EXPORT_H
