#pragma once

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quantix::test {

// What a finished program left: standard output, standard error and the exit status.
struct Result {
    std::string out, err;
    int status = -1;
};

// "NAME=value" for each variable, as a process's environment holds them.
inline std::vector<std::string>
EnvironmentStrings(const std::map<std::string, std::string>& environment) {
    std::vector<std::string> strings;
    for (const auto& [name, value] : environment)
        strings.push_back(name + "=" + value);
    return strings;
}

// The argv or envp of posix_spawn: pointers into `strings`, then a null pointer.
inline std::vector<char*> NullEnded(std::vector<std::string>& strings) {
    std::vector<char*> pointers;
    for (std::string& s : strings)
        pointers.push_back(s.data());
    pointers.push_back(nullptr);
    return pointers;
}

// Runs `program` with the arguments, `input` as standard input and exactly the environment
// given; waits for it to end.
inline Result RunProcess(const std::string& program, const std::vector<std::string>& args,
                         const std::string& input,
                         const std::map<std::string, std::string>& environment) {
    TempFolder io;
    io.write("in", input);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, io.file("in").c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, io.file("out").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, io.file("err").c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<std::string> argStrings{program};
    argStrings.insert(argStrings.end(), args.begin(), args.end());
    std::vector<std::string> envStrings = EnvironmentStrings(environment);
    const std::vector<char*> argv = NullEnded(argStrings);
    const std::vector<char*> envp = NullEnded(envStrings);

    Result result;
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        ADD_FAILURE() << "cannot start " << program;
        return result;
    }
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    ::waitpid(pid, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = io.read("out");
    result.err = io.read("err");
    return result;
}

} // namespace quantix::test
