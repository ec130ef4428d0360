// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// The catalog fuzzer's pace: inputs per second of its target, on inputs
// generated like the ones a long fuzzing run grows, at a small and a large
// size, in two shapes: entries of short fields, and entries of empty fields
// (the most entries, and so the most references, an input of that size can
// make). Databases name a node by the pick byte half the time.
// Each input runs every check the fuzz target makes, so the figure is the
// fuzzer's own, less the engine's mutation and coverage bookkeeping.
//   fuzz_pace                  the generated inputs
//   fuzz_pace --save DIR       times nothing: writes the generated inputs to
//                              DIR, to time a fuzz build on them with
//                              `catalog_fuzzer -runs=N DIR/*`
//   fuzz_pace FILE...          these inputs instead (a corpus a run grew)
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "pace.h"

namespace {

using pace::Input;

constexpr std::size_t kHeaderSize = 7;
constexpr std::size_t kNodeFields = 4;
constexpr std::size_t kDatabaseFields = 5;
constexpr std::size_t kNodeNameField = 3;  // of a database entry
constexpr std::uint8_t kNameOfANode = 0xFF;
// The size whose pace is the fuzzer's figure: the inputs a long run grows.
constexpr std::size_t kFigureSize = 2000;

enum class Shape { ShortFields, EmptyFields };

// An entry of a few short (or empty) fields; a database names a node half the
// time. The first entry is a node, so that there is one to name.
void appendEntry(Input &input, Shape shape, std::mt19937 &random) {
    const bool database = input.size() > kHeaderSize && random() % 3 != 0;
    input.push_back(static_cast<std::uint8_t>((database ? 1 : 0) | (random() % 4 == 0 ? 2 : 0)));
    const std::size_t fields = database ? kDatabaseFields : kNodeFields;
    for (std::size_t field = 0; field < fields; ++field) {
        if (database && field == kNodeNameField && random() % 2 == 0) {
            input.push_back(kNameOfANode);
            input.push_back(static_cast<std::uint8_t>(random()));
            continue;
        }
        const std::size_t length = shape == Shape::ShortFields ? random() % 5 : 0;
        input.push_back(static_cast<std::uint8_t>(length));
        for (std::size_t k = 0; k < length; ++k) {
            input.push_back(static_cast<std::uint8_t>(' ' + random() % 95));
        }
    }
}

// A header with nothing failing, then entries up to exactly size bytes.
Input makeInput(std::size_t size, Shape shape, std::mt19937 &random) {
    Input input{0, 0, 0, static_cast<std::uint8_t>(random()), static_cast<std::uint8_t>(random()), 0, 0};
    while (input.size() < size) {
        appendEntry(input, shape, random);
    }
    input.resize(std::max(size, kHeaderSize));
    return input;
}

}  // namespace

int main(int argc, char **argv) {
    const bool saving = argc == 3 && std::string(argv[1]) == "--save";
    if (argc > 1 && !saving) {
        return pace::timeFiles(argc - 1, argv + 1);
    }
    constexpr std::size_t kSizes[] = {33, 500, kFigureSize};
    constexpr Shape kShapes[] = {Shape::ShortFields, Shape::EmptyFields};
    constexpr const char *kShapeNames[] = {"short", "empty"};
    std::mt19937 random(20261219);
    std::vector<Input> sets[std::size(kSizes)][std::size(kShapes)];
    for (std::size_t size = 0; size < std::size(kSizes); ++size) {
        for (std::size_t shape = 0; shape < std::size(kShapes); ++shape) {
            for (std::size_t i = 0; i < pace::kInputsPerSet; ++i) {
                sets[size][shape].push_back(makeInput(kSizes[size], kShapes[shape], random));
            }
            if (saving) {
                pace::save(sets[size][shape], std::string(argv[2]) + "/" + kShapeNames[shape] + "-" +
                                                  std::to_string(kSizes[size]));
            }
        }
    }
    if (saving) {
        return 0;
    }
    std::printf("catalog fuzzer target, inputs per second (%zu generated inputs of each size and shape)\n",
                pace::kInputsPerSet);
    std::printf("%8s  %20s  %20s\n", "bytes", "short fields", "empty fields");
    double figure[std::size(kShapes)] = {};
    for (std::size_t size = 0; size < std::size(kSizes); ++size) {
        std::printf("%8zu", kSizes[size]);
        for (std::size_t shape = 0; shape < std::size(kShapes); ++shape) {
            figure[shape] = pace::inputsPerSecond(sets[size][shape]);
            std::printf("  %20.0f", figure[shape]);
            std::fflush(stdout);
        }
        std::printf("\n");
    }
    std::printf("fuzzer pace at %zu bytes: %.0f inputs/s (short fields), %.0f inputs/s (empty fields)\n",
                kFigureSize, figure[0], figure[1]);
    return 0;
}
