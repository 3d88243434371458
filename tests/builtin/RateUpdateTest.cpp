/*
 * Checks the update of the "Currency.txt" text from a feed of rates, from reading a single rate's
 * text to dating the installed units. Feeds made by hand go through RewriteCurrencyText, and the
 * result is compared as text or installed through ReadCurrencyUnits and compared as units. A feed
 * counts units per euro while the file counts dollars per unit, so an expected factor is the
 * feed's dollar rate divided by the unit's own rate. The record made from a feed and its rewrite
 * is then held against an installed category, which InstalledRatesStamp dates only if the two
 * still agree.
 */
#include "builtin/RateUpdate.h"

#include "builtin/CurrencyFile.h"
#include "model/Category.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace quantix {
namespace {

using test::TempFolder;

TRateFeed feedOf(std::vector<std::pair<std::string, Extended>> rates,
                 std::string date = "2026-12-23") {
    return {std::move(date), "European Central Bank", std::move(rates), {}};
}

// Takes the feed by value, so the caller's feed stays as it was. The codes are set aside without a
// rate, which is a different case from a rate whose value is too large or too small.
TRateFeed outOfRange(TRateFeed feed, std::vector<std::string> codes) {
    feed.OutOfRange = std::move(codes);
    return feed;
}

std::string crlf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& l : lines) text += l + "\r\n";
    return text;
}

// Splits at CR LF and leaves the line ends out. For "a\r\nb\r\n" the start moves from 0 to 3 to 6,
// the size of the text, so the check below holds. Text after the last CR LF is not returned and
// fails that check, so texts with bare line feeds have to be compared whole instead.
std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    EXPECT_EQ(start, text.size()) << "every line ends in CR LF";
    return lines;
}

// The units the program would install from `text`, read through the word reader.
std::unique_ptr<TCategory> install(const std::string& text) {
    // The folder lives only for this call, so whatever a test looks at later must already be held
    // by the category.
    TempFolder folder;
    folder.write("Currency.txt", text);
    auto currency = std::make_unique<TCategory>();
    currency->Name = "Currency";
    ReadCurrencyUnits(*currency, folder.dir());
    return currency;
}

int significantDigits(const std::string& rate) {
    std::string digits;
    for (char c : rate)
        if (c >= '0' && c <= '9') digits += c;
    // Leading zeros only give the position of the point: "0.00006171533" leaves "6171533", seven
    // digits. Zeros at the end do count, so "12345680" has eight. A text of zeros alone finds no
    // other digit and is erased whole, giving 0.
    digits.erase(0, digits.find_first_not_of('0'));
    return static_cast<int>(digits.size());
}

// Tests refer to these lines by position: index 1 is the date comment and index 8 the yen. A line
// added above either one shifts them.
const std::vector<std::string> kFixture = {
    "// Rates for my trip",
    "// Accurate as of April 16, 1998 EST",
    "",
    "USD American Dollars                      1.0000",
    "AFA Afghanistan Afghani                   0.0002105263",
    "GBP British Pounds                        1.6832",
    "DEM German Marks                          0.5544",
    "XEU European Currency Units               1.0816",
    "JPY Japanese Yen                          0.007541  more words",
    "TOK My Tokens 2.5",
    "// tokens are from the fair",
    "ZWD Zimbabwean Dollars                    0.09",
};

// With 1.25 dollars to the euro, the pound becomes 1.25 / 0.8 = 1.5625 and the yen 1.25 / 160 =
// 0.0078125, both exact within seven digits. The franc, 1.25 / 0.9, has to be rounded.
const TRateFeed kFeed =
    feedOf({{"USD", 1.25L}, {"JPY", 160.0L}, {"GBP", 0.8L}, {"CHF", 0.9L}});

