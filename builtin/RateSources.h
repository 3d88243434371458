#pragma once

// The two rate feeds as the program reads them, the update made of them and the age of every
// currency's rate. The window and quantix-cli only fetch the bytes and show what this says.

#include "builtin/RateUpdate.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quantix {

class TCategory;

// The world feed: rates of about 160 currencies in US dollars, once a day, without a key.
extern const char* const kWorldRatesUrl;
// Its terms ask for this attribution, with the link, wherever its rates are shown.
extern const char* const kWorldRatesSource;
extern const char* const kWorldRatesLink;

// What a feed may be: at most this many bytes, dated at most this many days ahead of today.
constexpr std::size_t kMaxFeedBytes = 1024 * 1024;
constexpr int kMaxDaysAhead = 10;
// A rate more than this many days older than the newest one is shown as older.
constexpr int kOlderAfterDays = 7;

struct TCivilDay {
    int Year = 0;
    int Month = 0;
    int Day = 0;
};
// A real date of the form yyyy-mm-dd, or nothing.
std::optional<TCivilDay> ReadIsoDate(std::string_view text);
// Days since 1970-01-01 (negative before).
long long DayNumber(const TCivilDay& day);
TCivilDay CivilDayOf(long long dayNumber);
std::string IsoDate(const TCivilDay& day);
// Today in UTC, yyyy-mm-dd.
std::string TodayIso();
// "31 Dec 2026" for "2026-12-31"; the text unchanged when it is no such date.
std::string ShortDate(const std::string& isoDate);

// Reads the bank's daily XML file: the date (`time` of the first dated Cube), the publisher's
// name (Windows-1252, at most 80 characters) and every currency/rate pair of that day. "" with
// `feed` filled, or the cause of the refusal. A rate that is a decimal out of range is set
// aside in OutOfRange; one that is no decimal refuses the file. No document type is read.
std::string ParseBankRates(std::string_view xml, TRateFeed& feed);

// Reads the world feed: one JSON object with "result": "success", "base_code": "USD",
// "time_last_update_unix" (the date, in UTC) and "rates": {CODE: number, ...}; other members
// may only be strings or numbers. "" with `feed` filled (Base "USD"), or the cause of the
// refusal. A rate that is no decimal within kMinRate..kMaxRate is set aside in OutOfRange,
// one by one; the feed as a whole passes CheckRateFeed.
std::string ParseWorldRates(std::string_view json, TRateFeed& feed);

// Why a feed's date cannot be taken on `today` (yyyy-mm-dd): more than kMaxDaysAhead ahead.
std::string CheckFeedDate(const TRateFeed& feed, const std::string& today);

// One source of an update: its feed when it was read and passed the checks, else why not.
struct TRateSourceResult {
    std::string Name; // as messages name the source
    std::optional<TRateFeed> Feed;
    std::string Failure;
};

struct TRatesUpdate {
    bool Changed = false;  // Text and Record are to be written
    bool Complete = false; // every source gave its rates
    std::string Text;      // the new "Currency.txt"
    std::string Record;    // the new record beside it
    TRateRewrite Rewrite;
    // Each failed source, as "NAME: cause".
    std::vector<std::string> Failures;
    // Currencies some feed gave no usable rate for, left as they were.
    std::vector<std::string> SetAside;
    // The date of the newest feed taken.
    std::string Date;
};

// The whole update: checks each source's date against `today`, rewrites `existing` (the rate
// file's bytes, the default file when there is none) with the sources that passed, bank
// first, and makes the record from `previousRecord`. Nothing changes when no source passed.
TRatesUpdate UpdateRates(const std::string& existing, const std::string& previousRecord,
                         std::vector<TRateSourceResult>& sources, const std::string& today);

// The age of each rate of a Currency category, read from the record.
struct TCurrencyAges {
    // Per unit: its rate's date and source, nothing when the record does not know the rate
    // it holds (a line of the user's own, a rate edited by hand).
    std::vector<std::optional<TRateStamp>> Units;
    // Per unit: older than kOlderAfterDays before the newest rate, or of no known date.
    std::vector<bool> Older;
    std::string Newest; // yyyy-mm-dd
    int Current = 0;
    int OlderCount = 0;
};
// Nothing when no update's rates are held: no record, or none of its updated rates is still
// what the category holds. The US dollar, the base, counts among the current rates.
std::optional<TCurrencyAges> CurrencyAges(const TCategory& currency, const std::string& recordText);

// "Rates of 31 Dec 2026 for 158 currencies; 9 older" and `olderHint` after it when some are
// older.
std::string RatesStatusText(const TCurrencyAges& ages, const std::string& olderHint);

// "Rate of 23 Dec 2026, European Central Bank" for one unit, or that its date is unknown.
std::string RateAgeText(const std::optional<TRateStamp>& stamp);

} // namespace quantix
