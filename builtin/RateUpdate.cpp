/*
 * Puts the rates of one or more feeds into the text of the currency file, which counts in US
 * dollars per unit, and writes a record telling where each rate came from. A feed is checked
 * first; the rewrite then splits the text into lines, finds the currencies in it, replaces or adds
 * rates and reports what it updated. The record text is made from that report and the rewritten
 * text, so it has to come after the rewrite and be given the same list of feeds in the same order.
 * When the record is read back, a rate counts as still held only if its text equals what
 * FormatRate makes of the present value, so the file, the record and the comparisons must all go
 * through that one function.
 */
#include "builtin/RateUpdate.h"

#include "builtin/CurrencyFile.h"
#include "builtin/WordRead.h"
#include "entry/NumberText.h"
#include "model/Category.h"
#include "platform/QuotedName.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string_view>
#include <unordered_map>

namespace quantix {

namespace {

// Units of the former currency that one euro replaced for good.
struct FixedRate {
    const char* symbol;
    // Units per euro, so the dollar value of one unit is dollars per euro divided by this. At 1.1
    // dollars per euro the DEM comes to 1.1 / 1.95583, written 0.5624211.
    Extended perEuro;
};
// These symbols get their rate from the euro's, and are rewritten only where the file already has
// them; a missing one is not added.
const FixedRate kFixedRates[] = {
    {"DEM", 1.95583L},  {"FRF", 6.55957L},  {"ITL", 1936.27L},  {"ESP", 166.386L},
    {"NLG", 2.20371L},  {"BEF", 40.3399L},  {"LUF", 40.3399L},  {"ATS", 13.7603L},
    {"PTE", 200.482L},  {"FIM", 5.94573L},  {"IEP", 0.787564L}, {"GRD", 340.750L},
    {"SIT", 239.640L},  {"CYP", 0.585274L}, {"MTL", 0.429300L}, {"SKK", 30.1260L},
    {"EEK", 15.6466L},  {"LVL", 0.702804L}, {"LTL", 3.45280L},  {"HRK", 7.53450L},
};

// Names for currencies the file may lack, plural as the file writes them.
struct CurrencyName {
    const char* symbol;
    // No word of a name may read as a number: findEntries takes the first number word after the
    // symbol as the rate. The name also decides where a new line is inserted.
    const char* name;
};
// Searched from the top by nameOf, so the order of the rows has no effect on the file.
const CurrencyName kNames[] = {
    {"AUD", "Australian Dollars"},   {"BGN", "Bulgarian Leva"},
    {"BRL", "Brazilian Reais"},      {"CAD", "Canadian Dollars"},
    {"CHF", "Swiss Francs"},         {"CNY", "Chinese Yuan Renminbi"},
    {"CYP", "Cyprus Pounds"},        {"CZK", "Czech Korunas"},
    {"DKK", "Danish Kroner"},        {"EEK", "Estonian Kroons"},
    {"EUR", "Euros"},                {"GBP", "British Pounds"},
    {"HKD", "Hong Kong Dollars"},    {"HRK", "Croatian Kunas"},
    {"HUF", "Hungarian Forints"},    {"IDR", "Indonesian Rupiahs"},
    {"ILS", "Israeli New Shekels"},  {"INR", "Indian Rupees"},
    {"ISK", "Icelandic Kronur"},     {"JPY", "Japanese Yen"},
    {"KRW", "South Korean Won"},     {"LTL", "Lithuanian Litai"},
    {"LVL", "Latvian Lati"},         {"MTL", "Maltese Liri"},
    {"MXN", "Mexican Pesos"},        {"MYR", "Malaysian Ringgits"},
    {"NOK", "Norwegian Kroner"},     {"NZD", "New Zealand Dollars"},
    {"PHP", "Philippine Pesos"},     {"PLN", "Polish Zlotys"},
    {"ROL", "Romanian Lei (old)"},   {"RON", "Romanian Lei"},
    {"RUB", "Russian Rubles"},       {"SEK", "Swedish Kronor"},
    {"SGD", "Singapore Dollars"},    {"SIT", "Slovenian Tolars"},
    {"SKK", "Slovak Korunas"},       {"THB", "Thai Baht"},
    {"TRL", "Turkish Lira (old)"},   {"TRY", "Turkish Liras"},
    {"USD", "American Dollars"},     {"ZAR", "South African Rand"},
    // Currencies of the world feed the 1998 file lacks, or has under an old code.
    {"AFN", "Afghan Afghanis"},      {"AMD", "Armenian Drams"},
    {"AOA", "Angolan Kwanzas"},      {"ARS", "Argentine Pesos"},
    {"AZN", "Azerbaijani Manats"},   {"BAM", "Bosnia-Herzegovina Convertible Marks"},
    {"BYN", "Belarusian Rubles"},    {"CDF", "Congolese Francs"},
    {"ERN", "Eritrean Nakfas"},      {"FOK", "Faroese Kronur"},
    {"GEL", "Georgian Lari"},        {"GGP", "Guernsey Pounds"},
    {"GHS", "Ghanaian Cedis"},       {"IMP", "Manx Pounds"},
    {"JEP", "Jersey Pounds"},        {"KGS", "Kyrgyzstani Soms"},
    {"KID", "Kiribati Dollars"},     {"MDL", "Moldovan Lei"},
    {"MGA", "Malagasy Ariary"},      {"MKD", "Macedonian Denars"},
    {"MRU", "Mauritanian Ouguiyas"}, {"MZN", "Mozambican Meticais"},
    {"RSD", "Serbian Dinars"},       {"RWF", "Rwandan Francs"},
    {"SDG", "Sudanese Pounds"},      {"SLE", "Sierra Leonean Leones"},
    {"SRD", "Surinamese Dollars"},   {"SSP", "South Sudanese Pounds"},
    {"STN", "Sao Tome and Principe Dobras"}, {"TJS", "Tajikistani Somonis"},
    {"TMT", "Turkmenistani Manats"}, {"TVD", "Tuvaluan Dollars"},
    {"UGX", "Ugandan Shillings"},    {"UYU", "Uruguayan Pesos"},
    {"UZS", "Uzbekistani Soms"},     {"VES", "Venezuelan Bolivares"},
    {"XCD", "East Caribbean Dollars"}, {"XCG", "Caribbean Guilders"},
    {"XPF", "CFP Francs"},           {"YER", "Yemeni Rials"},
    {"ZMW", "Zambian Kwachas"},      {"ZWL", "Zimbabwean Dollars (2009)"},
    {"BIF", "Burundian Francs"},     {"BSD", "Bahamian Dollars"},
    {"HNL", "Honduran Lempiras"},    {"KZT", "Kazakhstani Tenges"},
    {"TWD", "New Taiwan Dollars"},   {"UAH", "Ukrainian Hryvnias"},
};

// Both texts that open the record begin with "//" as a word of its own, which is what makes
// readRecord skip them.
constexpr std::string_view kRecordRows =
    "// Each line: symbol, US dollars per unit, date of the rate, its source.";
constexpr std::string_view kRecordHeader =
    "// Quantix keeps here the rates of its last currency update, so that it can tell their "
    "date while the Currency category holds them.";
// Written at the end of the date comment and looked for by restOfComment at the next update. If
// the wording changes, comments already in files are no longer recognised and are carried along
// whole.
constexpr std::string_view kRestSuffix = " for the rest";
constexpr std::string_view kUnknownRest = "an earlier date";
// Name columns of the default file: a new line lines up with the others.
constexpr std::size_t kNameColumns = 42;

const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November",
                               "December"};

// The cast matters where char is signed: without it, bytes above 127 would be negative and count
// as blanks, cutting accented letters out of words.
bool isControlOrBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

// Changes A to Z only and does not depend on the locale; other bytes stay as they are.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameTextAscii(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

// Compares bytes as unsigned, so letters beyond ASCII sort after the ASCII ones. A text that is
// the beginning of another sorts before it.
bool lessTextAscii(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) {
                                            return static_cast<unsigned char>(lower(x)) <
                                                   static_cast<unsigned char>(lower(y));
                                        });
}

