#include "builtin/RateUpdate.h"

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
    Extended perEuro;
};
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
    const char* name;
};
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
};

constexpr std::string_view kRecordHeader =
    "// Quantix keeps here the rates of its last currency update, so that it can tell their "
    "date while the Currency category holds them.";
constexpr std::string_view kRestSuffix = " for the rest";
constexpr std::string_view kUnknownRest = "an earlier date";
// Name columns of the default file: a new line lines up with the others.
constexpr std::size_t kNameColumns = 42;

const char* const kMonths[] = {"January", "February", "March",     "April",   "May",      "June",
                               "July",    "August",   "September", "October", "November",
                               "December"};

bool isControlOrBlank(char c) { return static_cast<unsigned char>(c) <= 32; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameTextAscii(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

bool lessTextAscii(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) {
                                            return static_cast<unsigned char>(lower(x)) <
                                                   static_cast<unsigned char>(lower(y));
                                        });
}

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

std::vector<Line> splitLines(const std::string& text) {
    std::vector<Line> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t i = start;
        while (i < text.size() && text[i] != '\r' && text[i] != '\n') ++i;
        Line line{text.substr(start, i - start), {}};
        if (i < text.size()) {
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
};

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
            if (!accurate && words.size() >= 4 &&
                sameTextAscii(wordAt(lines[i].text, words[1]), "Accurate") &&
                sameTextAscii(wordAt(lines[i].text, words[2]), "as") &&
                sameTextAscii(wordAt(lines[i].text, words[3]), "of"))
                accurate = i;
            ++i;
            continue;
        }
        Entry entry{i, symbol, {}, 0, {}};
        bool found = false;
        std::size_t j = i;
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
            }
            if (!found) {
                if (dollar) break;
                ++j;
                k = 0;
            }
        }
        if (dollar) {
            entry.rateLine = i;
            entries.push_back(std::move(entry));
            i += 1;
            continue;
        }
        // No number before the end: the reader fails there, so nothing after it is a currency.
        if (!found) break;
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
    line.append(line.size() < kNameColumns ? kNameColumns - line.size() : 1, ' ');
    return line + rate;
}

bool parseIsoDate(const std::string& text, int& year, int& month, int& day) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
        if (text[i] < '0' || text[i] > '9') return false;
    year = std::atoi(text.substr(0, 4).c_str());
    month = std::atoi(text.substr(5, 2).c_str());
    day = std::atoi(text.substr(8, 2).c_str());
    if (month < 1 || month > 12 || day < 1) return false;
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const int days = kDays[month - 1] + (month == 2 && leap ? 1 : 0);
    return day <= days;
}

bool isCurrencyCode(const std::string& code) {
    return code.size() == 3 &&
           std::all_of(code.begin(), code.end(), [](char c) { return c >= 'A' && c <= 'Z'; });
}

} // namespace

