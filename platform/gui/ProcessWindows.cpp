#include "platform/gui/Process.h"

#include <string>

#include <windows.h>

namespace quantix {

void StartCommandLine(const QString& commandLine) {
    if (commandLine.trimmed().isEmpty()) return;
    // CreateProcessW may write into the command line, so it gets a copy of its own.
    std::wstring line = commandLine.toStdWString();
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_SHOWNORMAL;
    PROCESS_INFORMATION process = {};
    if (::CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                         &startup, &process)) {
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
    }
}

} // namespace quantix