TEST(RateUpdate, RewriteReadsBackAsTheExpectedUnits) {
    const TRateRewrite result = RewriteCurrencyText(crlf(kFixture), kFeed);
    const std::unique_ptr<TCategory> currency = install(result.Text);

    struct Row {
        const char* symbol;
        const char* name;
        Extended factor;
    };
    // The order matters, since units are compared by position. "Euros" goes before "German Marks"
    // and "Swiss Francs" before "Zimbabwean Dollars", the first names that sort after them; the
    // lines already there are not sorted anew.
    const std::vector<Row> expected = {
        {"USD", "American Dollars", 1.0L},
        {"AFA", "Afghanistan Afghani", 0.0002105263L}, // the feed lacks it: kept
        {"GBP", "British Pounds", 1.25L / 0.8L},
        {"EUR", "Euros", 1.25L},                        // added before the first later name
        {"DEM", "German Marks", 1.25L / 1.95583L},      // fixed conversion rate
        {"XEU", "European Currency Units", 1.25L},      // the euro's rate
        {"JPY", "Japanese Yen", 1.25L / 160.0L},
        {"TOK", "My Tokens", 2.5L},                     // the user's own line
        {"CHF", "Swiss Francs", 1.25L / 0.9L},          // the feed's currency the file lacks
        {"ZWD", "Zimbabwean Dollars", 0.09L},
    };
    // Must end the test when it fails, because the loop asks for a unit at every expected
    // position.
    ASSERT_EQ(currency->UnitCount(), static_cast<int>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const TUnit& unit = currency->UnitAt(static_cast<int>(i));
        SCOPED_TRACE(expected[i].symbol);
        EXPECT_EQ(unit.Symbol, expected[i].symbol);
        EXPECT_EQ(unit.Name, expected[i].name);
        // The file holds rates rounded to seven significant digits, which moves a value by at most
        // 5e-7 of itself: 1.25 / 0.9 is written 1.388889, about 8e-8 off. Comparing the quotient
        // with 1 holds tiny factors to the same measure as large ones.
        EXPECT_LT(std::fabs(unit.Factor / expected[i].factor - 1), 5e-7L) << unit.Factor;
    }
}

// Compares the whole text, so spacing, comments and the words after a rate count too. The dollar's
// "1.0000" is not shortened to "1". The "3 others" are the yen, the pound and the Swiss franc; the
// dollar is not counted among them.
TEST(RateUpdate, RewriteKeepsTheUsersLinesAndSaysWhichDateIsWhich) {
    const std::vector<std::string> lines = linesOf(RewriteCurrencyText(crlf(kFixture), kFeed).Text);
    const std::vector<std::string> expected = {
        "// Rates for my trip",
        "// Accurate as of December 23, 2026 for the euro, its former currencies and 3 others "
        "(European Central Bank reference rates); April 16, 1998 EST for the rest",
        "",
        "USD American Dollars                      1.0000",
        "AFA Afghanistan Afghani                   0.0002105263",
        "GBP British Pounds                        1.5625",
        "EUR Euros                                 1.25",
        "DEM German Marks                          0.6391149",
        "XEU European Currency Units               1.25",
        "JPY Japanese Yen                          0.0078125  more words",
        "TOK My Tokens 2.5",
        "// tokens are from the fair",
        "CHF Swiss Francs                          1.388889",
        "ZWD Zimbabwean Dollars                    0.09",
    };
    EXPECT_EQ(lines, expected);
}

