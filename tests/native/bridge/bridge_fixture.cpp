// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

#include "bridge_fixture.h"

#include <stdexcept>

namespace bridge_test {
namespace {

// This adapter and the three below give entry points with different argument counts one function
// type. They index without a length check, so a needs at least four elements here, five for
// catalogDatabase and one for the other two; null elements are passed on.
void callCatalogNode(JNIEnv *env, const std::vector<jstring> &a) {
    Java_com_orlix_tavrik_hostconnection_UtilityCollection_catalogTCPIPNode(env, nullptr, a[0],
                                                                          a[1], a[2], a[3]);
}
void callUncatalogNode(JNIEnv *env, const std::vector<jstring> &a) {
    Java_com_orlix_tavrik_hostconnection_UtilityCollection_unCatalogNode(env, nullptr, a[0]);
}
void callCatalogDatabase(JNIEnv *env, const std::vector<jstring> &a) {
    Java_com_orlix_tavrik_hostconnection_UtilityCollection_catalogDatabase(env, nullptr, a[0],
                                                                         a[1], a[2], a[3], a[4]);
}
void callUncatalogDatabase(JNIEnv *env, const std::vector<jstring> &a) {
    Java_com_orlix_tavrik_hostconnection_UtilityCollection_unCatalogDatabase(env, nullptr, a[0]);
}

}  // namespace

const std::vector<Method> &maintenanceMethods() {
    // Built on the first call and kept for the rest of the process, so the references that method
    // returns stay valid.
    static const std::vector<Method> methods{
        {"catalogTCPIPNode", scripted::Op::CatalogNode, 129, "Error cataloging node: ",
         {"NODE1", "a comment", "db.example.org", "41000"}, callCatalogNode},
        {"unCatalogNode", scripted::Op::UncatalogNode, 130, "Error uncataloging node: ",
         {"NODE1"}, callUncatalogNode},
        {"catalogDatabase", scripted::Op::CatalogDatabase, 131, "Error cataloging database: ",
         {"SALES", "SALES1", "NODE1", "/data", "a comment"}, callCatalogDatabase},
        {"unCatalogDatabase", scripted::Op::UncatalogDatabase, 132,
         "Error uncataloging database: ", {"SALES1"}, callUncatalogDatabase},
    };
    return methods;
}

const Method &method(const std::string &name) {
    for (const Method &m : maintenanceMethods()) {
        if (name == m.name) {
            return m;
        }
    }
    throw std::invalid_argument("no method " + name);
}

void BridgeTest::call(const Method &m, const std::vector<Arg> &arguments) {
    std::vector<jstring> strings;
    for (const Arg &argument : arguments) {
        // Only nullopt becomes a null jstring; an empty text still makes a string, so tests can
        // tell the two apart.
        strings.push_back(argument ? jni().string(*argument) : nullptr);
    }
    m.call(jni().env(), strings);
}

std::string BridgeTest::pendingClass() const {
    return jni_->pending() ? jni_->pending()->className : "";
}

std::string BridgeTest::pendingMessage() const {
    // An exception without a message also gives "", so this alone does not show that nothing is
    // pending.
    return jni_->pending() ? jni_->pending()->message.value_or("") : "";
}

void BridgeTest::expectHostConnectionException(int reasonCode,
                                               const std::optional<std::string> &message) {
    const fakejni::Object *pending = jni_->pending();
    // ASSERT leaves only this function, which keeps the lines below from reading a null pointer;
    // the calling test goes on.
    ASSERT_NE(pending, nullptr) << "no exception pending";
    EXPECT_EQ(pending->className, fakejni::kHostConnection);
    EXPECT_EQ(pending->cause, nullptr);
    EXPECT_EQ(pending->firstCode, 255);
    EXPECT_EQ(pending->reasonCode, reasonCode);
    EXPECT_EQ(pending->message, message);
    // The constructor must match too: an empty message still needs the signature with the String,
    // and only nullopt the one without.
    EXPECT_EQ(pending->madeBy, message ? "(Ljava/lang/Throwable;IILjava/lang/String;)V"
                                       : "(Ljava/lang/Throwable;II)V");
}

void BridgeTest::expectIllegalArgument(const std::string &message) {
    ASSERT_NE(jni_->pending(), nullptr) << "no exception pending";
    EXPECT_EQ(pendingClass(), fakejni::kIllegalArgument);
    EXPECT_EQ(jni_->pending()->madeBy, "ThrowNew");
    EXPECT_EQ(pendingMessage(), message);
}

void BridgeTest::expectNothingPending() {
    EXPECT_EQ(jni_->pending(), nullptr) << fakejni::dump(jni_->pending());
}

void BridgeTest::expectCleanCall() {
    EXPECT_THAT(jni_->violations(), ::testing::IsEmpty());
    EXPECT_EQ(jni_->unreleased(), 0u);
    EXPECT_EQ(jni_->conversions(), jni_->releases());
    EXPECT_EQ(scripted::strayEnds(), 0u) << "ended a context the call did not begin";
    // Each context begun was handed to clientEndContext.
    std::size_t ends = scripted::count(scripted::Op::EndContext);
    // An end that was scripted to fail counts as well, so this holds even when the context stays
    // live.
    EXPECT_EQ(ends, scripted::contextsBegun());
}

}  // namespace bridge_test
