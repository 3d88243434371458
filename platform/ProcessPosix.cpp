/*
 * Starts another program and waits for it to end, and looks programs up by name. RunAndWait first
 * completes its argument and environment strings, then points posix_spawn at them and turns the
 * wait status into one number. FindProgram tries the given folder before those of PATH and returns
 * the first match.
 */
#include "platform/Process.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace quantix {

namespace {

bool isExecutable(const std::string& path) {
    return !path.empty() && ::access(path.c_str(), X_OK) == 0;
}

} // namespace

std::optional<int> RunAndWait(const std::string& path, const std::vector<std::string>& arguments,
                              const std::vector<std::string>& environment) {
    std::vector<std::string> args{path};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // Pointers are taken only once args is complete; a later insertion could move the strings and
    // leave argv dangling.
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    // This environment, with the given names replaced.
    std::vector<std::string> env;
    for (char** e = environ; e && *e; ++e) {
        const std::string entry = *e;
        // For "LANG=C" the name is "LANG". An inherited entry whose name is given again is
        // dropped, so its old value cannot hide the new one.
        const std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        for (const std::string& given : environment)
            replaced = replaced || given.substr(0, given.find('=')) == name;
        if (!replaced) env.push_back(entry);
    }
    env.insert(env.end(), environment.begin(), environment.end());
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(e.data());
    envp.push_back(nullptr);

    pid_t pid = 0;
    if (::posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0)
        return std::nullopt;
    int status = 0;
    // A signal can interrupt the wait before the child is collected, so EINTR repeats it.
    while (::waitpid(pid, &status, 0) < 0)
        if (errno != EINTR) return std::nullopt;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    // A child killed by a signal gives 128 plus the signal's number: SIGKILL (9) gives 137.
    return 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

std::string FindProgram(const std::string& dir, const std::string& name) {
    if (!dir.empty() && isExecutable(dir + name)) return dir + name;
    const char* path = std::getenv("PATH");
    if (!path) return {};
    std::string list = path;
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        std::string folder = list.substr(start, end - start);
        // An empty entry is skipped, not taken as the current folder.
        if (!folder.empty()) {
            if (folder.back() != '/') folder += '/';
            if (isExecutable(folder + name)) return folder + name;
        }
        start = end + 1;
    }
    return {};
}

} // namespace quantix
