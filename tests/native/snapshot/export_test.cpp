// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// The export of a snapshot to Java collections, against the fake JNIEnv: the
// tree, the prescribed JNI calls, the references made and live, and every
// JNI step failing in turn.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "fake_jni.h"
#include "snapshot/catalog_export.h"
#include "snapshot_fixture.h"

namespace snapshot_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ExportTest : public SnapshotTest {
protected:
    // Builds the snapshot of the scripted directories and exports it.
    jobject exportScripted() {
        snapshot_ = build();
        EXPECT_TRUE(snapshot_);
        return tarvocat::exportCatalogSnapshot(jni_->env(), snapshot_.get());
    }
    void startOver() { jni_ = std::make_unique<fakejni::FakeJni>(); }

    fakejni::FakeJni &jni() { return *jni_; }

    std::unique_ptr<fakejni::FakeJni> jni_ = std::make_unique<fakejni::FakeJni>();
    Snapshot snapshot_;
};

// The local system and two nodes, one of them with three databases.
void scriptExample() {
    scripted::setNodeEntries({node("NODE1", "Payroll server", "db1.example.org", "41000"),
                              node("NODE2", "", "reports.example.org", "reports")});
    scripted::setDatabaseEntries({database("PAY", "NODE1", "Payroll", "/data"),
                                  database("HR", "NODE1"), database("TAX", "NODE1", "", "/t x")});
}

TEST_F(ExportTest, TheTreeHoldsEveryNodeAndDatabaseUnderItsKeys) {
    scriptExample();
    const jobject catalog = exportScripted();
    ASSERT_NE(catalog, nullptr);
    EXPECT_EQ(jni().pending(), nullptr);
    EXPECT_EQ(fakejni::dump(jni().object(catalog)),
              "[{NODE NAME=\"\", HOST NAME=\"localhost\", SERVICE=\"\", COMMENT=\"Local system\"}, "
              "{NODE NAME=\"NODE1\", HOST NAME=\"db1.example.org\", SERVICE=\"41000\", "
              "COMMENT=\"Payroll server\", DATABASES=["
              "{DATABASE NAME=\"pay\", DATABASE ALIAS=\"PAY\", COMMENT=\"Payroll\", PATH=\"/data\"}, "
              "{DATABASE NAME=\"hr\", DATABASE ALIAS=\"HR\", COMMENT=\"\", PATH=\"\"}, "
              "{DATABASE NAME=\"tax\", DATABASE ALIAS=\"TAX\", COMMENT=\"\", PATH=\"/t x\"}]}, "
              "{NODE NAME=\"NODE2\", HOST NAME=\"reports.example.org\", SERVICE=\"reports\", "
              "COMMENT=\"\"}]");
    EXPECT_THAT(jni().violations(), IsEmpty());
}

void collectStrings(const fakejni::Object *object, std::vector<const fakejni::Object *> &out) {
    for (const auto &[key, value] : object->entries) {
        out.push_back(key);
        if (value->kind == fakejni::Object::Kind::String) {
            out.push_back(value);
        } else {
            collectStrings(value, out);
        }
    }
    for (const fakejni::Object *element : object->elements) {
        collectStrings(element, out);
    }
}

TEST_F(ExportTest, NoTwoEntriesShareAKeyOrValueString) {
    scriptExample();
    const jobject catalog = exportScripted();
    ASSERT_NE(catalog, nullptr);
    std::vector<const fakejni::Object *> strings;
    collectStrings(jni().object(catalog), strings);
    EXPECT_EQ(strings.size(), 2 * (4 * 3 + 4 * 3) + 1);  // "DATABASES" holds a list
    EXPECT_EQ(std::set(strings.begin(), strings.end()).size(), strings.size());
}

TEST_F(ExportTest, DirectoryBytesReachJavaAsValidModifiedUtf8) {
    const std::string latin1Comment = "caf\xE9";                  // one ISO-8859-1 byte
    const std::string fourByteHost = "h\xF0\x9F\x98\x80.example";  // one standard 4-byte form
    scripted::setNodeEntries({node("N\xC3\xA9", latin1Comment, fourByteHost)});
    const jobject catalog = exportScripted();
    ASSERT_NE(catalog, nullptr);
    EXPECT_THAT(jni().violations(), IsEmpty());
    const fakejni::Object *map = jni().object(catalog)->elements.at(1);
    EXPECT_EQ(map->get("NODE NAME")->text, "N\xC3\xA9");  // already valid: unchanged
    EXPECT_EQ(map->get("COMMENT")->text, "caf\xC3\xA9");  // U+00E9 in two bytes
    // U+1F600 as its two surrogate halves, three bytes each.
    EXPECT_EQ(map->get("HOST NAME")->text, "h\xED\xA0\xBD\xED\xB8\x80.example");
    // The snapshot keeps the directory's bytes.
    EXPECT_EQ(std::string(snapshot_->next->comment), latin1Comment);
}