// Offsets into one line's text; they hold only until that line is edited.
struct Word {
    std::size_t pos;
    std::size_t len;
};

// The word reader's split: trimmed of control characters and blanks at both ends, words end
// at a blank or tab.
std::vector<Word> splitWords(std::string_view line) {
    std::vector<Word> words;
    std::size_t b = 0;
    std::size_t e = line.size();
    while (b < e && isControlOrBlank(line[b])) ++b;
    while (e > b && isControlOrBlank(line[e - 1])) --e;
    while (b < e) {
        // The character at b is not a blank here, so each word has at least one character and the
        // loop moves on. Other control characters inside a word stay part of it; they are skipped
        // only between words and at the ends.
        std::size_t split = b;
        while (split < e && line[split] != ' ' && line[split] != '\t') ++split;
        words.push_back({b, split - b});
        b = split;
        while (b < e && isControlOrBlank(line[b])) ++b;
    }
    return words;
}

struct Line {
    std::string text; // without its end
    std::string end;  // "\r\n", "\n", "\r" or "" for a last line without one
};

// Text and end of all lines put together give the input back byte for byte, which lets the rewrite
// leave untouched lines exactly as they were. "a\r\n\r\nb" gives "a" and an empty line, both with
// "\r\n", then "b" without an end. An empty text gives no lines, and a final line end starts no
// further line.
std::vector<Line> splitLines(const std::string& text) {
    std::vector<Line> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t i = start;
        while (i < text.size() && text[i] != '\r' && text[i] != '\n') ++i;
        Line line{text.substr(start, i - start), {}};
        if (i < text.size()) {
            // The pair counts as one end; taken singly it would produce an empty line between any
            // two lines.
            const bool crlf = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n';
            line.end = text.substr(i, crlf ? 2 : 1);
            i += crlf ? 2 : 1;
        }
        lines.push_back(std::move(line));
        start = i;
    }
    return lines;
}

bool isNumberWord(std::string_view word) {
    Extended ignored = 0;
    return wordToFloat(word, ignored);
}

// The result points into `line`, so it must not be kept past a change of that string, nor be taken
// from a temporary.
std::string_view wordAt(const std::string& line, const Word& w) {
    return std::string_view(line).substr(w.pos, w.len);
}

// A currency as the word reader finds it: the symbol on line `first`, its rate the number
// word `rate` on line `rateLine` (the name may run on across lines without a number).
struct Entry {
    std::size_t first;
    std::string symbol;
    std::string name;
    std::size_t rateLine;
    Word rate;
    std::size_t nameLine = 0; // where the name's last word ends
    std::size_t nameEnd = 0;
};

