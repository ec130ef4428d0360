// SPDX-FileCopyrightText: 2026 the tarvocat developers
// SPDX-License-Identifier: Apache-2.0

#include "processes.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "client/vemo_client.h"

// POSIX leaves it to the program to declare this variable. spawnWith reads the inherited
// environment from it.
extern char **environ;

namespace standin_test {
namespace {

// Builds the null-terminated array that posix_spawn takes. The pointers lead into texts, which
// must outlive the result and stay unchanged.
std::vector<char *> pointers(std::vector<std::string> &texts) {
    std::vector<char *> result;
    for (std::string &text : texts) result.push_back(text.data());
    result.push_back(nullptr);
    return result;
}

std::string slurp(const std::string &path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

pid_t spawnWith(const std::vector<std::string> &arguments,
                const std::vector<std::string> &environment,
                const posix_spawn_file_actions_t *actions) {
    std::vector<std::string> argv = arguments;
    // The entries given replace the inherited ones of the same name.
    std::vector<std::string> envp = environment;
    for (char **entry = environ; *entry != nullptr; ++entry) {
        std::string inherited(*entry);
        // The name keeps its '=', so a given "PATH=/bin" replaces "PATH=..." but not "PATH2=...".
        std::string name = inherited.substr(0, inherited.find('=') + 1);
        bool replaced = false;
        for (const std::string &given : environment)
            replaced = replaced || given.rfind(name, 0) == 0;
        if (!replaced) envp.push_back(inherited);
    }
    // Taken only now that both lists are complete, because a later push_back could move the
    // strings.
    std::vector<char *> argvPointers = pointers(argv);
    std::vector<char *> envPointers = pointers(envp);
    pid_t child = -1;
    // argv[0] is used as a path and is not looked up in PATH.
    if (posix_spawn(&child, argv[0].c_str(), actions, nullptr, argvPointers.data(),
                    envPointers.data()) != 0) {
        return -1;
    }
    return child;
}

}  // namespace

pid_t forkChild(const std::function<int()> &body) {
    // Output still buffered at the fork would be copied into the child and could be printed twice.
    fflush(nullptr);
    pid_t child = fork();
    if (child != 0) return child;
    ClientStatusArea status{};
    ClientContext context = nullptr;
    // Exit code 100 means that the context could not be begun and body did not run.
    int result = clientBeginContext(&context, 0, nullptr, &status) == 0 ? body() : 100;
    clientEndContext(&context, 0, nullptr, &status);
    // Leaves without the exit handlers and static destructors inherited from the test program.
    // Only the low 8 bits of result reach the parent.
    _exit(result);
}

int waitFor(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
    }
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    // A child ended by SIGKILL, signal 9, gives 137.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return -1;
}

pid_t spawn(const std::vector<std::string> &arguments,
            const std::vector<std::string> &environment) {
    return spawnWith(arguments, environment, nullptr);
}

ProgramRun runProgram(const std::vector<std::string> &arguments,
                      const std::vector<std::string> &environment) {
    // Files take the output instead of pipes, so a child that prints a lot cannot block while the
    // parent only waits for its end.
    char outPath[] = "/tmp/standin-out-XXXXXX";
    char errPath[] = "/tmp/standin-err-XXXXXX";
    // mkstemp creates the file and writes its name over the X's. The child opens it by that name,
    // so the descriptor is not needed.
    close(mkstemp(outPath));
    close(mkstemp(errPath));
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outPath, O_WRONLY | O_TRUNC, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errPath, O_WRONLY | O_TRUNC, 0);
    pid_t child = spawnWith(arguments, environment, &actions);
    posix_spawn_file_actions_destroy(&actions);
    // Braces evaluate from left to right: the child has ended before its output is read. If it did
    // not start, there is nothing to wait for and the exit code is -1.
    ProgramRun run{child < 0 ? -1 : waitFor(child), slurp(outPath), slurp(errPath)};
    unlink(outPath);
    unlink(errPath);
    return run;
}

}  // namespace standin_test
