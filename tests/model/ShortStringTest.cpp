#include "model/ShortString.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace quantix {
namespace {

// Each size of the pieces a short text is copied in, either side of the 15 bytes held in
// place, and a text longer than a package's short form.
const std::string kTexts[] = {"",
                              "m",
                              "km",
                              "m/s",
                              "knot",
                              "lbf/in\xB2",
                              "furlongs",
                              std::string(14, 'a'),
                              std::string(15, 'b'),
                              std::string(16, 'c'),
                              "pounds/inch\xB2, lbf/in\xB2",
                              std::string(300, 'd')};

TEST(ShortStringTest, HoldsCopiesAndMovesTextsOfEveryLength) {
    for (const std::string& text : kTexts) {
        SCOPED_TRACE(text.size());
        ShortString s(text);
        EXPECT_EQ(s.size(), text.size());
        EXPECT_EQ(s, text);
        EXPECT_EQ(std::string(s.c_str()), text); // closed by a zero byte
        EXPECT_EQ(s.empty(), text.empty());

        ShortString copy(s);
        EXPECT_EQ(copy, text);
        EXPECT_NE(copy.data(), s.data());
        ShortString moved(std::move(copy));
        EXPECT_EQ(moved, text);
        EXPECT_TRUE(copy.empty()); // NOLINT(bugprone-use-after-move): moved-from is empty

        // Assigned over every other length, in both directions.
        for (const std::string& other : kTexts) {
            ShortString t(other);
            t = s;
            EXPECT_EQ(t, text);
            t = other;
            EXPECT_EQ(t, other);
            t = std::move(moved);
            EXPECT_EQ(t, text);
            moved = t;
        }
    }
}

TEST(ShortStringTest, TakesAPartOfItself) {
    for (const std::string& text : kTexts) {
        if (text.size() < 2) continue;
        ShortString s(text);
        s = s.view().substr(1);
        EXPECT_EQ(s, text.substr(1));
        s = s.view(); // the same bytes again
        EXPECT_EQ(s, text.substr(1));
    }
}

TEST(ShortStringTest, ReadsLikeAString) {
    const ShortString symbol("km"), name("kilometers");
    EXPECT_EQ(symbol + " (" + name + ')', "km (kilometers)");
    EXPECT_EQ(std::string("1 ") + symbol, "1 km");
    const std::string asString = symbol;
    EXPECT_EQ(asString, "km");
    std::string label;
    label += name;
    EXPECT_EQ(label, "kilometers");
    EXPECT_TRUE(name < symbol); // byte by byte, as std::string
    EXPECT_TRUE(symbol == std::string_view("km"));
    EXPECT_EQ(name.find("meter"), 4u);
    EXPECT_EQ(name.substr(0, 4), "kilo");
    EXPECT_EQ(symbol.front(), 'k');
    EXPECT_EQ(symbol.back(), 'm');
}

} // namespace
} // namespace quantix
