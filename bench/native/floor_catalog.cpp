// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// The floor of getCatalog: the JNI calls its export makes, from texts already
// in memory. Nothing is cached, every class and method is looked up where it
// is used and every local reference is deleted once used, as in the library;
// what is left out is all that the library does besides: the client's scans,
// the snapshot, the text checks, the holders.
//
// The texts are taken once, by load(), from a snapshot of the catalog that
// the stand-in holds, so that both build the same collections.
#include <jni.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "bench_context.h"
#include "snapshot/catalog_snapshot.h"

namespace {

struct FloorDatabase {
    std::string name, alias, comment, path;
};

struct FloorNode {
    std::string name, host, service, comment;
    std::vector<FloorDatabase> databases;
};

// Benchmark-only state: the catalog load() took, kept for build().
std::vector<FloorNode> loadedCatalog;

jobject makeObject(JNIEnv *env, const char *className) {
    jclass type = env->FindClass(className);
    jmethodID constructor = env->GetMethodID(type, "<init>", "()V");
    jobject object = env->NewObject(type, constructor);
    env->DeleteLocalRef(type);
    return object;
}

void put(JNIEnv *env, jobject map, const char *key, jobject value) {
    jclass type = env->FindClass("java/util/HashMap");
    jstring keyString = env->NewStringUTF(key);
    jmethodID method =
        env->GetMethodID(type, "put", "(Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;");
    jobject previous = env->CallObjectMethod(map, method, keyString, value);
    env->ExceptionCheck();
    env->DeleteLocalRef(previous);
    env->DeleteLocalRef(keyString);
    env->DeleteLocalRef(type);
}

void putText(JNIEnv *env, jobject map, const char *key, const std::string &text) {
    jstring value = env->NewStringUTF(text.c_str());
    put(env, map, key, value);
    env->DeleteLocalRef(value);
}

void add(JNIEnv *env, jobject list, jobject element) {
    jclass type = env->FindClass("java/util/ArrayList");
    jmethodID method = env->GetMethodID(type, "add", "(Ljava/lang/Object;)Z");
    env->CallBooleanMethod(list, method, element);
    env->ExceptionCheck();
    env->DeleteLocalRef(type);
}

struct Entry {
    const char *key;
    const std::string &text;
};

jobject textMap(JNIEnv *env, std::initializer_list<Entry> entries) {
    jobject map = makeObject(env, "java/util/HashMap");
    for (const Entry &entry : entries) {
        putText(env, map, entry.key, entry.text);
    }
    return map;
}

jobject databaseMap(JNIEnv *env, const FloorDatabase &database) {
    return textMap(env, {{"DATABASE NAME", database.name},
                         {"DATABASE ALIAS", database.alias},
                         {"COMMENT", database.comment},
                         {"PATH", database.path}});
}

jobject nodeMap(JNIEnv *env, const FloorNode &node) {
    jobject map = textMap(env, {{"NODE NAME", node.name},
                                {"HOST NAME", node.host},
                                {"SERVICE", node.service},
                                {"COMMENT", node.comment}});
    if (!node.databases.empty()) {
        jobject list = makeObject(env, "java/util/ArrayList");
        for (const FloorDatabase &database : node.databases) {
            jobject element = databaseMap(env, database);
            add(env, list, element);
            env->DeleteLocalRef(element);
        }
        put(env, map, "DATABASES", list);
        env->DeleteLocalRef(list);
    }
    return map;
}

}  // namespace

extern "C" {

// static native int load()  ()I: the number of nodes taken, the local
// system's included; 0 when the catalog could not be read.
JNIEXPORT jint JNICALL Java_tarvocat_bench_FloorCatalog_load(JNIEnv *, jclass) {
    bench::ClientContextScope context;
    tarvocat::CatalogSnapshot *snapshot = tarvocat::buildCatalogSnapshot();
    loadedCatalog.clear();
    for (const tarvocat::NodeInfo *n = snapshot; n != nullptr; n = n->next) {
        FloorNode node{n->nodeName, n->hostName, n->serviceName, n->comment, {}};
        for (const tarvocat::DatabaseInfo *d = n->databases; d != nullptr; d = d->next) {
            node.databases.push_back({d->databaseName, d->alias, d->comment, d->path});
        }
        loadedCatalog.push_back(std::move(node));
    }
    tarvocat::freeCatalogSnapshot(snapshot);
    return static_cast<jint>(loadedCatalog.size());
}

// static native java.util.List<?> build()  ()Ljava/util/List;
JNIEXPORT jobject JNICALL Java_tarvocat_bench_FloorCatalog_build(JNIEnv *env, jclass) {
    jobject catalog = makeObject(env, "java/util/ArrayList");
    for (const FloorNode &node : loadedCatalog) {
        jobject map = nodeMap(env, node);
        add(env, catalog, map);
        env->DeleteLocalRef(map);
    }
    return catalog;
}

}  // extern "C"
