/*
 * Checks how names are shortened for display, once for UTF-8 and once for single-byte Windows
 * text. Both keep up to 80 characters, and cut longer names to 79 plus an ellipsis. They differ in
 * what counts as a character.
 */
#include "platform/QuotedName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quantix {
namespace {

std::string times(int n, const std::string& piece) {
    std::string text;
    for (int i = 0; i < n; ++i) text += piece;
    return text;
}

TEST(QuotedName, LongNamesAreCutToEightyCharactersWithAnEllipsis) {
    const std::string ellipsis = "\xE2\x80\xA6";
    const std::string e = "\xC3\xA9";          // two bytes
    const std::string euro = "\xE2\x82\xAC";   // three bytes
    const std::string clef = "\xF0\x9D\x84\x9E"; // four bytes
    struct Case {
        const char* name;
        std::string text;
        std::string quoted;
    };
    // The mixed row has 40 + 50 = 90 characters, so 79 remain: all 40 euros and 39 clefs. In the
    // last row the unfinished E2 82 counts as one character, which makes 79 + 1 = 80 and leaves
    // the name whole.
    const std::vector<Case> cases = {
        {"empty", "", ""},
        {"short", "USD", "USD"},
        {"80 letters stay whole", times(80, "A"), times(80, "A")},
        {"81 letters", times(81, "A"), times(79, "A") + ellipsis},
        {"300 letters", times(300, "A"), times(79, "A") + ellipsis},
        {"80 two-byte characters stay whole", times(80, e), times(80, e)},
        {"two-byte characters are not cut in two", times(81, e), times(79, e) + ellipsis},
        {"mixed widths", times(40, euro) + times(50, clef),
         times(40, euro) + times(39, clef) + ellipsis},
        {"stray bytes count one each", times(100, "\xFF"), times(79, "\xFF") + ellipsis},
        {"a lead byte cut off at the end", times(79, "A") + "\xE2\x82",
         times(79, "A") + "\xE2\x82"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QuotedNameUtf8(c.text), c.quoted);
    }
}

TEST(QuotedName, WindowsTextCountsBytes) {
    EXPECT_EQ(QuotedNameAnsi("Gr\xF6\xDF" "e"), "Gr\xF6\xDF" "e");
    EXPECT_EQ(QuotedNameAnsi(times(80, "\xE9")), times(80, "\xE9"));
    // Here the ellipsis is the single byte 0x85 of the Windows code page.
    EXPECT_EQ(QuotedNameAnsi(times(300, "\xE9")), times(79, "\xE9") + "\x85");
}

} // namespace
} // namespace quantix