// Walks the lines as the word reader does: each currency starts on a fresh line with its symbol,
// and the words up to the first number are its name. What follows the number on that line is
// ignored. `accurate` receives the line of the first "// Accurate as of" comment and stays unset
// when there is none.
std::vector<Entry> findEntries(const std::vector<Line>& lines, std::optional<std::size_t>& accurate) {
    std::vector<Entry> entries;
    std::size_t i = 0;
    while (i < lines.size()) {
        const std::vector<Word> words = splitWords(lines[i].text);
        if (words.empty()) {
            ++i;
            continue;
        }
        const std::string symbol(wordAt(lines[i].text, words[0]));
        if (symbol == "//") {
            // Letter case is ignored here, and the first such comment wins; later ones are plain
            // comments and stay unchanged.
            if (!accurate && words.size() >= 4 &&
                sameTextAscii(wordAt(lines[i].text, words[1]), "Accurate") &&
                sameTextAscii(wordAt(lines[i].text, words[2]), "as") &&
                sameTextAscii(wordAt(lines[i].text, words[3]), "of"))
                accurate = i;
            ++i;
            continue;
        }
        // The name's end starts out as the symbol's end, so a currency without a name still has a
        // place where a mark can be inserted.
        Entry entry{i, symbol, {}, 0, {}, i, words[0].pos + words[0].len};
        bool found = false;
        std::size_t j = i;
        // Starts after the symbol on the first line; on following lines it is reset to 0, since
        // their first word belongs to the name.
        std::size_t k = 1;
        // The reader skips the dollar's line without looking for its rate.
        const bool dollar = symbol == "USD";
        while (!found && j < lines.size()) {
            const std::vector<Word> lineWords = j == i ? words : splitWords(lines[j].text);
            for (; k < lineWords.size(); ++k) {
                const std::string_view w = wordAt(lines[j].text, lineWords[k]);
                if (isNumberWord(w)) {
                    entry.rateLine = j;
                    entry.rate = lineWords[k];
                    found = true;
                    break;
                }
                if (!entry.name.empty()) entry.name += ' ';
                entry.name += w;
                entry.nameLine = j;
                entry.nameEnd = lineWords[k].pos + lineWords[k].len;
            }
            if (!found) {
                // The dollar may stand without a number, so the search must not run on into the
                // next line and swallow the following currency.
                if (dollar) break;
                ++j;
                k = 0;
            }
        }
        if (dollar) {
            // Keeps the entry on its own line, so "the line after the rate" is right for the
            // dollar too. Its `rate` word may be empty and must not be used for an edit.
            entry.rateLine = i;
            entries.push_back(std::move(entry));
            i += 1;
            continue;
        }
        // No number before the end: the reader fails there, so nothing after it is a currency.
        if (!found) break;
        // The next currency begins below the rate, so no two entries share a rate line and a rate
        // can be replaced without moving another entry's.
        i = entry.rateLine + 1;
        entries.push_back(std::move(entry));
    }
    return entries;
}

// The date part of the old comment that still holds for the lines this update leaves alone.
std::string restOfComment(const std::string& comment) {
    const std::vector<Word> words = splitWords(comment);
    if (words.size() < 4) return std::string(kUnknownRest);
    const std::size_t begin = words[3].pos + words[3].len;
    std::string_view text = std::string_view(comment).substr(begin);
    while (!text.empty() && isControlOrBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isControlOrBlank(text.back())) text.remove_suffix(1);
    // Our own comment: keep what it said of the rest.
    if (text.size() > kRestSuffix.size() &&
        text.substr(text.size() - kRestSuffix.size()) == kRestSuffix) {
        // The last semicolon is the one wanted: the clauses before it belong to the feeds of the
        // previous update, which the new comment replaces.
        const std::size_t semicolon = text.rfind("; ");
        if (semicolon != std::string_view::npos) {
            const std::string_view rest = text.substr(
                semicolon + 2, text.size() - kRestSuffix.size() - semicolon - 2);
            if (!rest.empty()) return std::string(rest);
        }
    }
    return text.empty() ? std::string(kUnknownRest) : std::string(text);
}

std::string nameOf(const std::string& symbol) {
    for (const CurrencyName& n : kNames)
        if (symbol == n.symbol) return n.name;
    // A currency we have no name for still gets its rate; its code stands in for the name.
    return symbol;
}

std::string dataLine(const std::string& symbol, const std::string& name, const std::string& rate) {
    std::string line = symbol + ' ' + name;
    // Pads up to the rate column: "EUR Euros" has 9 characters and gets 33 blanks, so the rate
    // starts at offset 42. A longer name still gets one blank, without which the rate would be
    // read as part of the name.
    line.append(line.size() < kNameColumns ? kNameColumns - line.size() : 1, ' ');
    return line + rate;
}

// Accepts exactly ten characters with digits in the date positions. The results may have been set
// even when it returns false, so use them only after true.
bool parseIsoDate(const std::string& text, int& year, int& month, int& day) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
        if (text[i] < '0' || text[i] > '9') return false;
    year = std::atoi(text.substr(0, 4).c_str());
    month = std::atoi(text.substr(5, 2).c_str());
    day = std::atoi(text.substr(8, 2).c_str());
    // The month must be checked before it indexes the table of days below.
    if (month < 1 || month > 12 || day < 1) return false;
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Lets 2024-02-29 and 2000-02-29 pass but refuses 1900-02-29, since 1900 divides by 100 and
    // not by 400.
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int days = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
    return day <= days;
}

