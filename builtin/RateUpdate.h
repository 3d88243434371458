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
    // The currency the rates count in: "EUR" for the bank's feed (units per euro), "USD" for
    // the world feed (units per dollar).
    std::string Base = "EUR";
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

// A feed lists at most this many currencies; more is no feed of rates.
constexpr std::size_t kMaxFeedCurrencies = 400;

// Why the feed cannot be used, or "" when it can: the date must be a real yyyy-mm-dd date,
// every code three capital letters and listed once (out of range or not), every rate within
// kMinRate..kMaxRate, at most kMaxFeedCurrencies of them. A feed in euros needs the US
// dollar's rate in range (the file counts in it) and no euro (its base); a feed in dollars
// gives the dollar 1 or leaves it out. Texts of the feed are quoted cut to kMaxQuotedName.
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
    // For each of Updated, the index of the feed it came from.
    std::vector<std::size_t> UpdatedFrom;
    // Old codes whose line was marked "(replaced by NEW)" by this rewrite: old, new.
    std::vector<std::pair<std::string, std::string>> Replaced;
};

// Rewrites the rate file `existing` (its bytes; the default content when there is none) with
// a feed that passed CheckRateFeed. Lines are found as the word reader reads them: currencies
// of the feed get the feed's rate in USD, EUR and XEU the euro's, the euro's former currencies
// the euro's through their fixed conversion rates; the feed's currencies the file lacks (and
// EUR) are added at their place by name. Every other byte stays: the user's lines, comments,
// padding, words after a rate and line ends. The "// Accurate as of" comment is rewritten (or
// added) to say which rates are of which date.
TRateRewrite RewriteCurrencyText(const std::string& existing, const TRateFeed& feed);

// The same with several feeds, the first one's rate winning for a currency two of them give:
// the bank's feed first, then the world feed for the currencies it does not cover. A line of a
// code that was replaced since (kReplacedCodes) is kept and marked "(replaced by NEW)" once the
// new code has a rate; it never gets the new code's rate. The comment names every feed.
TRateRewrite RewriteCurrencyText(const std::string& existing,
                                 const std::vector<const TRateFeed*>& feeds);

// Currency codes replaced since the rate file was written, old and new.
struct TReplacedCode {
    const char* OldCode;
    const char* NewCode;
};
extern const std::vector<TReplacedCode> kReplacedCodes;

// The program's own record of the last update, kept beside "Currency.txt"; programDir ends
// with '/'.
std::string RateRecordPath(const std::string& programDir);
std::string RateRecordText(const TRateFeed& feed, const TRateRewrite& rewrite);
// The record after an update by `feeds`: one line per currency of the rewritten file, with its
// rate, date and source: the updated ones of their feed, the others as `previousRecord` said
// while their rate is unchanged, or of 1998 while they hold the default file's rate.
std::string RateRecordText(const std::vector<const TRateFeed*>& feeds, const TRateRewrite& rewrite,
                           const std::string& previousRecord);

struct TRateStamp {
    std::string Date; // yyyy-mm-dd
    std::string Source;
};

// The date and source of the default file's rates.
extern const char* const kDefaultRatesDate;
extern const char* const kDefaultRatesSource;

// The date of the recorded rates when `currency` still holds them (every recorded symbol it
// has carries the recorded rate to seven digits, and the euro is among them); nothing when it
// cannot tell: no record, a package made elsewhere, rates installed from a file edited by hand.
std::optional<TRateStamp> InstalledRatesStamp(const TCategory& currency,
                                              const std::string& recordText);

// Every row of the record, both forms: symbol and stamp, and in `rates` the rate text of each.
// Empty for no record or a damaged one.
std::vector<std::pair<std::string, TRateStamp>> RecordedStamps(const std::string& recordText,
                                                               std::vector<std::string>& rates);

} // namespace quantix