RateReading ReadRate(std::string_view text, Extended& rate) {
    std::size_t i = 0;
    const auto digits = [&] {
        const std::size_t begin = i;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
        return i > begin;
    };
    if (!digits()) return RateReading::NotADecimal;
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

std::string CheckRateFeed(const TRateFeed& feed) {
    if (feed.Date.empty()) return "The answer holds no date of the rates.";
    int year = 0, month = 0, day = 0;
    if (!parseIsoDate(feed.Date, year, month, day))
        return "The date of the rates, \"" + QuotedNameUtf8(feed.Date) +
               "\", is not a date of the form yyyy-mm-dd.";
    if (feed.Rates.empty() && feed.OutOfRange.empty()) return "The answer holds no rates.";
    std::set<std::string> seen;
    const auto listed = [&](const std::string& code) -> std::string {
        if (!isCurrencyCode(code))
            return "\"" + QuotedNameUtf8(code) +
                   "\" is not a currency code of three capital letters.";
        if (!seen.insert(code).second) return "The answer lists " + code + " twice.";
        return {};
    };
    for (const auto& [code, rate] : feed.Rates) {
        if (std::string fault = listed(code); !fault.empty()) return fault;
        if (!(rate > 0) || !std::isfinite(rate))
            return "The rate of " + code + " is not a positive number.";
        if (rate < kMinRate || rate > kMaxRate) return "The rate of " + code + " is out of range.";
    }
    for (const std::string& code : feed.OutOfRange)
        if (std::string fault = listed(code); !fault.empty()) return fault;
    if (seen.count("EUR")) return "The answer gives a rate for the euro, which must be its base.";
    // Every rate of the file counts in US dollars: without the dollar's there is nothing.
    if (std::find(feed.OutOfRange.begin(), feed.OutOfRange.end(), "USD") != feed.OutOfRange.end())
        return "The rate of the US dollar, in which \"Currency.txt\" counts, is out of range "
               "(0.000001 to 1000000000 dollars per euro).";
    if (!seen.count("USD"))
        return "The answer has no rate for the US dollar, in which \"Currency.txt\" counts.";
    return {};
}

std::string FormatRate(Extended usdPerUnit) {
    if (!(usdPerUnit > 0) || !std::isfinite(usdPerUnit)) return FormatGeneral(usdPerUnit, 7, 'e');
    // value = 0.digits x 10^exponent, seven digits at most, trailing zeros already gone.
    const RoundedDecimal r = RoundDecimal(usdPerUnit, 7);
    const std::string& digits = r.Digits;
    if (r.Exponent <= 0) return "0." + std::string(static_cast<std::size_t>(-r.Exponent), '0') + digits;
    const auto point = static_cast<std::size_t>(r.Exponent);
    if (point >= digits.size()) return digits + std::string(point - digits.size(), '0');
    return digits.substr(0, point) + '.' + digits.substr(point);
}

std::string LongDate(const std::string& isoDate) {
    int year = 0, month = 0, day = 0;
    if (!parseIsoDate(isoDate, year, month, day)) return isoDate;
    return std::string(kMonths[month - 1]) + ' ' + std::to_string(day) + ", " +
           std::to_string(year);
}

TRateRewrite RewriteCurrencyText(const std::string& existing, const TRateFeed& feed) {
    Extended usdPerEuro = 0;
    for (const auto& [code, rate] : feed.Rates)
        if (code == "USD") usdPerEuro = rate;

    // USD per unit of everything this update knows, in the order the record lists them.
    std::vector<std::pair<std::string, Extended>> targets;
    std::map<std::string, std::size_t> targetIndex;
    auto setTarget = [&](const std::string& symbol, Extended usdPerUnit) {
        if (targetIndex.count(symbol)) return;
        targetIndex[symbol] = targets.size();
        targets.emplace_back(symbol, usdPerUnit);
    };
    setTarget("EUR", usdPerEuro);
    for (const auto& [code, rate] : feed.Rates)
        if (code != "USD") setTarget(code, usdPerEuro / rate);
    // The feed wins for a former currency it still lists (an old day's file).
    for (const FixedRate& f : kFixedRates) setTarget(f.symbol, usdPerEuro / f.perEuro);
    setTarget("XEU", usdPerEuro);

    std::vector<Line> lines = splitLines(existing);
    std::string newline = "\r\n";
    for (const Line& l : lines)
        if (!l.end.empty()) {
            newline = l.end;
            break;
        }

    std::optional<std::size_t> accurate;
    const std::vector<Entry> entries = findEntries(lines, accurate);

    TRateRewrite result;
    std::set<std::string> present;
    std::set<std::string> updated;
    for (const Entry& e : entries) {
        present.insert(e.symbol);
        const auto it = targetIndex.find(e.symbol);
        if (e.symbol == "USD" || it == targetIndex.end()) continue;
        const std::string rate = FormatRate(targets[it->second].second);
        lines[e.rateLine].text.replace(e.rate.pos, e.rate.len, rate);
        updated.insert(e.symbol);
    }

    // The feed's currencies (and the euro) the file lacks, each before the first currency whose
    // name sorts after its own, so a file kept in name order stays so.
    struct Insertion {
        std::size_t before;
        std::string name;
        std::string text;
    };
    std::vector<Insertion> insertions;
    auto addLine = [&](const std::string& symbol) {
        if (present.count(symbol)) return;
        present.insert(symbol);
        const std::string name = nameOf(symbol);
        const std::string rate = FormatRate(targets[targetIndex.at(symbol)].second);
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
    for (const auto& [code, rate] : feed.Rates)
        if (code != "USD") addLine(code);

    int feedCurrencies = 0;
    for (const auto& [code, rate] : feed.Rates)
        if (code != "USD") ++feedCurrencies;
    const std::string comment =
        "// Accurate as of " + LongDate(feed.Date) + " for the euro, its former currencies and " +
        std::to_string(feedCurrencies) + (feedCurrencies == 1 ? " other (" : " others (") + feed.Source + " reference rates); " +
        (accurate ? restOfComment(lines[*accurate].text) : std::string(kUnknownRest)) +
        std::string(kRestSuffix);
    if (accurate) {
        lines[*accurate].text = comment;
    } else {
        const std::size_t before = entries.empty() ? 0 : entries.front().first;
        // Ahead of every added currency at the same place.
        insertions.insert(insertions.begin(), {before, std::string(), comment});
    }
    std::stable_sort(insertions.begin(), insertions.end(), [](const Insertion& a, const Insertion& b) {
        if (a.before != b.before) return a.before < b.before;
        if (a.name.empty() != b.name.empty()) return a.name.empty();
        return lessTextAscii(a.name, b.name);
    });

    std::string& out = result.Text;
    out.reserve(existing.size() + insertions.size() * 64 + 256);
    std::size_t next = 0;
    for (std::size_t i = 0; i <= lines.size(); ++i) {
        for (; next < insertions.size() && insertions[next].before == i; ++next) {
            // A last line without its end gets one before anything follows it.
            if (i == lines.size() && i > 0 && lines[i - 1].end.empty()) out += newline;
            out += insertions[next].text;
            out += newline;
            if (i == lines.size() && i > 0) lines[i - 1].end = newline;
        }
        if (i < lines.size()) {
            out += lines[i].text;
            out += lines[i].end;
        }
    }

    for (const auto& [symbol, usdPerUnit] : targets)
        if (updated.count(symbol)) result.Updated.emplace_back(symbol, FormatRate(usdPerUnit));
    return result;
}

std::string RateRecordPath(const std::string& programDir) {
    return programDir + "CurrencyUpdate.txt";
}

std::string RateRecordText(const TRateFeed& feed, const TRateRewrite& rewrite) {
    std::string text(kRecordHeader);
    text += "\r\nDate " + feed.Date + "\r\nSource " + feed.Source + "\r\n";
    for (const auto& [symbol, rate] : rewrite.Updated) text += symbol + ' ' + rate + "\r\n";
    return text;
}

std::optional<TRateStamp> InstalledRatesStamp(const TCategory& currency,
                                              const std::string& recordText) {
    TRateStamp stamp;
    std::vector<std::pair<std::string, std::string>> recorded;
    for (const Line& line : splitLines(recordText)) {
        const std::vector<Word> words = splitWords(line.text);
        if (words.empty()) continue;
        const std::string_view key = wordAt(line.text, words[0]);
        if (key == "//") continue;
        if (key == "Source") {
            if (words.size() > 1)
                stamp.Source = line.text.substr(words[1].pos,
                                                words.back().pos + words.back().len - words[1].pos);
            continue;
        }
        if (words.size() != 2) return std::nullopt;
        if (key == "Date")
            stamp.Date = std::string(wordAt(line.text, words[1]));
        else
            recorded.emplace_back(std::string(key), std::string(wordAt(line.text, words[1])));
    }
    int year = 0, month = 0, day = 0;
    if (!parseIsoDate(stamp.Date, year, month, day) || recorded.empty()) return std::nullopt;

    std::unordered_map<std::string, Extended> factors;
    for (const auto& unit : currency.UnitItems) factors.emplace(unit->Symbol, unit->Factor);
    const auto dollar = factors.find("USD");
    if (dollar == factors.end() || !(dollar->second > 0)) return std::nullopt;

    bool euro = false;
    for (const auto& [symbol, rate] : recorded) {
        const auto it = factors.find(symbol);
        if (it == factors.end()) continue; // deleted by the user: says nothing about the rest
        // Compared as the file writes rates, so a change of default unit does not count.
        if (FormatRate(it->second / dollar->second) != rate) return std::nullopt;
        if (symbol == "EUR") euro = true;
    }
    if (!euro) return std::nullopt;
    return stamp;
}

} // namespace quantix