bool isCurrencyCode(const std::string& code) {
    return code.size() == 3 &&
           std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

} // namespace

// Checks the form by hand before converting: digits, then optionally a point with digits, then
// optionally an exponent. "1.", ".5", "-1" and " 1" are therefore NotADecimal, whatever the
// conversion would make of them. `rate` is set only for InRange.
RateReading ReadRate(std::string_view text, Extended& rate) {
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t begin = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        return i > begin;
    };
    if (!digits()) return RateReading::NotADecimal;
    // The comma steps over the point before looking for digits, so a point with nothing behind it
    // is refused.
    if (i < text.size() && text[i] == '.' && (++i, !digits())) return RateReading::NotADecimal;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        if (!digits()) return RateReading::NotADecimal;
    }
    if (i != text.size()) return RateReading::NotADecimal;
    Extended value = 0;
    // A decimal beyond the range of Extended is refused by the conversion: out of range too.
    if (!wordToFloat(text, value) || !(value >= kMinRate && value <= kMaxRate))
        return RateReading::OutOfRange;
    rate = value;
    return RateReading::InRange;
}

// Gives "" for a feed that may be used, else the first fault found. RewriteCurrencyText divides by
// these rates and does not check them itself, so a feed has to pass here first.
std::string CheckRateFeed(const TRateFeed& feed) {
    if (feed.Date.empty()) return "The answer holds no date of the rates.";
    int year = 0, month = 0, day = 0;
    if (!parseIsoDate(feed.Date, year, month, day))
        return "The date of the rates, \"" + QuotedNameUtf8(feed.Date) +
               "\", is not a date of the form yyyy-mm-dd.";
    if (feed.Rates.empty() && feed.OutOfRange.empty()) return "The answer holds no rates.";
    if (feed.Rates.size() + feed.OutOfRange.size() > kMaxFeedCurrencies)
        return "The answer lists " + std::to_string(feed.Rates.size() + feed.OutOfRange.size()) +
               " currencies, more than " + std::to_string(kMaxFeedCurrencies) + ".";
    std::set<std::string> seen;
    // Shared by both lists: a code that stands once among the rates and once among those out of
    // range also counts as listed twice.
    const auto listed = [&](const std::string& code) -> std::string {
        if (!isCurrencyCode(code))
            return "\"" + QuotedNameUtf8(code) +
                   "\" is not a currency code of three capital letters.";
        if (!seen.insert(code).second) return "The answer lists " + code + " twice.";
        return {};
    };
    for (const auto& [code, rate] : feed.Rates) {
        if (std::string fault = listed(code); !fault.empty()) return fault;
        // Written as a negation so that a NaN, for which every comparison is false, is refused as
        // well.
        if (!(rate > 0) || !std::isfinite(rate))
            return "The rate of " + code + " is not a positive number.";
        if (rate < kMinRate || rate > kMaxRate) return "The rate of " + code + " is out of range.";
    }
    for (const std::string& code : feed.OutOfRange)
        if (std::string fault = listed(code); !fault.empty()) return fault;
    // A feed in dollars needs no entry for the dollar, but one that is there must be exactly 1. It
    // returns from this branch, so the rules for the euro below apply only to feeds counted in
    // euros.
    if (feed.Base == "USD") {
        for (const auto& [code, rate] : feed.Rates)
            if (code == "USD" && rate != 1)
                return "The answer counts in US dollars but gives the dollar a rate other than 1.";
        if (std::find(feed.OutOfRange.begin(), feed.OutOfRange.end(), "USD") !=
            feed.OutOfRange.end())
            return "The answer counts in US dollars but gives the dollar a rate other than 1.";
        return {};
    }
    if (feed.Base != "EUR") return "The answer counts in " + QuotedNameUtf8(feed.Base) + ".";
    // The base has no rate of its own; a listed one would compete with the value worked out from
    // the dollar's rate.
    if (seen.count("EUR")) return "The answer gives a rate for the euro, which must be its base.";
    // Every rate of the file counts in US dollars: without the dollar's there is nothing.
    if (std::find(feed.OutOfRange.begin(), feed.OutOfRange.end(), "USD") != feed.OutOfRange.end())
        return "The rate of the US dollar, in which \"Currency.txt\" counts, is out of range "
               "(0.000001 to 1000000000 dollars per euro).";
    if (!seen.count("USD"))
        return "The answer has no rate for the US dollar, in which \"Currency.txt\" counts.";
    return {};
}

// Gives the one spelling of a rate that the file and the record share: at most seven significant
// digits and no exponent for a positive finite value. Since spellings are compared as text, a
// change here would make the rates of existing records look edited.
std::string FormatRate(Extended usdPerUnit) {
    if (!(usdPerUnit > 0) || !std::isfinite(usdPerUnit)) return FormatGeneral(usdPerUnit, 7, 'e');
    // value = 0.digits x 10^exponent, seven digits at most, trailing zeros already gone.
    const RoundedDecimal r = RoundDecimal(usdPerUnit, 7);
    const std::string& digits = r.Digits;
    // For 0.00625 the digits are "625" and the exponent is -2, so two zeros go in after the point.
    if (r.Exponent <= 0) return "0." + std::string(static_cast<std::size_t>(-r.Exponent), '0') + digits;
    const auto point = static_cast<std::size_t>(r.Exponent);
    // A whole number: 1500 has the digits "15" and exponent 4, so two zeros are added. With 1.1,
    // digits "11" and exponent 1, the point falls inside the digits instead.
    if (point >= digits.size()) return digits + std::string(point - digits.size(), '0');
    return digits.substr(0, point) + '.' + digits.substr(point);
}

