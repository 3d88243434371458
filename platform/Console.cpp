#include "platform/Console.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#ifdef _WIN32
#include "platform/FileSystemDetail.h"

#include <io.h>
#include <windows.h>

#include <shellapi.h> // after windows.h, which it needs
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace quantix {

bool IsTerminal(std::FILE* stream) {
#ifdef _WIN32
    return _isatty(_fileno(stream)) != 0;
#else
    return ::isatty(::fileno(stream)) == 1;
#endif
}

// Standard input is read by descriptor, not through stdin's buffer: fread would wait until its
// whole block is filled, and a script that writes one line and waits for its answer would hang.
#ifdef _WIN32

bool InputIsRegularFile() {
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(_fileno(stdin)));
    return handle != INVALID_HANDLE_VALUE && ::GetFileType(handle) == FILE_TYPE_DISK;
}

long ReadInput(char* buffer, std::size_t capacity) {
    // In the mode the runtime gave standard input, as stdin's own reads had it.
    const int n = ::_read(_fileno(stdin), buffer,
                          static_cast<unsigned>(std::min<std::size_t>(capacity, INT_MAX)));
    return n < 0 ? -1 : n;
}

#else

bool InputIsRegularFile() {
    struct stat info {};
    return ::fstat(STDIN_FILENO, &info) == 0 && S_ISREG(info.st_mode);
}

long ReadInput(char* buffer, std::size_t capacity) {
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, buffer, capacity);
        if (n >= 0) return static_cast<long>(n);
        if (errno != EINTR) return -1;
    }
}

#endif

void UseStartersConsole() {
#ifdef _WIN32
    static bool done = false;
    if (done) return;
    done = true;
    // A handle the starter gave (a file, a pipe, its console) has a type; none has none.
    const auto given = [](DWORD which) {
        const HANDLE handle = ::GetStdHandle(which);
        return handle && handle != INVALID_HANDLE_VALUE &&
               ::GetFileType(handle) != FILE_TYPE_UNKNOWN;
    };
    const bool outGiven = given(STD_OUTPUT_HANDLE);
    const bool errGiven = given(STD_ERROR_HANDLE);
    if ((outGiven && errGiven) || !::AttachConsole(ATTACH_PARENT_PROCESS)) return;
    if (!outGiven) std::freopen("CONOUT$", "w", stdout);
    if (!errGiven) std::freopen("CONOUT$", "w", stderr);
#endif
}

#ifdef _WIN32

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (!wide) return arguments;
    // The runtime split the same command line; should the two ever disagree, its split stands.
    if (count == argc) {
        for (int i = 1; i < count; ++i) {
            std::string text = file_detail::utf8FromWide(wide[i]);
            if (!text.empty() || wide[i][0] == L'\0') arguments[i - 1] = std::move(text);
        }
    }
    ::LocalFree(wide);
    return arguments;
}

std::string EnvironmentValue(const char* name) {
    const std::wstring wideName(name, name + std::char_traits<char>::length(name)); // ASCII names
    const DWORD size = ::GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
    if (size == 0) return {};
    std::vector<wchar_t> value(size);
    if (::GetEnvironmentVariableW(wideName.c_str(), value.data(), size) != size - 1) return {};
    return file_detail::utf8FromWide(value.data());
}

#else

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

#endif

} // namespace quantix
