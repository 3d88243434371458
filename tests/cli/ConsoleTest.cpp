// The text output of the command-line program: UTF-16 for a Windows console, the UTF-8 bytes
// themselves for anything else.

#include "platform/Console.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#endif

namespace quantix {
namespace {

TEST(Console, Utf16OfUtf8) {
    const struct {
        std::string_view utf8;
        std::u16string utf16;
    } rows[] = {
        {"", u""},
        {"1 ft m", u"1 ft m"},
        {"zz\xC3\xA4", u"zz\u00E4"}, // a console given the bytes shows zz and two others
        {"C\xC2\xB0 \xE2\x82\xAC \xCE\xA9", u"C\u00B0 \u20AC \u03A9"}, // two and three bytes
        {"\xF0\x9D\x84\x9E!", u"\U0001D11E!"},                 // four bytes: a surrogate pair
        {"\xEF\xBF\xBF\xF4\x8F\xBF\xBF", u"\uFFFF\U0010FFFF"}, // the last of three and four
        {std::string_view("a\0b", 3), std::u16string(u"a\0b", 3)},
        // Each byte of no valid sequence shows as U+FFFD, and the text after it still shows.
        {"\xE4x", u"\uFFFDx"},                                       // Windows-1252, not UTF-8
        {"\x80\xBF", u"\uFFFD\uFFFD"},                               // continuation bytes alone
        {"\xE2\x82", u"\uFFFD\uFFFD"},                               // cut at the end
        {"\xE2\x82z", u"\uFFFD\uFFFDz"},                             // cut before another character
        {"\xC0\xAF\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"}, // overlong
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},                     // a surrogate
        {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},           // beyond U+10FFFF
        {"\xF8\x88\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Utf16FromUtf8(row.utf8), row.utf16)
            << testing::PrintToString(std::string(row.utf8));
}

// A file or a pipe gets the bytes as they are, in order with what went through the stream.
TEST(Console, ElsewhereTheBytesAreWritten) {
    std::FILE* file = std::tmpfile();
    ASSERT_TRUE(file);
    std::fputs("before ", file);
    const std::string text = "unknown unit zz\xC3\xA4 \xE4\n";
    WriteText(file, text);
    std::fputs("after", file);
    std::rewind(file);
    char buffer[64] = {};
    const std::size_t got = std::fread(buffer, 1, sizeof buffer, file);
    EXPECT_EQ(std::string(buffer, got), "before " + text + "after");
    EXPECT_FALSE(std::ferror(file));
    std::fclose(file);
}

#ifdef _WIN32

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

#endif

} // namespace
} // namespace quantix
