// What a Windows console shows of the command-line program's output (built on Windows only).

#include "platform/Console.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <io.h>
#include <windows.h>

namespace quantix {
namespace {

// The characters the console shows from `from` on.
std::u16string shown(HANDLE console, COORD from, DWORD length) {
    std::u16string text(length, u'\0');
    DWORD read = 0;
    ::ReadConsoleOutputCharacterW(console, reinterpret_cast<wchar_t*>(text.data()), length, from,
                                  &read);
    text.resize(read);
    return text;
}

// What reaches a console is what was written, whatever its code page: the bytes of UTF-8
// would show "zz" and two characters more. Under Wine a program has a console when it runs
// in a terminal; tests/cli/CMakeLists.txt runs this one so, and QUANTIX_NEED_CONSOLE makes a
// missing console a failure there.
TEST(Console, AConsoleShowsTheCharacters) {
    ::AllocConsole(); // refused when the process has one already
    const HANDLE screen =
        ::CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                      nullptr, OPEN_EXISTING, 0, nullptr);
    DWORD mode = 0;
    if (screen == INVALID_HANDLE_VALUE || !::GetConsoleMode(screen, &mode)) {
        if (std::getenv("QUANTIX_NEED_CONSOLE")) FAIL() << "no console: " << ::GetLastError();
        GTEST_SKIP() << "no console";
    }
    // Write access only, as UseStartersConsole opens it for a window program.
    std::FILE* stream = ::_wfopen(L"CONOUT$", L"w");
    ASSERT_TRUE(stream);
    const UINT codePage = ::GetConsoleOutputCP();
    for (const UINT page : {850u, 1252u, 65001u}) {
        if (!::SetConsoleOutputCP(page)) continue;
        std::fputs("\n", stream); // a line of its own; what the stream held goes first
        std::fflush(stream);
        CONSOLE_SCREEN_BUFFER_INFO info;
        ASSERT_TRUE(::GetConsoleScreenBufferInfo(screen, &info));
        WriteText(stream, "zz\xC3\xA4 C\xC2\xB0 \xE2\x82\xAC \xF0\x9D\x84\x9E|");
        std::fflush(stream);
        EXPECT_EQ(shown(screen, info.dwCursorPosition, 12), u"zz\u00E4 C\u00B0 \u20AC \U0001D11E|")
            << "code page " << page;
    }
    ::SetConsoleOutputCP(codePage);
    std::fputs("\n", stream);
    EXPECT_FALSE(std::ferror(stream));
    std::fclose(stream);
    ::CloseHandle(screen);
}

} // namespace
} // namespace quantix
