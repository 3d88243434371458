/*
 * Starts a child with CreateProcessW and holds its process handle until the child is known to have
 * ended. Running closes the handle when it finds the child finished, Kill after ending it; both
 * then zero m_id, so the handle is not closed twice and the destructor's Kill has nothing left to
 * do.
 */
#include "ChildProcess.h"

#include "platform/ProgramFolder.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace quantix::test {

namespace {

std::wstring widen(const std::string& text) {
    // The first call only measures. The length is passed explicitly, so no closing zero is
    // counted.
    const int size = ::MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), int(text.size()), wide.data(), size);
    return wide;
}

// Quoted for the C runtime's reading of a command line; the tests' arguments hold no quotes.
std::wstring quoted(const std::string& text) {
    return L"\"" + widen(text) + L"\"";
}

} // namespace

ChildProcess::ChildProcess(const std::string& program, const std::vector<std::string>& args) {
    // The program comes first because the child reads it as argv[0]. CreateProcessW may write to
    // this buffer, hence a string of its own.
    std::wstring commandLine = quoted(program);
    for (const std::string& arg : args)
        commandLine += L" " + quoted(arg);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION info{};
    if (!::CreateProcessW(widen(program).c_str(), commandLine.data(), nullptr, nullptr, FALSE, 0,
                          nullptr, nullptr, &startup, &info)) {
        ADD_FAILURE() << "cannot start " << program << ": error " << ::GetLastError();
        return;
    }
    ::CloseHandle(info.hThread);
    m_id = reinterpret_cast<std::intptr_t>(info.hProcess);
}

ChildProcess::~ChildProcess() {
    Kill();
}

bool ChildProcess::Running() {
    if (m_id == 0) return false;
    const HANDLE process = reinterpret_cast<HANDLE>(m_id);
    // A zero timeout asks without waiting.
    if (::WaitForSingleObject(process, 0) == WAIT_TIMEOUT) return true;
    ::CloseHandle(process);
    m_id = 0;
    return false;
}

void ChildProcess::Kill() {
    if (m_id == 0) return;
    // TerminateProcess can return before the process has ended, so the wait comes before the
    // handle is closed.
    const HANDLE process = reinterpret_cast<HANDLE>(m_id);
    ::TerminateProcess(process, 9);
    ::WaitForSingleObject(process, INFINITE);
    ::CloseHandle(process);
    m_id = 0;
}

std::string ProgramBesideTest(const std::string& name) {
    return ExecutableDir() + name + ".exe";
}

unsigned long CurrentProcessId() {
    return ::GetCurrentProcessId();
}

} // namespace quantix::test
