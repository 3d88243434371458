// The text output of the command-line program: UTF-16 for a Windows console, the UTF-8 bytes
// themselves for anything else.

#include "platform/Console.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <string_view>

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

} // namespace
} // namespace quantix