TEST(RateUpdate, RewriteOfEdgeShapes) {
    struct Case {
        const char* name;
        std::string before;
        std::string after;
    };
    const TRateFeed feed = feedOf({{"USD", 2.0L}, {"GBP", 0.5L}});
    const std::string comment = "// Accurate as of December 23, 2026 for the euro, its former "
                                "currencies and 1 other (European Central Bank reference rates); ";
    // An added line starts its rate after 42 characters, as the fixture's lines do: 9 of "EUR
    // Euros" and 33 blanks, or 18 of "GBP British Pounds" and 24.
    const std::string euro = "EUR Euros" + std::string(33, ' ') + "2";
    const std::string pound = "GBP British Pounds" + std::string(24, ' ') + "4";
    // Added lines take the line end the text already uses, and CR LF when the text is empty. In
    // the first case the 9 belongs to the entry begun by "ABC Foo", so the pound counts as absent
    // and is added. In the third the euro sorts last, so the pound's line must first get the line
    // end it lacked.
    const std::vector<Case> cases = {
        {"a name without a number runs on: the next line is no currency of its own",
         "// Accurate as of 1998\nABC Foo\nGBP British Pounds 9\n",
         comment + "1998 for the rest\n" + pound + "\n" + euro + "\nABC Foo\nGBP British Pounds 9\n"},
        {"line feeds only, the last line without its end, no date comment",
         "GBP Pounds\t3\nXYZ Mine 7",
         comment + "an earlier date for the rest\n" + euro + "\nGBP Pounds\t4\nXYZ Mine 7"},
        {"the last line without its end, a currency added after it", "ABC Aaa 1\nGBP Bbb 3",
         comment + "an earlier date for the rest\nABC Aaa 1\nGBP Bbb 4\n" + euro + "\n"},
        {"lower-case symbols are other units", "gbp pounds 3\r\n",
         comment + "an earlier date for the rest\r\n" + pound + "\r\n" + euro +
             "\r\ngbp pounds 3\r\n"},
        {"an empty file", "",
         comment + "an earlier date for the rest\r\n" + pound + "\r\n" + euro + "\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RewriteCurrencyText(c.before, feed).Text, c.after);
    }
}

TEST(RateUpdate, DefaultFileUpdatedTwiceKeepsTheOldDateForTheRest) {
    const TRateRewrite first = RewriteCurrencyText(DefaultCurrencyText(), kFeed);
    // The same feed again changes nothing.
    EXPECT_EQ(RewriteCurrencyText(first.Text, kFeed).Text, first.Text);

    // This feed leaves out the pound and the Swiss franc, so only the yen is counted as "1 other".
    // The 1998 date has to be taken out of the comment the first update wrote, without nesting one
    // comment in the other.
    const TRateRewrite second =
        RewriteCurrencyText(first.Text, feedOf({{"USD", 1.5L}, {"JPY", 150.0L}}, "2027-01-04"));
    const std::vector<std::string> lines = linesOf(second.Text);
    EXPECT_EQ(lines[4], "// Accurate as of January 4, 2027 for the euro, its former currencies "
                        "and 1 other (European Central Bank reference rates); April 16, 1998 "
                        "EST for the rest");
    const std::unique_ptr<TCategory> currency = install(second.Text);
    EXPECT_EQ(currency->UnitCount(), 167 + 1); // EUR added, nothing lost
    for (const auto& unit : currency->UnitItems) {
        // Zero means that the unit is not compared. The French franc is in neither feed, yet it
        // must follow the new dollar rate through its fixed conversion: 1.5 / 6.55957, about
        // 0.228673.
        Extended expected = 0;
        if (unit->Symbol == "JPY") expected = 1.5L / 150;
        if (unit->Symbol == "FRF") expected = 1.5L / 6.55957L;
        if (unit->Symbol == "CHF") expected = 1.25L / 0.9L; // the second feed lacks it
        if (expected != 0) {
            EXPECT_LT(std::fabs(unit->Factor / expected - 1), 5e-7L) << unit->Symbol;
        }
    }
    // Updated pairs each symbol with the rate as text, so the digits written can be counted
    // without reading the file again.
    for (const auto& [symbol, rate] : second.Updated) {
        SCOPED_TRACE(symbol);
        EXPECT_LE(significantDigits(rate), 7);
    }
}

TEST(RateUpdate, FormatRate) {
    // Seven significant digits, without an exponent and without needless zeros at the end. Larger
    // whole numbers are filled up with zeros, so 12345678 becomes 12345680. Rounding may carry
    // through every digit: 0.99999996 becomes "1", while 0.99999994 stays below it.
    const std::vector<std::pair<Extended, std::string>> cases = {
        {1.0844L, "1.0844"},
        {1.25L / 0.8L, "1.5625"},
        {1.0844L / 17571.0L, "0.00006171533"},
        {1234567.89L, "1234568"},
        {12345678.0L, "12345680"},
        {0.99999994L, "0.9999999"},
        {0.99999996L, "1"},
        {2.5e-12L, "0.0000000000025"},
        {100.0L, "100"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(FormatRate(value), text) << text;
}

TEST(RateUpdate, CheckRateFeed) {
    // An empty message means that the feed can be used. A code set aside as out of range does no
    // harm unless it is the dollar's, whereas an out-of-range value among the rates fails the
    // feed. Set-aside codes still count as part of the answer: with only JPY there, the complaint
    // is the missing dollar, not "no rates", and form, duplicates and the euro are checked for
    // them too.
    const std::vector<std::pair<TRateFeed, std::string>> cases = {
        {feedOf({{"USD", 1.1L}}), ""},
        {feedOf({{"USD", 1.1L}}, ""), "The answer holds no date of the rates."},
        {feedOf({{"USD", 1.1L}}, "2026-02-30"),
         "The date of the rates, \"2026-02-30\", is not a date of the form yyyy-mm-dd."},
        {feedOf({}), "The answer holds no rates."},
        {feedOf({{"USD", 1.1L}, {"Jpy", 2}}),
         "\"Jpy\" is not a currency code of three capital letters."},
        {feedOf({{"USD", 1.1L}, {"JPY", -2}}), "The rate of JPY is not a positive number."},
        {feedOf({{"USD", 1.1L}, {"JPY", 0}}), "The rate of JPY is not a positive number."},
        {feedOf({{"USD", 1.1L}, {"JPY", 2}, {"JPY", 2}}), "The answer lists JPY twice."},
        {feedOf({{"USD", 1.1L}, {"EUR", 1}}),
         "The answer gives a rate for the euro, which must be its base."},
        {feedOf({{"JPY", 2}}),
         "The answer has no rate for the US dollar, in which \"Currency.txt\" counts."},
        // Rates out of range, given as values or set aside by ReadRate.
        {feedOf({{"USD", 1.1L}, {"JPY", 1e10L}}), "The rate of JPY is out of range."},
        {feedOf({{"USD", 1.1L}, {"JPY", 1e-7L}}), "The rate of JPY is out of range."},
        {feedOf({{"USD", 1e4000L}}), "The rate of USD is out of range."},
        {outOfRange(feedOf({{"USD", 1.1L}}), {"JPY", "GBP"}), ""},
        {outOfRange(feedOf({}), {"JPY"}),
         "The answer has no rate for the US dollar, in which \"Currency.txt\" counts."},
        {outOfRange(feedOf({{"JPY", 2}}), {"USD"}),
         "The rate of the US dollar, in which \"Currency.txt\" counts, is out of range "
         "(0.000001 to 1000000000 dollars per euro)."},
        {outOfRange(feedOf({{"USD", 1.1L}, {"JPY", 2}}), {"JPY"}), "The answer lists JPY twice."},
        {outOfRange(feedOf({{"USD", 1.1L}}), {"EUR"}),
         "The answer gives a rate for the euro, which must be its base."},
        {outOfRange(feedOf({{"USD", 1.1L}}), {"yen"}),
         "\"yen\" is not a currency code of three capital letters."},
        // A text of the feed is quoted cut to 80 characters.
        {feedOf({{"USD", 1.1L}, {std::string(300, 'A'), 2}}),
         "\"" + std::string(79, 'A') + "\xE2\x80\xA6\" is not a currency code of three capital "
         "letters."},
        {feedOf({{"USD", 1.1L}}, std::string(100, '9')),
         "The date of the rates, \"" + std::string(79, '9') +
             "\xE2\x80\xA6\", is not a date of the form yyyy-mm-dd."},
    };
    for (const auto& [feed, message] : cases) EXPECT_EQ(CheckRateFeed(feed), message);
}

TEST(RateUpdate, ARateIsADecimalFromAMillionthToABillionPerEuro) {
    // Ten to the power 3999, written out in full: a plain decimal by its form, far too large by
    // its value.
    const std::string digits4000 = "1" + std::string(3999, '0');
    struct Case {
        std::string text;
        RateReading reading;
        Extended rate; // when in range
    };
    // Both limits belong to the range. The form is judged apart from the size: "0" is a decimal
    // that is too small, but "-0" is none, because no sign is accepted before the number. An
    // exponent may have one, and a point needs digits on both sides.
    const std::vector<Case> cases = {
        {"1.0844", RateReading::InRange, 1.0844L},
        {"17371.05", RateReading::InRange, 17371.05L},
        {"1e-6", RateReading::InRange, 1e-6L},
        {"0.000001", RateReading::InRange, 1e-6L},
        {"1e9", RateReading::InRange, 1e9L},
        {"1000000000.0", RateReading::InRange, 1e9L},
        {"1E+2", RateReading::InRange, 100.0L},
        {"1e-7", RateReading::OutOfRange, 0},
        {"0.00000099", RateReading::OutOfRange, 0},
        {"1.5e9", RateReading::OutOfRange, 0},
        {"1000000001", RateReading::OutOfRange, 0},
        {"0", RateReading::OutOfRange, 0},
        {"0.0", RateReading::OutOfRange, 0},
        {"1e4000", RateReading::OutOfRange, 0},
        {"1e-4000", RateReading::OutOfRange, 0},
        {"1e99999", RateReading::OutOfRange, 0},  // beyond Extended
        {"1e-99999", RateReading::OutOfRange, 0}, // below its smallest value
        {digits4000, RateReading::OutOfRange, 0},
        {"0." + std::string(3999, '0') + "1", RateReading::OutOfRange, 0},
        {"inf", RateReading::NotADecimal, 0},
        {"nan", RateReading::NotADecimal, 0},
        {"-1.5", RateReading::NotADecimal, 0},
        {"+1.5", RateReading::NotADecimal, 0},
        {"-0", RateReading::NotADecimal, 0},
        {"1,5", RateReading::NotADecimal, 0},
        {".5", RateReading::NotADecimal, 0},
        {"5.", RateReading::NotADecimal, 0},
        {"1e", RateReading::NotADecimal, 0},
        {"0x10", RateReading::NotADecimal, 0},
        {"", RateReading::NotADecimal, 0},
        {" 1", RateReading::NotADecimal, 0},
    };
    for (const Case& c : cases) {
        // Some of the texts are about 4000 characters long, too much for a failure message.
        SCOPED_TRACE(c.text.substr(0, 40));
        // No accepted rate is negative, so -1 still standing afterwards shows that ReadRate left
        // the variable alone.
        Extended rate = -1;
        EXPECT_EQ(ReadRate(c.text, rate), c.reading);
        // Compared without a tolerance: the rate read must be the very Extended value of the
        // literal.
        EXPECT_EQ(rate, c.reading == RateReading::InRange ? c.rate : -1) << "set only in range";
    }
}

TEST(RateUpdate, CurrenciesOutOfRangeKeepTheirLinesAndAreNotRecorded) {
    // The yen is in the file, XYZ is not.
    TRateFeed feed = feedOf({{"USD", 1.25L}, {"GBP", 0.8L}, {"CHF", 0.9L}});
    // One code the file has and one it lacks: the first must not lose its old rate, and the second
    // must not be added without one.
    feed.OutOfRange = {"JPY", "XYZ"};
    ASSERT_EQ(CheckRateFeed(feed), "");
    const TRateRewrite result = RewriteCurrencyText(crlf(kFixture), feed);
    const std::vector<std::string> lines = linesOf(result.Text);
    EXPECT_NE(std::find(lines.begin(), lines.end(), kFixture[8]), lines.end())
        << "the yen's line as it was";
    EXPECT_EQ(result.Text.find("XYZ"), std::string::npos);
    // The pound and the Swiss franc. The yen must not be counted, or the comment would give its
    // old rate the new date.
    EXPECT_NE(lines[1].find(" and 2 others ("), std::string::npos) << lines[1];
    for (const auto& [symbol, rate] : result.Updated) {
        EXPECT_NE(symbol, "JPY");
        EXPECT_NE(symbol, "XYZ");
    }
    EXPECT_EQ(RateRecordText(feed, result).find("JPY"), std::string::npos);
}

TEST(RateUpdate, StampOnlyWhileTheCategoryHoldsTheRecordedRates) {
    const TRateRewrite rewrite = RewriteCurrencyText(DefaultCurrencyText(), kFeed);
    const std::string record = RateRecordText(kFeed, rewrite);

    struct Case {
        const char* name;
        std::function<void(TCategory&)> change;
        std::string record;
        bool dated;
    };
    // Gives -1 for a missing symbol, so the cases below must name units that the installed text
    // holds.
    auto indexOf = [](TCategory& c, const std::string& symbol) {
        for (int i = 0; i < c.UnitCount(); ++i)
            if (c.UnitAt(i).Symbol == symbol) return i;
        return -1;
    };
    // What the user may do without losing the date: choose another default unit, add a unit,
    // delete a recorded one. A recorded rate that is off by one percent loses it, and so does
    // deleting the euro, although deleting the pound does not. An empty or broken record gives no
    // date rather than an error.
    const std::vector<Case> cases = {
        {"as installed", [](TCategory&) {}, record, true},
        {"another default unit", [&](TCategory& c) { c.SetDefaultUnit(indexOf(c, "JPY")); },
         record, true},
        {"a unit of the user's own added", [](TCategory& c) { c.AddUnit("TOK", "Tokens", 3); },
         record, true},
        {"a recorded unit deleted", [&](TCategory& c) { c.DeleteUnit(indexOf(c, "GBP")); }, record,
         true},
        {"a recorded rate changed", [&](TCategory& c) { c.UnitAt(indexOf(c, "GBP")).Factor *= 1.01L; },
         record, false},
        {"no euro", [&](TCategory& c) { c.DeleteUnit(indexOf(c, "EUR")); }, record, false},
        {"no record", [](TCategory&) {}, "", false},
        {"a damaged record", [](TCategory&) {}, record.substr(0, record.size() / 2) + "x y z\r\n",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Installed anew for each case, because the change alters the category and must not reach
        // the next one.
        std::unique_ptr<TCategory> currency = install(rewrite.Text);
        c.change(*currency);
        const std::optional<TRateStamp> stamp = InstalledRatesStamp(*currency, c.record);
        ASSERT_EQ(stamp.has_value(), c.dated);
        if (stamp) {
            EXPECT_EQ(stamp->Date, "2026-12-23");
            EXPECT_EQ(stamp->Source, "European Central Bank");
        }
    }
    // The default file installed as it is carries 1998's rates, which no record names.
    EXPECT_FALSE(InstalledRatesStamp(*install(DefaultCurrencyText()), record));
}

} // namespace
} // namespace quantix
