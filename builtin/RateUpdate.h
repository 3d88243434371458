#pragma once

#include "platform/Extended.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace quantix {

class TCategory;

// One day of euro reference rates: how many units of each currency one euro buys.
struct TRateFeed {
    std::string Date;   // yyyy-mm-dd
    std::string Source; // who publishes the rates, for the file's date comment
    std::vector<std::pair<std::string, Extended>> Rates; // in the feed's order
};

// Why the feed cannot be used, or "" when it can: the date must be a real yyyy-mm-dd date,
// every code three capital letters and listed once, every rate a positive number, the US
// dollar present (the file counts in it) and the euro absent (it is the base).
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
