/*
 * Finds the executable's folder and the user's data folder. Windows and the other systems each
 * have their own pair of functions, but the results keep one rule: empty on failure, otherwise
 * ending in a separator, so a file name can be appended directly.
 */
#include "platform/ProgramFolder.h"

#include "platform/FileSystemDetail.h"

#include <cstdlib>

#ifdef _WIN32
#include <vector>

#include <windows.h>
#else
#include <climits>
#include <unistd.h>
#endif

namespace quantix {

namespace {

const char kAppName[] = "Quantix";

// '\' separates folders on Windows only.
std::string folderOf(const std::string& path) {
    const std::size_t slash = file_detail::lastSeparator(path);
    // The separator is kept: "/opt/q/app" gives "/opt/q/".
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

#ifdef _WIN32

// Through the wide calls: the narrow ones give the ANSI code page, not UTF-8.
std::string ExecutableDir() {
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length == 0) return {};
        // A path that was cut reports the full buffer size, so only a smaller length means a whole
        // path.
        if (length < path.size()) break;
        // Doubling from 260 first passes 32768 at 33280; a path that does not fit even then gives
        // an empty result.
        if (path.size() > 32768) return {};
        path.resize(path.size() * 2);
    }
    return folderOf(file_detail::utf8FromWide(path.data()));
}

std::string UserDataDir() {
    const DWORD size = GetEnvironmentVariableW(L"APPDATA", nullptr, 0);
    if (size == 0) return {};
    std::vector<wchar_t> value(size);
    // The size counts the terminating zero and the returned length does not, so any other
    // difference means the variable changed between the calls.
    if (GetEnvironmentVariableW(L"APPDATA", value.data(), size) != size - 1) return {};
    const std::string appData = file_detail::utf8FromWide(value.data());
    return appData.empty() ? std::string() : appData + '\\' + kAppName + '\\';
}

#else

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

std::string ExecutableDir() {
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path);
    // readlink() cuts silently and adds no zero, so a completely filled buffer counts as failure.
    if (length <= 0 || static_cast<std::size_t>(length) >= sizeof path) return {};
    return folderOf(std::string(path, static_cast<std::size_t>(length)));
}

std::string UserDataDir() {
    // A relative XDG_DATA_HOME is ignored, as the desktop's rules ask.
    std::string base = environment("XDG_DATA_HOME");
    if (base.empty() || base.front() != '/') {
        const std::string home = environment("HOME");
        if (home.empty()) return {};
        base = home + "/.local/share";
    }
    if (base.back() != '/') base += '/';
    return base + kAppName + '/';
}

#endif

} // namespace quantix
