// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

// Child processes for the tests that need more than one.
#ifndef TARVOCAT_TESTS_STANDIN_PROCESSES_H
#define TARVOCAT_TESTS_STANDIN_PROCESSES_H

#include <sys/types.h>

#include <functional>
#include <string>
#include <vector>

namespace standin_test {

// Forks a child that runs body in a context of its own and exits with its
// result (0 for success). The child makes no test assertions.
pid_t forkChild(const std::function<int()> &body);

// How a child ended: its exit code, or 128 + the signal that ended it.
int waitFor(pid_t child);

// Starts a program with extra environment entries ("NAME=value"); gives its pid.
pid_t spawn(const std::vector<std::string> &arguments, const std::vector<std::string> &environment);

// Runs a program to its end; gives its exit code and what it printed.
struct ProgramRun {
    int exitCode;
    std::string out, err;
};
ProgramRun runProgram(const std::vector<std::string> &arguments,
                      const std::vector<std::string> &environment = {});

}  // namespace standin_test

#endif  // TARVOCAT_TESTS_STANDIN_PROCESSES_H
