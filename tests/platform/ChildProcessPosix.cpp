/*
 * Starts a child with posix_spawn and follows it by its process id. Running and Kill both reap the
 * child with waitpid and then zero the id, since the system may give a reaped id to another
 * process.
 */
#include "ChildProcess.h"

#include "platform/ProgramFolder.h"

#include <gtest/gtest.h>

#include <csignal>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace quantix::test {

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args) {
    std::vector<std::string> strings{program};
    strings.insert(strings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // Pointers are taken only once the vector is full, as growing it would move the strings.
    for (std::string& s : strings)
        argv.push_back(s.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (::posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        ADD_FAILURE() << "cannot start " << program;
        return;
    }
    m_id = pid;
}

ChildProcess::~ChildProcess() {
    Kill();
}

bool ChildProcess::Running() {
    if (m_id == 0) return false;
    int status = 0;
    // With WNOHANG, 0 means the child has not ended yet; any other result counts as gone.
    if (::waitpid(static_cast<pid_t>(m_id), &status, WNOHANG) == 0) return true;
    m_id = 0;
    return false;
}

void ChildProcess::Kill() {
    if (m_id == 0) return;
    ::kill(static_cast<pid_t>(m_id), SIGKILL);
    int status = 0;
    ::waitpid(static_cast<pid_t>(m_id), &status, 0);
    m_id = 0;
}

std::string ProgramBesideTest(const std::string& name) {
    return ExecutableDir() + name;
}

unsigned long CurrentProcessId() {
    return static_cast<unsigned long>(::getpid());
}

} // namespace quantix::test
