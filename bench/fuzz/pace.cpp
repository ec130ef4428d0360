/*
 * Replays sets of inputs through LLVMFuzzerTestOneInput in this process and turns the passes made
 * into a rate. runSets picks one of three courses from the arguments: it hands file paths to
 * timeFiles, writes the sets out, or times each set in turn. Both timing courses end in
 * inputsPerSecond.
 */
#include "pace.h"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>

namespace pace {
namespace {

constexpr double kSecondsPerSet = 2.0;

Input readInput(const char *path) {
    std::ifstream in(path, std::ios::binary);
    return Input(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

double inputsPerSecond(const std::vector<Input> &inputs) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    std::size_t runs = 0;
    double elapsed = 0;
    // The clock is read only between whole passes, so each input weighs the same in the figure.
    // The last pass may overrun the limit, hence the division by the measured time: 64 inputs
    // passed 100 times in 2.5 s give 2560.
    while (elapsed < kSecondsPerSet) {
        for (const Input &input : inputs) {
            LLVMFuzzerTestOneInput(input.data(), input.size());
        }
        runs += inputs.size();
        elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    }
    return static_cast<double>(runs) / elapsed;
}

void save(const std::vector<Input> &inputs, const std::string &prefix) {
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        std::ofstream out(prefix + "-" + std::to_string(i), std::ios::binary);
        out.write(reinterpret_cast<const char *>(inputs[i].data()),
                  static_cast<std::streamsize>(inputs[i].size()));
    }
}

int timeFiles(int count, char **paths) {
    std::vector<Input> inputs;
    std::size_t bytes = 0;
    for (int i = 0; i < count; ++i) {
        inputs.push_back(readInput(paths[i]));
        bytes += inputs.back().size();
    }
    // The average needs count to be at least 1; runSets calls this only with argc above 1.
    std::printf("%d inputs of %zu bytes on average: %.1f inputs/s\n", count,
                bytes / inputs.size(), inputsPerSecond(inputs));
    return 0;
}

int runSets(int argc, char **argv, const char *title, const std::vector<Set> &sets) {
    const bool saving = argc == 3 && std::string(argv[1]) == "--save";
    if (argc > 1 && !saving) {
        return timeFiles(argc - 1, argv + 1);
    }
    if (saving) {
        // The directory must already exist, as opening an ofstream does not create it.
        std::ofstream list(std::string(argv[2]) + "/SETS");
        for (const Set &set : sets) {
            save(set.inputs, std::string(argv[2]) + "/" + set.slug);
            list << set.slug << '\t' << set.label << '\n';
        }
        return 0;
    }
    std::printf("%s, inputs per second (%zu generated inputs of each shape)\n", title, kInputsPerSet);
    for (const Set &set : sets) {
        std::printf("%12.0f  %s\n", inputsPerSecond(set.inputs), set.label.c_str());
        // Shows each row once it is timed, even when stdout is buffered.
        std::fflush(stdout);
    }
    return 0;
}

Set generatedSet(std::string slug, std::string label, const std::function<Input()> &make) {
    Set set{std::move(slug), std::move(label), {}};
    for (std::size_t i = 0; i < kInputsPerSet; ++i) {
        set.inputs.push_back(make());
    }
    return set;
}

}  // namespace pace
