// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0
//
// The getCatalog fuzzer's pace: inputs per second of its target (one call
// through the entry point and the frame against the fake JNIEnv and the
// scripted client, and every check), on generated inputs of each course a
// call can take, each with a catalog of some 20 entries of short fields: a
// list made, on a thread without and with a context; the context's query,
// begin or end failing; the node scan not opening; an allocation failing
// once; a JNI call failing.
//   getcatalog_fuzz_pace [--save DIR] | FILE...   (see pace.h)
#include <cstdint>
#include <random>
#include <vector>

#include "pace.h"

namespace {

using pace::Input;

constexpr std::uint8_t kThreadHasContext = 1;
constexpr std::uint8_t kNodeScanFails = 2;
constexpr std::uint8_t kQueryFails = 1;
constexpr std::uint8_t kBeginFails = 2;
constexpr std::uint8_t kEndFails = 4;
constexpr std::uint8_t kNameOfANode = 0xFF;
constexpr std::size_t kEntries = 20;

struct Course {
    std::uint8_t flags = 0;
    std::uint8_t contextFailures = 0;
    std::uint8_t failingAllocation = 0;
    std::uint8_t failingJniCall = 0;
};

void appendField(Input &input, std::size_t length, std::mt19937 &random) {
    input.push_back(static_cast<std::uint8_t>(length));
    for (std::size_t k = 0; k < length; ++k) {
        input.push_back(static_cast<std::uint8_t>('A' + random() % 26));
    }
}

// A node first, then nodes and databases, each database on a node by the
// pick byte.
Input makeInput(const Course &course, std::mt19937 &random) {
    Input input{course.flags, course.contextFailures, 0, 0, course.failingAllocation, course.failingJniCall};
    for (std::size_t entry = 0; entry < kEntries; ++entry) {
        const bool database = entry > 0 && random() % 3 != 0;
        input.push_back(database ? 1 : 0);
        for (std::size_t field = 0; field < (database ? 5u : 4u); ++field) {
            if (database && field == 3) {
                input.push_back(kNameOfANode);
                input.push_back(static_cast<std::uint8_t>(random()));
            } else {
                appendField(input, 1 + random() % 8, random);
            }
        }
    }
    return input;
}

pace::Set makeSet(const char *slug, const char *label, const Course &course, std::mt19937 &random) {
    return pace::generatedSet(slug, label, [&] { return makeInput(course, random); });
}

}  // namespace

int main(int argc, char **argv) {
    std::mt19937 random(20261219);
    const std::vector<pace::Set> sets{
        makeSet("list", "a list of 20 entries, the context begun and ended", {}, random),
        makeSet("thread-context", "the same on a thread that has a context", {kThreadHasContext, 0, 0, 0}, random),
        makeSet("query-fails", "the context's query failing", {0, kQueryFails, 0, 0}, random),
        makeSet("begin-fails", "the context's begin failing", {0, kBeginFails, 0, 0}, random),
        makeSet("end-fails", "the context's end failing after the list", {0, kEndFails, 0, 0}, random),
        makeSet("no-snapshot", "the node scan not opening: 128", {kNodeScanFails, 0, 0, 0}, random),
        makeSet("allocation-fails", "the third allocation failing", {0, 0, 3, 0}, random),
        makeSet("jni-failure", "the 40th JNI call failing", {0, 0, 0, 40}, random),
    };
    return pace::runSets(argc, argv, "getCatalog fuzzer target", sets);
}
