// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// The fake JNIEnv's own reference checks, which the native tests and the
// fuzzer judge the library by: a reference it did not give, one deleted, and
// the live count of each local frame against its capacity.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fake_jni.h"

namespace {

using fakejni::FakeJni;

bool hasViolation(const FakeJni &jni, const std::string &part) {
    for (const std::string &violation : jni.violations()) {
        if (violation.find(part) != std::string::npos) {
            return true;
        }
    }
    return false;
}

TEST(FakeJniReferences, OneItDidNotGiveIsAViolation) {
    FakeJni other;
    int notAnObject = 0;
    const jobject strangers[] = {reinterpret_cast<jobject>(&notAnObject),
                                 other.env()->NewStringUTF("elsewhere")};
    for (const jobject stranger : strangers) {
        FakeJni fresh;
        EXPECT_EQ(fresh.object(stranger), nullptr);
        EXPECT_EQ(fresh.textOf(stranger), "?");
        fresh.env()->DeleteLocalRef(stranger);
        EXPECT_TRUE(hasViolation(fresh, "DeleteLocalRef with a reference the fake did not give"));
        EXPECT_EQ(fresh.localsDeleted(), 0u);
    }
}

TEST(FakeJniReferences, ADeletedOneOrAParameterIsAViolation) {
    FakeJni jni;
    JNIEnv *env = jni.env();
    const jstring local = env->NewStringUTF("text");
    EXPECT_EQ(jni.textOf(local), "text");
    env->DeleteLocalRef(local);
    env->GetStringUTFChars(local, nullptr);
    EXPECT_TRUE(hasViolation(jni, "GetStringUTFChars with a deleted local reference"));

    const jstring parameter = jni.string("argument");
    env->DeleteLocalRef(parameter);
    EXPECT_TRUE(hasViolation(jni, "DeleteLocalRef of a parameter of the native method"));
    EXPECT_EQ(jni.localsLive(), 0u);
}

// The count that the bound of 16 is judged by: references made, less those
// deleted or ended with their frame, whatever came and went before.
TEST(FakeJniReferences, LiveOnesAreCountedPerFrame) {
    FakeJni jni;
    JNIEnv *env = jni.env();
    std::vector<jstring> made;
    for (int i = 0; i < 200; ++i) {
        env->DeleteLocalRef(env->NewStringUTF("passing"));
    }
    for (int i = 0; i < 16; ++i) {
        made.push_back(env->NewStringUTF("kept"));
    }
    EXPECT_EQ(jni.peakOverCapacity(), 0u);
    env->DeleteLocalRef(env->NewStringUTF("one too many"));
    EXPECT_EQ(jni.peakOverCapacity(), 1u);

    ASSERT_EQ(env->PushLocalFrame(20), 0);
    for (int i = 0; i < 20; ++i) {
        env->NewStringUTF("in the frame");
    }
    EXPECT_EQ(jni.peakOverCapacity(), 1u);
    const jobject kept = env->PopLocalFrame(made.back());
    EXPECT_EQ(jni.localsLive(), 17u);
    EXPECT_EQ(jni.textOf(kept), "kept");

    env->DeleteLocalRef(kept);
    env->DeleteLocalRef(made.front());
    ASSERT_EQ(env->EnsureLocalCapacity(2), 0);
    env->NewStringUTF("within the capacity asked for");
    env->NewStringUTF("and one more");
    EXPECT_EQ(jni.peakOverCapacity(), 1u);
    EXPECT_TRUE(jni.violations().empty());
}

// The fuzzer resets one fake for each input: what came before must neither
// count nor pass as given.
TEST(FakeJniReferences, AResetFakeIsANewOne) {
    FakeJni jni;
    JNIEnv *env = jni.env();
    for (int i = 0; i < 17; ++i) {
        env->NewStringUTF("before");
    }
    const jstring before = env->NewStringUTF("before the reset");
    ASSERT_EQ(env->PushLocalFrame(4), 0);
    jni.failAt(1);
    jni.reset();

    EXPECT_EQ(jni.object(before), nullptr);
    EXPECT_EQ(jni.localsLive(), 0u);
    EXPECT_EQ(jni.peakOverCapacity(), 0u);
    EXPECT_TRUE(jni.calls().empty());
    const jclass list = env->FindClass(fakejni::kArrayList);  // not failed: the plan went too
    ASSERT_NE(list, nullptr);
    env->DeleteLocalRef(before);
    EXPECT_TRUE(hasViolation(jni, "DeleteLocalRef with a reference the fake did not give"));
    EXPECT_EQ(env->PopLocalFrame(nullptr), nullptr);
    EXPECT_TRUE(hasViolation(jni, "PopLocalFrame without PushLocalFrame"));
    ASSERT_EQ(jni.calls().size(), 3u);
    EXPECT_EQ(jni.calls()[0].detail, fakejni::kArrayList);
    EXPECT_EQ(jni.textOf(env->NewStringUTF("after")), "after");
    EXPECT_EQ(jni.localsLive(), 2u);
}

}  // namespace
