// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// The maintenance fuzzer's pace: inputs per second of its target (one call
// through the entry points and the frame against the fake JNIEnv and the
// scripted client, and every check), on generated inputs of each course a
// call can take: each method with texts within their limits, a client
// failure reported with a message of 511 bytes, a thread that has a context,
// a failing JNI call, a required argument null.
//   maintenance_fuzz_pace [--save DIR] | FILE...   (see pace.h)
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "pace.h"

namespace {

using pace::Input;

enum Method : std::uint8_t { kCatalogNode, kUncatalogNode, kCatalogDatabase, kUncatalogDatabase };
constexpr std::size_t kParameters[] = {4, 1, 5, 1};
// The longest texts within the limits: node name, comment, host name, service.
constexpr std::size_t kNodeTextLengths[] = {8, 30, 40, 14};
constexpr std::uint8_t kNull = 0xFF;
constexpr std::uint8_t kLongText = 0xFE;
constexpr std::uint8_t kThreadHasContext = 1;
constexpr std::uint8_t kChangeFails = 1 << 2;  // the third client call: the change

struct Course {
    std::uint8_t flags = 0;
    std::uint8_t failingCalls = 0;
    std::uint8_t failingJniCall = 0;
    std::size_t messageLength = 0;
    bool firstArgumentNull = false;
};

void appendText(Input &input, const std::string &text) {
    if (text.size() >= kLongText) {
        input.push_back(kLongText);
        input.push_back(static_cast<std::uint8_t>(text.size() & 0xFF));
        input.push_back(static_cast<std::uint8_t>(text.size() >> 8));
    } else {
        input.push_back(static_cast<std::uint8_t>(text.size()));
    }
    input.insert(input.end(), text.begin(), text.end());
}

// Printable ASCII, or any byte when wide.
std::string randomText(std::size_t length, bool wide, std::mt19937 &random) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
        text.push_back(static_cast<char>(wide ? random() % 256 : ' ' + random() % 95));
    }
    return text;
}

Input makeInput(std::uint8_t method, const Course &course, std::mt19937 &random) {
    Input input{method, course.flags, course.failingCalls, 0, 0, course.failingJniCall};
    appendText(input, randomText(course.messageLength, random() % 2 == 0, random));
    for (std::size_t i = 0; i < kParameters[method]; ++i) {
        if (i == 0 && course.firstArgumentNull) {
            input.push_back(kNull);
            continue;
        }
        const std::size_t longest = method == kCatalogNode ? kNodeTextLengths[i] : 8;
        appendText(input, randomText(1 + random() % longest, false, random));
    }
    return input;
}

pace::Set makeSet(const char *slug, const char *label, int method, const Course &course,
                  std::mt19937 &random) {
    pace::Set set{slug, label, {}};
    for (std::size_t i = 0; i < pace::kInputsPerSet; ++i) {
        const auto chosen = static_cast<std::uint8_t>(method >= 0 ? method : random() % 4);
        set.inputs.push_back(makeInput(chosen, course, random));
    }
    return set;
}

}  // namespace

int main(int argc, char **argv) {
    std::mt19937 random(20261219);
    constexpr int kAnyMethod = -1;
    Course jniFails;
    jniFails.failingJniCall = 1;
    const std::vector<pace::Set> sets{
        makeSet("catalog-node", "catalogTCPIPNode, texts within their limits", kCatalogNode, {}, random),
        makeSet("uncatalog-node", "unCatalogNode", kUncatalogNode, {}, random),
        makeSet("catalog-database", "catalogDatabase, every text given", kCatalogDatabase, {}, random),
        makeSet("uncatalog-database", "unCatalogDatabase", kUncatalogDatabase, {}, random),
        makeSet("client-failure", "any method, a client failure with a 511-byte message", kAnyMethod,
                {0, kChangeFails, 0, 511, false}, random),
        makeSet("thread-context", "any method, on a thread that has a context", kAnyMethod,
                {kThreadHasContext, 0, 0, 0, false}, random),
        makeSet("jni-failure", "any method, its first JNI call failing", kAnyMethod, jniFails, random),
        makeSet("null-argument", "any method, a required argument null", kAnyMethod,
                {0, 0, 0, 0, true}, random),
    };
    return pace::runSets(argc, argv, "maintenance fuzzer target", sets);
}
