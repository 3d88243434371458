/*
 * Runs a program to its end and finds programs by name, taking UTF-8 text and passing it to the
 * system as UTF-16. RunAndWait joins the arguments into the single command line Windows expects,
 * each quoted so that the child splits it back unchanged. FindProgram checks the given folder,
 * then each folder of PATH in order.
 */
#include "platform/Process.h"

#include "platform/FileSystemDetail.h"

#include <cstdlib>

#include <windows.h>

namespace quantix {

namespace {

std::wstring wide(const std::string& text) {
    // The conversion call rejects a length of zero, so empty text is answered here.
    if (text.empty()) return {};
    const int size =
        ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring out(static_cast<std::size_t>(size > 0 ? size : 0), L'\0');
    if (size > 0)
        ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(),
                              size);
    return out;
}

// One argument as the C runtime splits a command line again.
std::wstring quoted(const std::wstring& arg) {
    // An empty argument still needs its quotes, or it would vanish from the line.
    if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos) return arg;
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        // Backslashes are special only before a quote: one backslash and a quote become three
        // backslashes and a quote, while those before other characters stay as they are.
        if (c == L'"')
            out.append(backslashes * 2 + 1, L'\\');
        else
            out.append(backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, L'\\');
    return out + L"\"";
}

bool isFile(const std::string& path) {
    const DWORD attributes = ::GetFileAttributesW(wide(path).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

std::optional<int> RunAndWait(const std::string& path, const std::vector<std::string>& arguments,
                              const std::vector<std::string>& environment) {
    std::wstring line = quoted(wide(path));
    for (const std::string& a : arguments)
        line += L" " + quoted(wide(a));
    // Set in this process itself; the child inherits them, since CreateProcessW gets no
    // environment block of its own. An entry without '=' is skipped.
    for (const std::string& e : environment) {
        const std::size_t eq = e.find('=');
        if (eq == std::string::npos) continue;
        ::SetEnvironmentVariableW(wide(e.substr(0, eq)).c_str(), wide(e.substr(eq + 1)).c_str());
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into the command line, hence the modifiable buffer.
    if (!::CreateProcessW(wide(path).c_str(), line.data(), nullptr, nullptr, TRUE, 0, nullptr,
                          nullptr, &startup, &process))
        return std::nullopt;
    ::WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 1;
    ::GetExitCodeProcess(process.hProcess, &code);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    // Codes above the int range turn negative: 0xC0000005 becomes -1073741819.
    return static_cast<int>(code);
}

std::string FindProgram(const std::string& dir, const std::string& name) {
    const std::string file = name + ".exe";
    if (!dir.empty() && isFile(dir + file)) return dir + file;
    const wchar_t* path = _wgetenv(L"PATH");
    if (!path) return {};
    const std::string list = file_detail::utf8FromWide(path);
    std::size_t start = 0;
    while (start <= list.size()) {
        std::size_t end = list.find(';', start);
        if (end == std::string::npos) end = list.size();
        std::string folder = list.substr(start, end - start);
        if (!folder.empty()) {
            if (folder.back() != '\\' && folder.back() != '/') folder += '\\';
            if (isFile(folder + file)) return folder + file;
        }
        start = end + 1;
    }
    return {};
}

} // namespace quantix
