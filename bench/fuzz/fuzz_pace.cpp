// The catalog fuzzer's pace: inputs per second of its target, on inputs
// generated like the ones a long fuzzing run grows, at a small and a large
// size, in two shapes: entries of short fields, and entries of empty fields
// (the most entries, and so the most references, an input of that size can
// make). Databases name a node by the pick byte half the time.
// Each input runs every check the fuzz target makes, so the figure is the
// fuzzer's own, less the engine's mutation and coverage bookkeeping.
//   fuzz_pace [--save DIR]     the generated inputs (--save: also written to
//                              DIR, to time a fuzz build on them with
//                              `catalog_fuzzer -runs=N DIR/*`)
//   fuzz_pace FILE...          these inputs instead (a corpus a run grew)
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

namespace {

using Input = std::vector<std::uint8_t>;

constexpr std::size_t kHeaderSize = 7;
constexpr std::size_t kNodeFields = 4;
constexpr std::size_t kDatabaseFields = 5;
constexpr std::size_t kNodeNameField = 3;  // of a database entry
constexpr std::uint8_t kNameOfANode = 0xFF;
constexpr std::size_t kInputsPerSize = 64;
constexpr double kSecondsPerSize = 2.0;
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

double inputsPerSecond(const std::vector<Input> &inputs) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    std::size_t runs = 0;
    double elapsed = 0;
    while (elapsed < kSecondsPerSize) {
        for (const Input &input : inputs) {
            LLVMFuzzerTestOneInput(input.data(), input.size());
        }
        runs += inputs.size();
        elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    }
    return static_cast<double>(runs) / elapsed;
}

void save(const std::vector<Input> &inputs, const std::string &name) {
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        std::ofstream out(name + "-" + std::to_string(i), std::ios::binary);
        out.write(reinterpret_cast<const char *>(inputs[i].data()),
                  static_cast<std::streamsize>(inputs[i].size()));
    }
}

Input readInput(const char *path) {
    std::ifstream in(path, std::ios::binary);
    return Input(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int timeFiles(int count, char **paths) {
    std::vector<Input> inputs;
    std::size_t bytes = 0;
    for (int i = 0; i < count; ++i) {
        inputs.push_back(readInput(paths[i]));
        bytes += inputs.back().size();
    }
    std::printf("%d inputs of %zu bytes on average: %.1f inputs/s\n", count,
                bytes / inputs.size(), inputsPerSecond(inputs));
    return 0;
}

}  // namespace

int main(int argc, char **argv) {
    const bool saving = argc == 3 && std::string(argv[1]) == "--save";
    if (argc > 1 && !saving) {
        return timeFiles(argc - 1, argv + 1);
    }
    const std::string saveTo = saving ? argv[2] : "";
    std::printf("catalog fuzzer target, inputs per second (%zu generated inputs of each size and shape)\n",
                kInputsPerSize);
    std::printf("%8s  %20s  %20s\n", "bytes", "short fields", "empty fields");
    std::mt19937 random(20261219);
    double figure[2] = {0, 0};
    for (const std::size_t size : {std::size_t{33}, std::size_t{500}, kFigureSize}) {
        std::printf("%8zu", size);
        for (const Shape shape : {Shape::ShortFields, Shape::EmptyFields}) {
            std::vector<Input> inputs;
            for (std::size_t i = 0; i < kInputsPerSize; ++i) {
                inputs.push_back(makeInput(size, shape, random));
            }
            if (!saveTo.empty()) {
                save(inputs, saveTo + (shape == Shape::ShortFields ? "/short-" : "/empty-") +
                                 std::to_string(size));
            }
            const double pace = inputsPerSecond(inputs);
            if (size == kFigureSize) {
                figure[shape == Shape::ShortFields ? 0 : 1] = pace;
            }
            std::printf("  %20.0f", pace);
            std::fflush(stdout);
        }
        std::printf("\n");
    }
    std::printf("fuzzer pace at %zu bytes: %.0f inputs/s (short fields), %.0f inputs/s (empty fields)\n",
                kFigureSize, figure[0], figure[1]);
    return 0;
}