// "2026-12-31" becomes "December 31, 2026"; a text that is no real date comes back unchanged.
std::string LongDate(const std::string& isoDate) {
    int year = 0, month = 0, day = 0;
    if (!parseIsoDate(isoDate, year, month, day)) return isoDate;
    return std::string(kMonths[month - 1]) + ' ' + std::to_string(day) + ", " +
           std::to_string(year);
}

TRateRewrite RewriteCurrencyText(const std::string& existing, const TRateFeed& feed) {
    return RewriteCurrencyText(existing, std::vector<const TRateFeed*>{&feed});
}

// Old code first, then its successor. Several old codes may share a successor, as RUR and SUR do
// with RUB. The pairs serve only to mark old lines; no rate is converted through them, because a
// new currency need not be worth the same as the old.
const std::vector<TReplacedCode> kReplacedCodes = {
    {"AFA", "AFN"}, {"AON", "AOA"}, {"ARP", "ARS"}, {"AZM", "AZN"}, {"BGL", "BGN"},
    {"BRR", "BRL"}, {"BYR", "BYN"}, {"CSK", "CZK"}, {"GHC", "GHS"}, {"MGF", "MGA"},
    {"MRO", "MRU"}, {"MXP", "MXN"}, {"MZM", "MZN"}, {"PLZ", "PLN"}, {"ROL", "RON"},
    {"RUR", "RUB"}, {"SUR", "RUB"}, {"SDD", "SDG"}, {"SRG", "SRD"}, {"STD", "STN"},
    {"TMM", "TMT"}, {"TRL", "TRY"}, {"UGS", "UGX"}, {"UYP", "UYU"}, {"VEB", "VES"},
    {"VEF", "VES"}, {"YUN", "RSD"}, {"ZMK", "ZMW"}, {"ZWD", "ZWL"},
};

