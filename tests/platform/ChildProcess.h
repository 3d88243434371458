#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quantix::test {

// A second process for the tests that need one: started at once, and ended by force
// (SIGKILL, TerminateProcess), so that none of its own clean-up runs.
class ChildProcess {
public:
    // `program` is a UTF-8 path; a failure to start is recorded as a test failure.
    ChildProcess(const std::string& program, const std::vector<std::string>& args);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess(); // kills it if it still runs

    bool Running();
    // Kills it and waits until it is gone.
    void Kill();

private:
    std::intptr_t m_id = 0; // the process id on POSIX, a process handle on Windows; 0 when gone
};

// `name` with the suffix programs have on this system ("name" or "name.exe"), in the folder of
// the running test program.
std::string ProgramBesideTest(const std::string& name);

// The number of the running process, as the system gives it.
unsigned long CurrentProcessId();

} // namespace quantix::test
