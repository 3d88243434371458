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

std::u16string Utf16FromUtf8(std::string_view text) {
    std::u16string wide;
    wide.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            wide += static_cast<char16_t>(lead);
            ++i;
            continue;
        }
        std::size_t length = 0;
        char32_t c = 0;
        char32_t least = 0; // below it the sequence is overlong
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            c = lead & 0x1F;
            least = 0x80;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            c = lead & 0x0F;
            least = 0x800;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            c = lead & 0x07;
            least = 0x10000;
        }
        bool valid = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        if (!valid || c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
            wide += u'\uFFFD';
            ++i;
            continue;
        }
        if (c >= 0x10000) {
            c -= 0x10000;
            wide += static_cast<char16_t>(0xD800 + (c >> 10));
            wide += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        } else {
            wide += static_cast<char16_t>(c);
        }
        i += length;
    }
    return wide;
}

void WriteText(std::FILE* stream, std::string_view text) {
#ifdef _WIN32
    // The console would take the bytes in its own code page (850, 1252, ...), which shows each
    // non-ASCII character of UTF-8 as two or more others; its wide call shows them as they are.
    static_assert(sizeof(wchar_t) == sizeof(char16_t));
    // A console is a character device that takes WriteConsoleW (GetConsoleMode would need
    // read access, which the CONOUT$ that UseStartersConsole opens lacks); other character
    // devices, such as NUL, refuse it and get the bytes.
    const auto handle = reinterpret_cast<HANDLE>(::_get_osfhandle(_fileno(stream)));
    if (handle != INVALID_HANDLE_VALUE && ::GetFileType(handle) == FILE_TYPE_CHAR) {
        std::fflush(stream); // what went through the stream before comes first
        // In pieces that end on a character boundary: a console takes only so much at once.
        constexpr std::size_t kPiece = 8192;
        while (!text.empty()) {
            std::size_t end = std::min(kPiece, text.size());
            for (std::size_t back = 0; back < 3 && end < text.size() &&
                                       (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80;
                 ++back)
                --end;
            const std::u16string wide = Utf16FromUtf8(text.substr(0, end));
            DWORD written = 0;
            if (!::WriteConsoleW(handle, reinterpret_cast<const wchar_t*>(wide.data()),
                                 static_cast<DWORD>(wide.size()), &written, nullptr) ||
                written != wide.size())
                break; // the rest as bytes, so that a failure shows on the stream
            text.remove_prefix(end);
        }
        if (text.empty()) return;
    }
#endif
    std::fwrite(text.data(), 1, text.size(), stream);
}

void UseStartersConsole() {
#ifdef _WIN32
    // Set before any work, so a failed attempt is not repeated either.
    static bool done = false;
    if (done) return;
    done = true;
    // A handle the starter gave (a file, a pipe, its console) has a type; none has none.
    const auto given = [](DWORD which) {
        const HANDLE handle = ::GetStdHandle(which);
        return handle && handle != INVALID_HANDLE_VALUE &&
               ::GetFileType(handle) != FILE_TYPE_UNKNOWN;
    };
    // Both are asked before attaching, so the answers describe what the starter gave.
    const bool outGiven = given(STD_OUTPUT_HANDLE);
    const bool errGiven = given(STD_ERROR_HANDLE);
    if ((outGiven && errGiven) || !::AttachConsole(ATTACH_PARENT_PROCESS)) return;
    // Only a stream that was not given is reopened; with output sent to a file and no error
    // handle, the file keeps its output and errors go to the console.
    if (!outGiven) std::freopen("CONOUT$", "w", stdout);
    if (!errGiven) std::freopen("CONOUT$", "w", stderr);
#endif
}

#ifdef _WIN32

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    // With argc 0 there is no program name to skip, and the range stays empty.
    std::vector<std::string> arguments(argv + (argc > 0 ? 1 : 0), argv + argc);
    int count = 0;
    wchar_t** wide = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    if (!wide) return arguments;
    // The runtime split the same command line; should the two ever disagree, its split stands.
    if (count == argc) {
        // `arguments` lacks the program name, so wide argument i belongs at i - 1.
        for (int i = 1; i < count; ++i) {
            std::string text = file_detail::utf8FromWide(wide[i]);
            // An empty conversion of a non-empty argument is not taken; the narrow text stays.
            if (!text.empty() || wide[i][0] == L'\0') arguments[i - 1] = std::move(text);
        }
    }
    ::LocalFree(wide);
    return arguments;
}

std::string EnvironmentValue(const char* name) {
    const std::wstring wideName(name, name + std::char_traits<char>::length(name)); // ASCII names
    // This size counts the terminating null, so a variable set to nothing gives 1 and an unset one
    // 0.
    const DWORD size = ::GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
    if (size == 0) return {};
    std::vector<wchar_t> value(size);
    // On success the count leaves out the null: "abc" gives 4 above and 3 here. Any other count,
    // as when the value changed between the calls, yields an empty string.
    if (::GetEnvironmentVariableW(wideName.c_str(), value.data(), size) != size - 1) return {};
    return file_detail::utf8FromWide(value.data());
}

#else

std::vector<std::string> ProgramArguments(int argc, char** argv) {
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

std::string EnvironmentValue(const char* name) {
    const char* value = std::getenv(name);
    // getenv gives null for an unset variable, and a std::string must not be built from null.
    return value ? value : "";
}

#endif

} // namespace quantix
