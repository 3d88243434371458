#include "platform/ProgramFolder.h"

#include <cstdlib>

#ifdef _WIN32
#include <windows.h>
#else
#include <climits>
#include <unistd.h>
#endif

namespace quantix {

namespace {

const char kAppName[] = "Quantix";

std::string folderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

} // namespace

#ifdef _WIN32

std::string ExecutableDir() {
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return {};
    return folderOf(std::string(path, length));
}

std::string UserDataDir() {
    const std::string appData = environment("APPDATA");
    return appData.empty() ? std::string() : appData + '\\' + kAppName + '\\';
}

#else

std::string ExecutableDir() {
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path);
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
