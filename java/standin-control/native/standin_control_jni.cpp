// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// libvemocontrol.so: the JNI side of vemo.standin.StandinControl.
//
// Each native method hands its arguments to one test control of
// libvemoclient.so and gives back the control's result; the Java class turns
// failures into exceptions. Only primitive values and byte arrays cross, so
// no text is converted here, and no JNI call is made while an exception is
// pending.
#include <jni.h>

#include <cstdint>
#include <vector>

#include "client/vemo_client.h"
#include "vemo_standin_control.h"

// extern "C" keeps the Java_ names unmangled, which is how the VM finds them, and default
// visibility keeps them exported even in a build that hides symbols.
#define VEMO_JNI_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// The bytes of a Java array; false (with the VM's error pending) when they
// cannot be had.
bool copyBytes(JNIEnv *env, jbyteArray array, std::vector<char> &bytes) {
    // The array must not be null here; the methods that give null a meaning of its own branch
    // before they call this.
    jsize length = env->GetArrayLength(array);
    bytes.resize(static_cast<size_t>(length));
    env->GetByteArrayRegion(array, 0, length, reinterpret_cast<jbyte *>(bytes.data()));
    // GetByteArrayRegion returns nothing, so a pending exception is the only sign that the copy
    // failed.
    return !env->ExceptionCheck();
}

// A NUL-terminated copy, or false with the VM's error pending.
bool copyText(JNIEnv *env, jbyteArray array, std::vector<char> &text) {
    if (!copyBytes(env, array, text)) return false;
    // An empty array becomes a valid empty string this way. A zero byte inside the array is kept,
    // but whoever reads the result as a C string stops there.
    text.push_back('\0');
    return true;
}

// Returned only with an exception pending. The VM throws that exception as the native method
// returns, so the Java caller does not get this number and it need not differ from the control's
// own results.
constexpr jint kFailedInJava = -1;

}  // namespace

// StandinControl.nativeReset()V
VEMO_JNI_EXPORT void JNICALL Java_vemo_standin_StandinControl_nativeReset(JNIEnv *, jclass) {
    vemoControlReset();
}

// StandinControl.nativeSetCatalogFolder([B)I; null goes back to the environment.
VEMO_JNI_EXPORT jint JNICALL
Java_vemo_standin_StandinControl_nativeSetCatalogFolder(JNIEnv *env, jclass, jbyteArray folder) {
    // Null has to be told apart before the copy: an empty array goes on as an empty string, not as
    // null.
    if (folder == nullptr) return vemoControlSetCatalogFolder(nullptr);
    std::vector<char> text;
    if (!copyText(env, folder, text)) return kFailedInJava;
    return vemoControlSetCatalogFolder(text.data());
}

// StandinControl.nativeCatalogFolder()[B
VEMO_JNI_EXPORT jbyteArray JNICALL Java_vemo_standin_StandinControl_nativeCatalogFolder(JNIEnv *env,
                                                                                        jclass) {
    // The call without a buffer only asks for the length; the extra byte makes room for the
    // terminating NUL.
    std::vector<char> folder(vemoControlCatalogFolder(nullptr, 0) + 1);
    size_t length = vemoControlCatalogFolder(folder.data(), folder.size());
    // The folder can change between the two calls, and the second may then report more than the
    // buffer holds. With a first length of 6 the buffer has 7 bytes; if the second call reports 9,
    // the length is cut to 6, so the copy below stays inside the buffer.
    if (length >= folder.size()) length = folder.size() - 1;  // changed meanwhile
    jbyteArray result = env->NewByteArray(static_cast<jsize>(length));
    // An OutOfMemoryError is pending here, so the method must return before it makes another JNI
    // call.
    if (result == nullptr) return nullptr;
    env->SetByteArrayRegion(result, 0, static_cast<jsize>(length),
                            reinterpret_cast<const jbyte *>(folder.data()));
    return result;
}

// StandinControl.nativeOperationNumber([B)I
VEMO_JNI_EXPORT jint JNICALL
Java_vemo_standin_StandinControl_nativeOperationNumber(JNIEnv *env, jclass, jbyteArray name) {
    std::vector<char> text;
    if (!copyText(env, name, text)) return kFailedInJava;
    // The control's answer goes back as it is, also for a name it does not know; the Java class
    // has to interpret it.
    return vemoControlOperationByName(text.data());
}

// StandinControl.nativeFailOperation(IIIZZ)I
VEMO_JNI_EXPORT jint JNICALL Java_vemo_standin_StandinControl_nativeFailOperation(
    JNIEnv *, jclass, jint operation, jint errorCode, jint callNumber, jboolean fromThenOn,
    jboolean zeroResult) {
    // The cast keeps the bits of callNumber, so a negative number from Java arrives as a very
    // large one: -1 becomes 4294967295. Nothing is range-checked on this side.
    return vemoControlFailOperation(operation, errorCode, static_cast<uint32_t>(callNumber),
                                    fromThenOn, zeroResult);
}

