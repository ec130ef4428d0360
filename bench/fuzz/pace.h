// What the fuzz targets' pace programs share: timing a target's
// LLVMFuzzerTestOneInput on a set of inputs, writing a set out for a fuzz
// build to be timed on, and the main of a program whose figures are one row
// for each set of inputs.
#ifndef TARVOCAT_BENCH_FUZZ_PACE_H
#define TARVOCAT_BENCH_FUZZ_PACE_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size);

namespace pace {

using Input = std::vector<std::uint8_t>;

// How many inputs each generated set has.
inline constexpr std::size_t kInputsPerSet = 64;

// Inputs per second of the target, running the inputs over and over for
// about two seconds.
double inputsPerSecond(const std::vector<Input> &inputs);

// Writes the inputs to files named prefix-0, prefix-1 and so on.
void save(const std::vector<Input> &inputs, const std::string &prefix);

// Times the inputs in these files and prints the figure.
int timeFiles(int count, char **paths);

// A set of generated inputs of one shape: slug names its files, label its row.
struct Set {
    std::string slug;
    std::string label;
    std::vector<Input> inputs;
};

// A set of kInputsPerSet inputs, each the one make gives.
Set generatedSet(std::string slug, std::string label, const std::function<Input()> &make);

// The main of a pace program whose sets the caller generated:
//   PROGRAM                a row of inputs per second for each set
//   PROGRAM --save DIR     times nothing: writes each set to DIR/SLUG-N, and
//                          the sets' slugs and labels, in order, to DIR/SETS,
//                          a line each (slug, a tab, label), for a fuzz build
//                          to be timed on
//   PROGRAM FILE...        times these inputs instead
int runSets(int argc, char **argv, const char *title, const std::vector<Set> &sets);

}  // namespace pace

#endif  // TARVOCAT_BENCH_FUZZ_PACE_H
