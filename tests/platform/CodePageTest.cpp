#include "platform/CodePage.h"

#include <gtest/gtest.h>

using namespace quantix;

TEST(CodePage, EveryByteSurvivesARoundTripThroughUtf8) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all += static_cast<char>(b);
    EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(all)), all);
}

TEST(CodePage, Utf8Texts) {
    struct Row {
        std::string utf8;
        std::optional<std::string> ansi;
    };
    const Row rows[] = {
        {"m", "m"},
        {"C\xC2\xB0", "C\xB0"},             // degree sign
        {"\xC2\xB5m", "\xB5m"},             // micro sign
        {"\xE2\x82\xAC", "\x80"},           // euro sign, from the 0x80..0x9F table
        {"\xE2\x84\xA2", "\x99"},           // trade mark sign
        {"\xE2\x82\xB9", std::nullopt},     // rupee sign: not in the code page
        {"\xF0\x9F\x98\x80", std::nullopt}, // beyond the BMP
        {"\xB0", std::nullopt},             // a lone continuation byte
        {"\xC2", std::nullopt},             // cut short
        {"\xC0\xAF", std::nullopt},         // overlong '/'
        {"\xED\xA0\x80", std::nullopt},     // a surrogate half
    };
    for (const Row& row : rows)
        EXPECT_EQ(Utf8ToAnsi(row.utf8), row.ansi) << row.utf8;
}