// StandinControl.nativeLandThenFail(III)I
VEMO_JNI_EXPORT jint JNICALL Java_vemo_standin_StandinControl_nativeLandThenFail(
    JNIEnv *, jclass, jint operation, jint errorCode, jint callNumber) {
    return vemoControlLandThenFail(operation, errorCode, static_cast<uint32_t>(callNumber));
}

// StandinControl.nativeClearFailure(I)I
VEMO_JNI_EXPORT jint JNICALL Java_vemo_standin_StandinControl_nativeClearFailure(JNIEnv *, jclass,
                                                                                 jint operation) {
    return vemoControlClearFailure(operation);
}

// StandinControl.nativeSetMessageLength(I)I
VEMO_JNI_EXPORT jint JNICALL Java_vemo_standin_StandinControl_nativeSetMessageLength(JNIEnv *,
                                                                                     jclass,
                                                                                     jint length) {
    return vemoControlSetMessageLength(length);
}

// StandinControl.nativeSetMessageText([B)I; null goes back to the natural texts.
VEMO_JNI_EXPORT jint JNICALL
Java_vemo_standin_StandinControl_nativeSetMessageText(JNIEnv *env, jclass, jbyteArray text) {
    if (text == nullptr) return vemoControlSetMessageText(nullptr, 0);
    std::vector<char> bytes;
    if (!copyBytes(env, text, bytes)) return kFailedInJava;
    // The length travels with the bytes, so no NUL is appended and a zero byte does not end the
    // text. That is why this method uses copyBytes where the folder and the operation name use
    // copyText.
    return vemoControlSetMessageText(bytes.data(), bytes.size());
}

// StandinControl.nativeSetReportedCount(IJ)I
VEMO_JNI_EXPORT jint JNICALL Java_vemo_standin_StandinControl_nativeSetReportedCount(JNIEnv *,
                                                                                     jclass,
                                                                                     jint directory,
                                                                                     jlong count) {
    return vemoControlSetReportedCount(directory, count);
}

// StandinControl.nativeLayDownEntries(I[B)I: the entries back to back.
VEMO_JNI_EXPORT jint JNICALL Java_vemo_standin_StandinControl_nativeLayDownEntries(
    JNIEnv *env, jclass, jint directory, jbyteArray entries) {
    // Any directory number other than the node one takes the database entry size; the number
    // itself is not checked here but passed on to the control.
    size_t entrySize =
        directory == VEMO_DIRECTORY_NODE ? vemo::node_entry::kSize : vemo::database_entry::kSize;
    std::vector<char> bytes;
    if (!copyBytes(env, entries, bytes)) return kFailedInJava;
    // The control is given a count of entries, not of bytes, so the division below must be exact:
    // two and a half entries are refused instead of being rounded down to two. An empty array
    // passes as zero entries. Unlike kFailedInJava, this code is returned with no exception
    // pending, so the Java class must act on it.
    if (bytes.size() % entrySize != 0) return VEMO_CONTROL_BAD_ARGUMENT;
    return vemoControlLayDownEntries(
        directory, reinterpret_cast<const unsigned char *>(bytes.data()), bytes.size() / entrySize);
}

// StandinControl.nativeSetStopBeforeRename(I)I
VEMO_JNI_EXPORT jint JNICALL Java_vemo_standin_StandinControl_nativeSetStopBeforeRename(JNIEnv *,
                                                                                        jclass,
                                                                                        jint stop) {
    return vemoControlSetStopBeforeRename(stop);
}

// StandinControl.nativeLiveContexts()J
VEMO_JNI_EXPORT jlong JNICALL Java_vemo_standin_StandinControl_nativeLiveContexts(JNIEnv *,
                                                                                  jclass) {
    // The J in the signature is a signed 64-bit value, hence the explicit conversion, as in the
    // two counters below.
    return static_cast<jlong>(vemoControlLiveContexts());
}

// StandinControl.nativeOpenScans()J
VEMO_JNI_EXPORT jlong JNICALL Java_vemo_standin_StandinControl_nativeOpenScans(JNIEnv *, jclass) {
    return static_cast<jlong>(vemoControlOpenScans());
}

// StandinControl.nativeCallCount(I)J
VEMO_JNI_EXPORT jlong JNICALL Java_vemo_standin_StandinControl_nativeCallCount(JNIEnv *, jclass,
                                                                               jint operation) {
    return static_cast<jlong>(vemoControlCallCount(operation));
}