// Works in stages whose order matters: collect the dollar values, find the currencies, replace
// rates in place, mark old codes, plan the new lines, then put everything together. `lines` keeps
// its length throughout, so the line numbers in the entries stay valid until the output is built.
TRateRewrite RewriteCurrencyText(const std::string& existing,
                                 const std::vector<const TRateFeed*>& feeds) {
    // USD per unit of everything this update knows, in the order the record lists them, with
    // the feed each came from.
    struct Target {
        std::string symbol;
        Extended usdPerUnit;
        std::size_t feed;
    };
    std::vector<Target> targets;
    // Position in `targets` of each symbol; the vector keeps the order, the map finds the entry.
    std::map<std::string, std::size_t> targetIndex;
    std::vector<int> feedCurrencies(feeds.size(), 0);
    std::vector<bool> feedHasEuro(feeds.size(), false);
    // The first value given for a symbol stays. This is what gives an earlier feed precedence over
    // a later one, and the result tells the caller whether the feed really supplied this currency.
    auto setTarget = [&](const std::string& symbol, Extended usdPerUnit, std::size_t feed) {
        if (targetIndex.count(symbol)) return false;
        targetIndex[symbol] = targets.size();
        targets.push_back({symbol, usdPerUnit, feed});
        return true;
    };
    // Does nothing when an earlier feed has given the euro, so the euro and the rates derived from
    // it come from one feed and carry one date.
    auto setEuro = [&](Extended usdPerEuro, std::size_t feed) {
        if (!setTarget("EUR", usdPerEuro, feed)) return;
        feedHasEuro[feed] = true;
        // The feed wins for a former currency it still lists (an old day's file).
        for (const FixedRate& f : kFixedRates) setTarget(f.symbol, usdPerEuro / f.perEuro, feed);
        // One XEU is worth one euro, so it takes the same value.
        setTarget("XEU", usdPerEuro, feed);
    };
    for (std::size_t f = 0; f < feeds.size(); ++f) {
        const TRateFeed& feed = *feeds[f];
        if (feed.Base == "USD") {
            // Rates here are units per dollar, and the file wants dollars per unit: 150 yen to the
            // dollar gives 1 / 150, written 0.006666667.
            for (const auto& [code, rate] : feed.Rates) {
                if (code == "USD") continue;
                if (code == "EUR")
                    setEuro(1 / rate, f);
                else if (setTarget(code, 1 / rate, f))
                    ++feedCurrencies[f];
            }
            continue;
        }
        // Found in a pass of its own because the dollar may stand anywhere in the list, while
        // every other rate needs it.
        Extended usdPerEuro = 0;
        for (const auto& [code, rate] : feed.Rates)
            if (code == "USD") usdPerEuro = rate;
        setEuro(usdPerEuro, f);
        // Both rates count per euro, so their quotient is dollars per unit: with 1.1 dollars and
        // 160 yen to the euro, the yen is 1.1 / 160 = 0.006875.
        for (const auto& [code, rate] : feed.Rates)
            if (code != "USD" && setTarget(code, usdPerEuro / rate, f)) ++feedCurrencies[f];
    }

    std::vector<Line> lines = splitLines(existing);
    // Added lines take the first line end found in the file; a file without any gets "\r\n".
    std::string newline = "\r\n";
    for (const Line& l : lines)
        if (!l.end.empty()) {
            newline = l.end;
            break;
        }

    std::optional<std::size_t> accurate;
    const std::vector<Entry> entries = findEntries(lines, accurate);

    TRateRewrite result;
    // Symbols the file has or is about to get, so that none is added twice; `updated` holds just
    // those that were given a new rate.
    std::set<std::string> present;
    std::set<std::string> updated;
    for (const Entry& e : entries) {
        present.insert(e.symbol);
        const auto it = targetIndex.find(e.symbol);
        // The dollar is the unit all rates count in, so its line is left alone, as are currencies
        // no feed knows.
        if (e.symbol == "USD" || it == targetIndex.end()) continue;
        const std::string rate = FormatRate(targets[it->second].usdPerUnit);
        lines[e.rateLine].text.replace(e.rate.pos, e.rate.len, rate);
        updated.insert(e.symbol);
    }

    // An old code's line says which code replaced it, once that one has a rate; its own rate
    // stays the last it had. Marked after the rates, which stand after the name.
    for (const Entry& e : entries) {
        for (const TReplacedCode& r : kReplacedCodes) {
            // Skipped when the old code got a rate of its own in this update, or when its
            // successor has none to point to.
            if (e.symbol != r.OldCode || !targetIndex.count(r.NewCode) || updated.count(e.symbol))
                continue;
            const std::string mark = std::string(" (replaced by ") + r.NewCode + ")";
            // The mark was read as part of the name, so a line marked by an earlier update is
            // recognised and not marked again.
            if (e.name.find("(replaced by") != std::string::npos) break;
            std::string& text = lines[e.nameLine].text;
            // Taken out of the padding after the name, so the rate column stays where it was.
            std::size_t blanks = 0;
            while (e.nameEnd + blanks < text.size() && text[e.nameEnd + blanks] == ' ') ++blanks;
            const bool rateFollows = e.nameEnd + blanks < text.size();
            // The mark " (replaced by RON)" has 18 characters. With 20 blanks before the rate, 18
            // are taken and the rate keeps its column; with 10, nine are taken, one blank stays to
            // separate the words and the rate moves nine places right.
            const std::size_t take =
                rateFollows && blanks > mark.size() ? mark.size() : (blanks > 1 ? blanks - 1 : 0);
            // From here on the offset of a rate on this line is out of date. Later steps use only
            // line numbers and the name as it was first read.
            text.erase(e.nameEnd, rateFollows ? take : 0);
            text.insert(e.nameEnd, mark);
            result.Replaced.emplace_back(r.OldCode, r.NewCode);
            break;
        }
    }

    // The feed's currencies (and the euro) the file lacks, each before the first currency whose
    // name sorts after its own, so a file kept in name order stays so.
    struct Insertion {
        // The line number it goes in front of; the number of lines itself means the end of the
        // text. An empty `name` denotes the date comment.
        std::size_t before;
        std::string name;
        std::string text;
    };
    std::vector<Insertion> insertions;
    // Does nothing for a symbol the file has or no feed gave, so it can be called for any symbol.
    auto addLine = [&](const std::string& symbol) {
        if (present.count(symbol) || !targetIndex.count(symbol)) return;
        present.insert(symbol);
        const std::string name = nameOf(symbol);
        const std::string rate = FormatRate(targets[targetIndex.at(symbol)].usdPerUnit);
        // Three cases: the end of a file without currencies, else below the last currency's rate,
        // else in front of the first one whose name sorts later. Placing it by the entry's first
        // line keeps names that run over several lines whole.
        std::size_t before = lines.size();
        if (!entries.empty()) before = entries.back().rateLine + 1;
        for (const Entry& e : entries)
            if (lessTextAscii(name, e.name)) {
                before = e.first;
                break;
            }
        insertions.push_back({before, name, dataLine(symbol, name, rate)});
        updated.insert(symbol);
    };
    addLine("EUR");
    for (const Target& t : targets)
        if (t.feed < feeds.size() && t.symbol != "XEU") {
            // XEU is left out above for the same reason: these old units are kept up to date but
            // not brought into a file that lacks them.
            bool fixed = false;
            for (const FixedRate& f : kFixedRates) fixed = fixed || t.symbol == f.symbol;
            // The euro's former currencies only where the file has them already.
            if (!fixed) addLine(t.symbol);
        }

    std::string comment = "// Accurate as of ";
    bool firstClause = true;
    for (std::size_t f = 0; f < feeds.size(); ++f) {
        const int n = feedCurrencies[f];
        // A feed whose currencies were all supplied by earlier ones gets no clause, since none of
        // its rates was used.
        if (n == 0 && !feedHasEuro[f]) continue;
        if (!firstClause) comment += "; ";
        firstClause = false;
        comment += LongDate(feeds[f]->Date) + " for ";
        if (feedHasEuro[f])
            comment += "the euro, its former currencies and " + std::to_string(n) +
                       (n == 1 ? " other (" : " others (");
        else
            comment += std::to_string(n) + (n == 1 ? " currency (" : " currencies (");
        comment += feeds[f]->Source + (feeds[f]->Base == "EUR" ? " reference rates)" : ")");
    }
    // Reads the old comment, so it must run before that line is overwritten below.
    comment += "; " + (accurate ? restOfComment(lines[*accurate].text) : std::string(kUnknownRest)) +
               std::string(kRestSuffix);
    if (accurate) {
        lines[*accurate].text = comment;
    } else {
        // Without a date comment, the new one goes above the first currency, or to the top of a
        // text that has none.
        const std::size_t before = entries.empty() ? 0 : entries.front().first;
        // Ahead of every added currency at the same place.
        insertions.insert(insertions.begin(), {before, std::string(), comment});
    }
    // The output loop goes through the insertions once, in step with the lines, so they must be
    // ordered by line. At the same place the comment comes first and the currencies follow by
    // name.
    std::stable_sort(insertions.begin(), insertions.end(), [](const Insertion& a, const Insertion& b) {
        if (a.before != b.before) return a.before < b.before;
        if (a.name.empty() != b.name.empty()) return a.name.empty();
        return lessTextAscii(a.name, b.name);
    });

    std::string& out = result.Text;
    // Only an estimate to spare reallocations; a longer result still fits.
    out.reserve(existing.size() + insertions.size() * 64 + 256);
    std::size_t next = 0;
    // Runs one step past the last line so that insertions meant for the end are written too.
    for (std::size_t i = 0; i <= lines.size(); ++i) {
        for (; next < insertions.size() && insertions[next].before == i; ++next) {
            // A last line without its end gets one before anything follows it.
            if (i == lines.size() && i > 0 && lines[i - 1].end.empty()) out += newline;
            out += insertions[next].text;
            out += newline;
            // Notes that the missing end has been supplied; otherwise a second line added at the
            // end would get an empty line before it.
            if (i == lines.size() && i > 0) lines[i - 1].end = newline;
        }
        if (i < lines.size()) {
            out += lines[i].text;
            out += lines[i].end;
        }
    }

    // Lists only the rates that reached the file, in the order of `targets`. `UpdatedFrom` runs in
    // parallel and holds the index of each one's feed, which RateRecordText needs for date and
    // source.
    for (const Target& t : targets)
        if (updated.count(t.symbol)) {
            result.Updated.emplace_back(t.symbol, FormatRate(t.usdPerUnit));
            result.UpdatedFrom.push_back(t.feed);
        }
    return result;
}

