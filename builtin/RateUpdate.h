#pragma once

#include "platform/Extended.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quantix {

class TCategory;

// One day of euro reference rates: how many units of each currency one euro buys. Date and
// codes are the feed's text (UTF-8); the source is Windows-1252, as the rate file's comment.
struct TRateFeed {
    std::string Date;   // yyyy-mm-dd
    std::string Source; // who publishes the rates, for the file's date comment
    std::vector<std::pair<std::string, Extended>> Rates; // in the feed's order
    // The currencies whose rate ReadRate found out of range, in the feed's order: the update
    // leaves them as they are, and says so.
    std::vector<std::string> OutOfRange;
};

// The rates taken, in units of a currency per euro. Anything outside is a fault of the feed,
// not a rate: it would turn every amount into an overflow or nothing, and fill the rate file
// with numbers of thousands of digits.
constexpr Extended kMinRate = 1e-6L;
constexpr Extended kMaxRate = 1e9L;

enum class RateReading { InRange, OutOfRange, NotADecimal };
// Reads a rate as the feed writes it: digits, an optional fraction after '.', an optional
// exponent; no sign. InRange, with `rate` set, for a value within kMinRate..kMaxRate;
// OutOfRange for any other such decimal (0, 1e-7, 1.5e9, 1e4000, as many digits as it
// likes); NotADecimal for everything else ("-1.5", "inf", "nan", "", "1,5").
RateReading ReadRate(std::string_view text, Extended& rate);

// Why the feed cannot be used, or "" when it can: the date must be a real yyyy-mm-dd date,
// every code three capital letters and listed once (out of range or not), every rate within
// kMinRate..kMaxRate, the US dollar's rate present and in range (the file counts in it) and
// the euro absent (it is the base). Texts of the feed are quoted cut to kMaxQuotedName.
std::string CheckRateFeed(const TRateFeed& feed);

// The US dollars one unit is worth as the file writes it: at most seven significant digits,
// plain decimal form with '.', no exponent, no trailing zeros.
std::string FormatRate(Extended usdPerUnit);

// "December 23, 2026" for "2026-12-23"; the text unchanged when it is no such date.
std::string LongDate(const std::string& isoDate);

struct TRateRewrite {
    std::string Text; // the new "Currency.txt"
    // Every symbol that got a rate of the feed's date, with the rate text written.
    std::vector<std::pair<std::string, std::string>> Updated;
};

// Rewrites the rate file `existing` (its bytes; the default content when there is none) with
// a feed that passed CheckRateFeed. Lines are found as the word reader reads them: currencies
// of the feed get the feed's rate in USD, EUR and XEU the euro's, the euro's former currencies
// the euro's through their fixed conversion rates; the feed's currencies the file lacks (and
// EUR) are added at their place by name. Every other byte stays: the user's lines, comments,
// padding, words after a rate and line ends. The "// Accurate as of" comment is rewritten (or
// added) to say which rates are of which date.
TRateRewrite RewriteCurrencyText(const std::string& existing, const TRateFeed& feed);

// The program's own record of the last update, kept beside "Currency.txt"; programDir ends
// with '/'.
std::string RateRecordPath(const std::string& programDir);
std::string RateRecordText(const TRateFeed& feed, const TRateRewrite& rewrite);

struct TRateStamp {
    std::string Date; // yyyy-mm-dd
    std::string Source;
};

// The date of the recorded rates when `currency` still holds them (every recorded symbol it
// has carries the recorded rate to seven digits, and the euro is among them); nothing when it
// cannot tell: no record, a package made elsewhere, rates installed from a file edited by hand.
std::optional<TRateStamp> InstalledRatesStamp(const TCategory& currency,
                                              const std::string& recordText);

} // namespace quantix
