// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// The library's five exports as the virtual machine sees them, for the tests
// and fuzz targets that call them as it does.
#ifndef TARVOCAT_TESTS_ENTRY_POINTS_H
#define TARVOCAT_TESTS_ENTRY_POINTS_H

#include <jni.h>

extern "C" {
void Java_com_orlix_tavrik_hostconnection_UtilityCollection_catalogTCPIPNode(
    JNIEnv *, jclass, jstring, jstring, jstring, jstring);
void Java_com_orlix_tavrik_hostconnection_UtilityCollection_unCatalogNode(JNIEnv *, jclass,
                                                                          jstring);
void Java_com_orlix_tavrik_hostconnection_UtilityCollection_catalogDatabase(
    JNIEnv *, jclass, jstring, jstring, jstring, jstring, jstring);
void Java_com_orlix_tavrik_hostconnection_UtilityCollection_unCatalogDatabase(JNIEnv *, jclass,
                                                                              jstring);
jobject Java_com_orlix_tavrik_hostconnection_UtilityCollection_getCatalog(JNIEnv *, jclass);
}

#endif  // TARVOCAT_TESTS_ENTRY_POINTS_H