std::string RateRecordPath(const std::string& programDir) {
    // The name is appended directly, so `programDir` must end with its separator.
    return programDir + "CurrencyUpdate.txt";
}

// This date and source together mark a row as a rate of the default file; InstalledRatesStamp
// recognises such rows by them. The date must stay a real one, or readRecord would refuse every
// record that contains it.
const char* const kDefaultRatesDate = "1998-04-16";
const char* const kDefaultRatesSource = "the rate file of 1998";

namespace {

struct RecordRow {
    std::string symbol;
    // Kept as the text written, not as a number, because it is compared with FormatRate's result.
    std::string rate;
    TRateStamp stamp;
};

// Both forms of the record: the first named the date and source once ("Date", "Source") and
// listed "SYMBOL RATE"; now every line is "SYMBOL RATE DATE SOURCE". Nothing for a damaged one.
std::optional<std::vector<RecordRow>> readRecord(const std::string& recordText) {
    TRateStamp shared;
    std::vector<RecordRow> rows;
    // Rows of the older form, by index; they get their stamp at the end, since the shared date may
    // stand below them.
    std::vector<std::size_t> undated;
    int year = 0, month = 0, day = 0;
    for (const Line& line : splitLines(recordText)) {
        const std::vector<Word> words = splitWords(line.text);
        if (words.empty()) continue;
        const std::string_view key = wordAt(line.text, words[0]);
        if (key == "//") continue;
        // Takes the line from the given word to the end of its last word, so a source of several
        // words keeps its inner spacing.
        const auto rest = [&](std::size_t from) {
            return line.text.substr(words[from].pos,
                                    words.back().pos + words.back().len - words[from].pos);
        };
        if (key == "Source") {
            if (words.size() > 1) shared.Source = rest(1);
            continue;
        }
        if (key == "Date") {
            if (words.size() != 2) return std::nullopt;
            shared.Date = std::string(wordAt(line.text, words[1]));
            continue;
        }
        // Two words are the older form, four or more the present one. A symbol alone has no rate,
        // and three words have a date without a source.
        if (words.size() == 3 || words.size() < 2) return std::nullopt;
        RecordRow row{std::string(key), std::string(wordAt(line.text, words[1])), {}};
        if (words.size() == 2) {
            undated.push_back(rows.size());
        } else {
            row.stamp.Date = std::string(wordAt(line.text, words[2]));
            row.stamp.Source = rest(3);
            if (!parseIsoDate(row.stamp.Date, year, month, day)) return std::nullopt;
        }
        rows.push_back(std::move(row));
    }
    // The shared date is checked only if some row relies on it.
    if (!undated.empty()) {
        if (!parseIsoDate(shared.Date, year, month, day)) return std::nullopt;
        for (std::size_t i : undated) rows[i].stamp = shared;
    }
    return rows;
}

// The default file's rate of each of its symbols, as the record writes rates.
const std::map<std::string, std::string>& defaultRates() {
    // Built at the first call and kept, so the default text is parsed once and the returned
    // reference stays valid.
    static const std::map<std::string, std::string> rates = [] {
        std::map<std::string, std::string> m;
        const std::string text = DefaultCurrencyText();
        std::vector<Line> lines = splitLines(text);
        std::optional<std::size_t> accurate;
        for (const Entry& e : findEntries(lines, accurate)) {
            Extended rate = 0;
            if (e.symbol != "USD" &&
                wordToFloat(wordAt(lines[e.rateLine].text, e.rate), rate))
                m.emplace(e.symbol, FormatRate(rate));
        }
        return m;
    }();
    return rates;
}

} // namespace