// For the local-system entry alone: the calls the conversion prescribes, in
// their order, with nothing looked up ahead or kept.
TEST_F(ExportTest, MakesThePrescribedCallsInOrder) {
    const jobject catalog = exportScripted();
    ASSERT_NE(catalog, nullptr);
    std::vector<std::string> calls;
    for (const fakejni::JniCall &call : jni().calls()) {
        if (call.function != "DeleteLocalRef") {
            calls.push_back(call.function + " " + call.detail);
        }
    }
    std::vector<std::string> expected = {
        "FindClass java/util/ArrayList", "GetMethodID <init> ()V", "NewObject java/util/ArrayList ()V",
        "FindClass java/util/HashMap",   "GetMethodID <init> ()V", "NewObject java/util/HashMap ()V"};
    for (const auto &[key, value] : std::vector<std::pair<std::string, std::string>>{
             {"NODE NAME", ""}, {"HOST NAME", "localhost"}, {"SERVICE", ""},
             {"COMMENT", "Local system"}}) {
        expected.insert(expected.end(),
                        {"NewStringUTF " + value, "FindClass java/util/HashMap",
                         "NewStringUTF " + key,
                         "GetMethodID put (Ljava/lang/Object;Ljava/lang/Object;)Ljava/lang/Object;",
                         "CallObjectMethod java/util/HashMap.put", "ExceptionCheck "});
    }
    expected.insert(expected.end(), {"FindClass java/util/ArrayList",
                                     "GetMethodID add (Ljava/lang/Object;)Z",
                                     "CallBooleanMethod java/util/ArrayList.add", "ExceptionCheck "});
    EXPECT_EQ(calls, expected);
}

struct Shape {
    const char *what;
    std::vector<std::size_t> databasesPerNode;  // the local system's first
};

std::size_t expectedReferences(const Shape &shape) {
    std::size_t references = 2;
    for (const std::size_t databases : shape.databasesPerNode) {
        references += 15 + (databases > 0 ? 4 : 0) + 15 * databases;
    }
    return references;
}

void scriptShape(const Shape &shape) {
    std::vector<NodeDirectoryEntry> nodes;
    std::vector<DatabaseDirectoryEntry> databases;
    for (std::size_t n = 0; n < shape.databasesPerNode.size(); ++n) {
        const std::string name = n == 0 ? "" : "N" + std::to_string(n);
        if (n > 0) {
            nodes.push_back(node(name));
        }
        for (std::size_t d = 0; d < shape.databasesPerNode[n]; ++d) {
            databases.push_back(database("D" + std::to_string(databases.size()), name));
        }
    }
    scripted::setNodeEntries(std::move(nodes));
    scripted::setDatabaseEntries(std::move(databases));
}

// 2 + 15 N + 4 K + 15 D references are made, and deleted as they go: the
// live ones never pass the 16 the virtual machine grants unasked.
TEST_F(ExportTest, ReferencesFollowTheCountAndStayFewAtOnce) {
    const Shape shapes[] = {
        {"the local system alone", {0}},
        {"the example: two nodes, one with three databases", {0, 3, 0}},
        {"databases on the local system too", {2, 0, 1, 4}},
        {"two hundred nodes of five databases", std::vector<std::size_t>(201, 5)},
    };
    for (const Shape &shape : shapes) {
        SCOPED_TRACE(shape.what);
        scripted::reset();
        startOver();
        scriptShape(shape);
        const jobject catalog = exportScripted();
        ASSERT_NE(catalog, nullptr);
        EXPECT_EQ(jni().localsCreated(), expectedReferences(shape));
        EXPECT_EQ(jni().localsLive(), 1u) << "only the catalog list stays";
        EXPECT_LE(jni().peakLocals(), 16u);
        EXPECT_EQ(jni().peakOverCapacity(), 0u);
        EXPECT_THAT(jni().violations(), IsEmpty());
    }
    EXPECT_EQ(expectedReferences(shapes[1]), 96u);
}

// Every step that can fail, failing in turn (a Java method throwing among
// them): null with the error pending, no JNI call but ExceptionCheck and
// deletes after it, and every reference made deleted.
TEST_F(ExportTest, EachJniStepFailingInTurn) {
    scriptExample();
    exportScripted();
    const std::size_t steps = jni().failableCalls();
    ASSERT_GT(steps, 100u);
    for (std::size_t k = 1; k <= steps; ++k) {
        SCOPED_TRACE("JNI step " + std::to_string(k) + " fails");
        scripted::reset();
        scriptExample();
        startOver();
        jni().failAt(k);
        EXPECT_EQ(exportScripted(), nullptr);
        EXPECT_NE(jni().pending(), nullptr);
        EXPECT_THAT(jni().violations(), IsEmpty());
        EXPECT_EQ(jni().localsLive(), 0u);
    }
}

}  // namespace
}  // namespace snapshot_test