std::string RateRecordText(const TRateFeed& feed, const TRateRewrite& rewrite) {
    // Passes no previous record, so rates this feed did not update get a row only if they still
    // equal the default file's.
    return RateRecordText(std::vector<const TRateFeed*>{&feed}, rewrite, std::string());
}

// Writes the updated rates first, then looks through the rewritten text for the others and dates
// those it can. A rate that matches neither the previous record nor the default file gets no row,
// which is how its date stays unknown.
std::string RateRecordText(const std::vector<const TRateFeed*>& feeds, const TRateRewrite& rewrite,
                           const std::string& previousRecord) {
    std::string text(kRecordHeader);
    text += "\r\n";
    text += kRecordRows;
    text += "\r\n";
    std::set<std::string> written;
    for (std::size_t i = 0; i < rewrite.Updated.size(); ++i) {
        const auto& [symbol, rate] = rewrite.Updated[i];
        // Without an origin for a rate, the first feed is assumed.
        const std::size_t f = i < rewrite.UpdatedFrom.size() ? rewrite.UpdatedFrom[i] : 0;
        if (f >= feeds.size()) continue;
        text += symbol + ' ' + rate + ' ' + feeds[f]->Date + ' ' + feeds[f]->Source + "\r\n";
        written.insert(symbol);
    }
    // The rest of the file: what the last record said of a rate still held, else 1998 for a
    // rate of the default file.
    std::map<std::string, RecordRow> previous;
    // A damaged previous record counts as none; the rates it dated can then only be matched with
    // the default file.
    if (std::optional<std::vector<RecordRow>> rows = readRecord(previousRecord))
        for (RecordRow& row : *rows) previous.emplace(row.symbol, std::move(row));
    std::vector<Line> lines = splitLines(rewrite.Text);
    std::optional<std::size_t> accurate;
    for (const Entry& e : findEntries(lines, accurate)) {
        if (e.symbol == "USD" || written.count(e.symbol)) continue;
        Extended value = 0;
        if (!wordToFloat(wordAt(lines[e.rateLine].text, e.rate), value)) continue;
        const std::string rate = FormatRate(value);
        written.insert(e.symbol);
        // The old stamp is carried over only while the rate reads the same. If the record says
        // 0.5624211 and the user has made it 0.56, the stamp no longer belongs to it.
        if (const auto it = previous.find(e.symbol); it != previous.end() && it->second.rate == rate) {
            text += e.symbol + ' ' + rate + ' ' + it->second.stamp.Date + ' ' +
                    it->second.stamp.Source + "\r\n";
            continue;
        }
        const auto& defaults = defaultRates();
        if (const auto it = defaults.find(e.symbol); it != defaults.end() && it->second == rate)
            text += e.symbol + ' ' + rate + ' ' + kDefaultRatesDate + ' ' + kDefaultRatesSource +
                    "\r\n";
    }
    return text;
}

// Gives the stamp of the euro's row, provided every recorded rate that the category still has is
// unchanged, those of the default file aside. One edited rate is enough for nothing, as is a
// record without a row for the euro.
std::optional<TRateStamp> InstalledRatesStamp(const TCategory& currency,
                                              const std::string& recordText) {
    const std::optional<std::vector<RecordRow>> rows = readRecord(recordText);
    if (!rows || rows->empty()) return std::nullopt;

    std::unordered_map<std::string, Extended> factors;
    for (const auto& unit : currency.UnitItems) factors.emplace(unit->Symbol, unit->Factor);
    // Factors are divided by the dollar's, so it must be there and positive. If the dollar's
    // factor is 1.25 and a unit's 2.5, the rate compared with the record is "2".
    const auto dollar = factors.find("USD");
    if (dollar == factors.end() || !(dollar->second > 0)) return std::nullopt;

    std::optional<TRateStamp> euro;
    for (const RecordRow& row : *rows) {
        const auto it = factors.find(row.symbol);
        if (it == factors.end()) continue; // deleted by the user: says nothing about the rest
        // Rates of the default file tell nothing about an update, so a change to one does not
        // matter here.
        if (row.stamp.Date == kDefaultRatesDate && row.stamp.Source == kDefaultRatesSource)
            continue;
        // Compared as the file writes rates, so a change of default unit does not count.
        if (FormatRate(it->second / dollar->second) != row.rate) return std::nullopt;
        if (row.symbol == "EUR") euro = row.stamp;
    }
    return euro;
}

// Returns the stamps by symbol and fills `rates` in the same order, so equal indexes belong
// together. A damaged record leaves both empty, because `rates` is cleared before reading.
std::vector<std::pair<std::string, TRateStamp>> RecordedStamps(const std::string& recordText,
                                                               std::vector<std::string>& rates) {
    std::vector<std::pair<std::string, TRateStamp>> stamps;
    rates.clear();
    if (const std::optional<std::vector<RecordRow>> rows = readRecord(recordText))
        for (const RecordRow& row : *rows) {
            stamps.emplace_back(row.symbol, row.stamp);
            rates.push_back(row.rate);
        }
    return stamps;
}

} // namespace quantix
