// quantix-cli: converts on the command line with the window program's packages, evaluator
// and number texts. It only reads: no package or rate file is written and no lock is taken
// (--update-rates runs the window program, which does both),
// so it runs beside the window program.

#include "builtin/BuiltinCatalogue.h"
#include "builtin/Quantity.h"
#include "cli/Options.h"
#include "cli/UnitFinder.h"
#include "entry/Misc.h"
#include "entry/NumberText.h"
#include "model/Category.h"
#include "model/PackageLibrary.h"
#include "model/UnitSearch.h"
#include "platform/CodePage.h"
#include "platform/Console.h"
#include "platform/FileSystem.h"
#include "platform/Locale.h"
#include "platform/Process.h"
#include "platform/ProgramFolder.h"
#include "builtin/RateSources.h"

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using namespace quantix;

namespace {

constexpr int kFailed = 1;
constexpr int kUsage = 2;
// Longer batch lines are passed over as they are read, so memory stays small whatever comes.
constexpr std::size_t kMaxLine = 1'000'000;

// Every message is one line of UTF-8, as the terminal speaks it. Control characters that
// came with the user's text (a line end inside an argument, an escape sequence) are shown as
// escapes, so they cannot break the line or act on the terminal.
void report(const std::string& message) {
    std::string line = "quantix-cli: ";
    for (const char c : message) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            line += "\\n";
        } else if (c == '\r') {
            line += "\\r";
        } else if ((byte < 0x20 && c != '\t') || byte == 0x7F) {
            static constexpr char kHex[] = "0123456789ABCDEF";
            line += "\\x";
            line += kHex[byte >> 4];
            line += kHex[byte & 0xF];
        } else {
            line += c;
        }
    }
    line += '\n';
    WriteText(stderr, line);
    std::fflush(stderr); // the Windows runtime buffers it when it is no console
}

// Lookup messages quote the model's Windows-1252 texts; the others hold only what the user
// typed, file paths (UTF-8 inside the program) and the program's own texts.
std::string messageOf(const std::exception& e) {
    return dynamic_cast<const LookupError*>(&e) || dynamic_cast<const QuantityError*>(&e)
               ? AnsiToUtf8(e.what())
               : std::string(e.what());
}

// Terminal text as model text; bytes that are no UTF-8 are taken as they are, so a
// Windows-1252 terminal works too.
std::string fromTerminal(const std::string& text) {
    std::optional<std::string> ansi = Utf8ToAnsi(text);
    return ansi ? std::move(*ansi) : text;
}

void takeDecimalSeparator() {
    // The window reads the separator of the user's locale once; so does this program. Number
    // reading and writing in the core never use the C library's locale.
    if (std::setlocale(LC_NUMERIC, "")) {
        const char* point = std::localeconv()->decimal_point;
        if (point && std::strlen(point) == 1) SetDecimalSeparator(point[0]);
        std::setlocale(LC_NUMERIC, "C");
    }
}

bool isAscii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

class Output {
public:
    Output() : m_interactive(IsTerminal(stdout)) {}
    ~Output() { flush(); }
    void line(std::string_view ansi) {
        if (isAscii(ansi))
            m_buffer += ansi;
        else
            m_buffer += AnsiToUtf8(ansi);
        m_buffer += '\n';
        if (m_interactive || m_buffer.size() > (1 << 16)) flush();
    }
    void flush() {
        if (!m_buffer.empty()) WriteText(stdout, m_buffer);
        m_buffer.clear();
        std::fflush(stdout);
    }

private:
    std::string m_buffer;
    bool m_interactive;
};

struct Settings {
    int precision = 6;
    bool exponent = false;
    bool names = false;
    std::string dir; // the folder read, for the rate record
};

// ---- Currency rates: their dates (--names, --define) and their update (--update-rates).

std::string rateRecord(const std::string& dir) {
    try {
        return ReadWholeFile(RateRecordPath(dir), 1 << 20);
    } catch (const std::exception&) {
        return {};
    }
}

// The window's status text for Currency, "" for another category or when no update's rates
// are held.
std::string currencyStatus(const TCategory& c, const std::string& dir) {
    if (c.Name != "Currency") return {};
    const std::optional<TCurrencyAges> ages = CurrencyAges(c, rateRecord(dir));
    return ages ? RatesStatusText(*ages, "(--define CODE)") : std::string();
}

// "EUR (Euros): 1.0844 USD, rate of 23 Dec 2026, European Central Bank" for a currency.
std::string defineCurrency(const TCategory& c, int unit, const std::string& dir) {
    const TUnit& u = c.UnitAt(unit);
    Extended dollar = 0;
    for (const auto& other : c.UnitItems)
        if (other->Symbol == "USD") dollar = other->Factor;
    std::string line = u.Symbol + " (" + u.Name + "): ";
    if (dollar > 0) line += FormatRate(u.Factor / dollar) + " USD, ";
    if (u.Symbol == "USD") return line + "the base of the rates";
    const std::optional<TCurrencyAges> ages = CurrencyAges(c, rateRecord(dir));
    const std::size_t i = static_cast<std::size_t>(unit);
    if (!ages || i >= ages->Units.size()) return line + "rate of no recorded date";
    std::string age = RateAgeText(ages->Units[i]);
    age[0] = static_cast<char>(age[0] - 'A' + 'a');
    return line + age;
}

// --update-rates: the window program does it (it has the network); this program starts it.
int updateRates(const CliOptions& options) {
    const std::string quantix = FindProgram(ExecutableDir(), "quantix");
    if (quantix.empty()) {
        report("updating the rates needs the window program quantix, which is neither beside "
               "quantix-cli nor on the PATH");
        return 2;
    }
    std::vector<std::string> environment;
    if (!options.dir.empty()) environment.push_back("QUANTIX_PROGRAM_DIR=" + options.dir);
    std::fflush(stdout);
    const std::optional<int> status = RunAndWait(quantix, {"--update-rates"}, environment);
    if (!status) {
        report("cannot start " + quantix);
        return 2;
    }
    return *status;
}

std::string valueText(const Settings& s, Extended value) {
    return FormatValue(value, s.precision, s.exponent);
}

// The value of `expr` in unit FROM, in unit TO.
std::string convert(TCategories& categories, UnitFinder& finder, const Settings& s,
                    std::string_view expr, std::string_view from, std::string_view to) {
    const UnitFinder::Pair pair = finder.FindPair(from, to);
    TCategory& c = categories.CategoryAt(pair.category);
    const Extended value = EvaluateExpression(std::string(expr));
    c.InputUnit = pair.from;
    c.Value = value;
    return valueText(s, c.ConvertTo(pair.to));
}

// The status line and one "label<TAB>value" line for each visible unit, as the table shows
// them: `value` in unit `from` of category `c`, the line about unit `selected`.
void table(TCategory& c, const Settings& s, int from, int selected, Extended value, Output& out) {
    c.InputUnit = from;
    // A highlighted unit the package no longer has: the line speaks of the entry unit.
    if (selected < 0 || selected >= c.UnitCount()) selected = from;
    c.Value = 1.0L;
    const std::string status = c.Name + ", 1 " + c.UnitAt(from).Symbol + " = " +
                               valueText(s, c.ConvertTo(selected)) + " " +
                               c.UnitAt(selected).Symbol;
    c.Value = value;
    const std::string rates = s.names ? currencyStatus(c, s.dir) : std::string();
    std::vector<std::string> rows;
    for (int i = 0; i < c.UnitCount(); ++i) {
        if (c.UnitAt(i).Hidden) continue;
        rows.push_back(UnitFinder::Label(c, i, s.names) + '\t' + valueText(s, c.ConvertTo(i)));
    }
    out.line(rates.empty() ? status : status + "; " + rates);
    for (const std::string& row : rows)
        out.line(row);
}

void convertAll(TCategories& categories, UnitFinder& finder, const Settings& s,
                const std::string& expr, const std::string& from, Output& out) {
    const UnitFinder::Pair pair = finder.FindUnit(from);
    TCategory& c = categories.CategoryAt(pair.category);
    const Extended value = EvaluateExpression(expr);
    table(c, s, pair.from, pair.to, value, out);
}

// Quantities as people write them, read only when the plain forms do not name the units.
class Quantities {
public:
    Quantities(TCategories& categories, const std::string& only, bool verbose)
        : m_categories(categories), m_only(only), m_verbose(verbose) {}

    const QuantityReader& reader() {
        if (!m_reader) {
            int only = -1;
            if (!m_only.empty()) only = UnitFinder(m_categories, m_only).FindCategory(m_only);
            m_reader = std::make_unique<QuantityReader>(m_categories, only);
        }
        return *m_reader;
    }

    void say(const std::string& note) const {
        if (m_verbose && !note.empty()) report(AnsiToUtf8(note));
    }

    // The whole table of the quantity's category.
    void all(const Settings& s, const std::string& text, Output& out) {
        const Quantity q = reader().Read(text);
        say(q.note);
        TCategory& c = m_categories.CategoryAt(q.category);
        table(c, s, q.unit, c.SelectedUnit, q.value, out);
    }

    // The quantity in `target`, or in the units of "ft;in", every one but the last whole.
    std::string to(const Settings& s, const std::string& text, const std::string& target) {
        if (target.find(';') != std::string::npos) {
            std::vector<std::string> units;
            std::size_t start = 0;
            while (true) {
                const std::size_t semi = target.find(';', start);
                units.push_back(target.substr(start, semi - start));
                if (semi == std::string::npos) break;
                start = semi + 1;
            }
            int category = -1;
            const auto parts = reader().Mixed(text, units, category);
            const TCategory& c = m_categories.CategoryAt(category);
            std::string line;
            for (const auto& [unit, amount] : parts) {
                if (!line.empty()) line += ' ';
                line += valueText(s, amount) + ' ' + c.UnitAt(unit).Symbol;
            }
            return line;
        }
        const QuantityReader::Converted c = reader().Convert(text, target);
        say(c.from.note);
        return valueText(s, c.value);
    }

private:
    TCategories& m_categories;
    std::string m_only;
    bool m_verbose;
    std::unique_ptr<QuantityReader> m_reader;
};

// When the plain forms fail on a unit, the quantity reader has its turn; its own message is
// shown only where it says more ("100 C F": the letters many take for temperatures).
bool edgeBlank(const std::string& unit) {
    return !unit.empty() && (unit.front() == ' ' || unit.back() == ' ' || unit.front() == '\t' ||
                             unit.back() == '\t');
}

template <class Plain, class Reading>
void plainThenQuantity(Plain plain, Reading reading, bool quantityToo = true) {
    try {
        plain();
    } catch (const AmbiguityError&) {
        throw;
    } catch (const LookupError&) {
        if (!quantityToo) throw;
        const std::exception_ptr first = std::current_exception();
        try {
            reading();
        } catch (const QuantityError& q) {
            if (std::string(q.what()).find("for temperatures write") != std::string::npos) throw;
            std::rethrow_exception(first);
        }
    }
}

int list(const TCategories& categories, UnitFinder& finder, const CliOptions& options,
         Output& out) {
    if (options.positional.empty()) {
        for (const auto& c : categories.Items)
            out.line(c->Name);
        return 0;
    }
    const TCategory& c =
        categories.CategoryAt(finder.FindCategory(fromTerminal(options.positional.front())));
    for (int i = 0; i < c.UnitCount(); ++i)
        out.line(UnitFinder::Label(c, i, options.names) + (c.UnitAt(i).Hidden ? "\thidden" : ""));
    return 0;
}

using Words = std::vector<std::string_view>;

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// The last `most` words of the line, first to last; true when more words come before them.
bool lastWords(std::string_view line, std::size_t most, Words& words) {
    words.clear();
    std::size_t end = line.size();
    while (true) {
        while (end > 0 && isBlank(line[end - 1]))
            --end;
        if (end == 0) break;
        if (words.size() == most) {
            std::reverse(words.begin(), words.end());
            return true;
        }
        std::size_t start = end;
        while (start > 0 && !isBlank(line[start - 1]))
            --start;
        words.push_back(line.substr(start, end - start));
        end = start;
    }
    std::reverse(words.begin(), words.end());
    return false;
}

// Words `begin` to `end` of the line, with what stood between them.
std::string_view span(const Words& w, std::size_t begin, std::size_t end) {
    const char* first = w[begin].data();
    const char* last = w[end - 1].data() + w[end - 1].size();
    return {first, static_cast<std::size_t>(last - first)};
}

// One batch line. Fields are split at tabs when the line has exactly three; otherwise at
// blanks, where a unit symbol may hold a blank ("light yr"): the shortest units that name
// a pair of one category win, else the last two words are the units. A unit has no more
// words than the longest symbol, so only the last words are looked at: a line of many words
// costs no more than a short one.
std::string convertLine(TCategories& categories, UnitFinder& finder, const Settings& s,
                        std::string_view line, Words& w) {
    if (const std::size_t tab = line.find('\t'); tab != std::string_view::npos) {
        const std::size_t second = line.find('\t', tab + 1);
        if (second != std::string_view::npos &&
            line.find('\t', second + 1) == std::string_view::npos)
            return convert(categories, finder, s, line.substr(0, tab),
                           line.substr(tab + 1, second - tab - 1), line.substr(second + 1));
    }
    const std::size_t unitMost = finder.MostWordsInASymbol();
    // The words of both units and at least one of the expression.
    const bool more = lastWords(line, 2 * unitMost + 1, w);
    const std::size_t n = w.size();
    if (n < 3) throw LookupError("expected EXPR FROM TO");
    // The expression runs from the line's first word to the end of word `exprEnd` - 1.
    const std::string_view whole = line.substr(line.find_first_not_of(" \t"));
    const auto expression = [&](std::size_t exprEnd) {
        const char* last = w[exprEnd - 1].data() + w[exprEnd - 1].size();
        return whole.substr(0, static_cast<std::size_t>(last - whole.data()));
    };
    if (more || n > 3) {
        for (std::size_t unitWords = 2; unitWords < n && unitWords <= 2 * unitMost; ++unitWords) {
            const std::size_t exprEnd = n - unitWords;
            for (std::size_t fromEnd = exprEnd + 1; fromEnd < n; ++fromEnd) {
                if (fromEnd - exprEnd > unitMost || n - fromEnd > unitMost) continue;
                const std::string_view from = span(w, exprEnd, fromEnd);
                const std::string_view to = span(w, fromEnd, n);
                try {
                    finder.FindPair(from, to);
                } catch (const LookupError&) {
                    continue;
                }
                return convert(categories, finder, s, expression(exprEnd), from, to);
            }
        }
    }
    return convert(categories, finder, s, expression(n - 2), w[n - 2], w[n - 1]);
}

std::string trimmedLine(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t");
    const std::size_t last = line.find_last_not_of(" \t");
    return first == std::string_view::npos ? std::string()
                                           : std::string(line.substr(first, last - first + 1));
}

// Standard input in large blocks, split into lines here: fast, and a NUL byte stays text.
// A line longer than kMaxLine is passed over as it comes in and never held whole.
class LineReader {
public:
    enum Got { kLine, kTooLong, kEnd };

    // `beforeWait` runs before each read that may wait for more input: from a pipe or a
    // terminal, so that every line read so far is answered before the writer is waited for.
    explicit LineReader(std::function<void()> beforeWait) : m_beforeWait(std::move(beforeWait)) {}

    Got next(std::string_view& line) {
        while (true) {
            const std::size_t end = m_data.find('\n', m_scanned);
            if (end != std::string::npos) {
                const std::size_t begin = m_begin;
                m_begin = m_scanned = end + 1;
                if (std::exchange(m_skipping, false)) return kTooLong;
                line = std::string_view(m_data).substr(begin, end - begin);
                return fits(line) ? kLine : kTooLong;
            }
            m_scanned = m_data.size();
            if (m_eof) {
                // The last line, without '\n'.
                if (m_begin >= m_data.size() && !m_skipping) return kEnd;
                line = std::string_view(m_data).substr(m_begin);
                m_begin = m_scanned = m_data.size();
                return !std::exchange(m_skipping, false) && fits(line) ? kLine : kTooLong;
            }
            if (m_data.size() - m_begin > kMaxLine + 1) {
                // Too long whatever follows (a '\r' before the '\n' is no part of the line).
                m_skipping = true;
                m_begin = m_scanned = m_data.size();
            }
            read();
        }
    }

    // Standard input could not be read (a folder, a closed descriptor): no end of input.
    bool failed() const { return m_failed; }

private:
    static constexpr std::size_t kBlock = 1 << 16;

    static bool fits(std::string_view line) {
        if (line.ends_with('\r')) line.remove_suffix(1);
        return line.size() <= kMaxLine;
    }

    void read() {
        m_data.erase(0, m_begin);
        m_scanned -= m_begin;
        m_begin = 0;
        if (m_beforeWait) m_beforeWait();
        const std::size_t kept = m_data.size();
        m_data.resize(kept + kBlock);
        const long got = ReadInput(m_data.data() + kept, kBlock);
        m_data.resize(kept + static_cast<std::size_t>(got > 0 ? got : 0));
        if (got <= 0) {
            m_eof = true;
            m_failed = got < 0;
        }
    }

    std::function<void()> m_beforeWait;
    std::string m_data;
    std::size_t m_begin = 0;   // where the line being read starts
    std::size_t m_scanned = 0; // no line end between m_begin and here
    bool m_skipping = false;   // inside a line too long to keep
    bool m_eof = false;
    bool m_failed = false;
};

int batch(TCategories& categories, UnitFinder& finder, Quantities& quantities, const Settings& s,
          Output& out) {
    int status = 0;
    long lineNumber = 0;
    std::string_view line;
    Words words;
    std::string converted;
    // A file never waits for its writer; a pipe or a terminal may, and the one who writes
    // to it may be waiting for the answer to the line before.
    LineReader reader(InputIsRegularFile() ? std::function<void()>()
                                           : std::function<void()>([&out] { out.flush(); }));
    while (true) {
        const LineReader::Got got = reader.next(line);
        if (got == LineReader::kEnd) break;
        ++lineNumber;
        if (got == LineReader::kTooLong) {
            out.flush();
            report("line " + std::to_string(lineNumber) + ": longer than 1 MB (" +
                   std::to_string(kMaxLine) + " bytes); not converted");
            status = kFailed;
            continue;
        }
        // A file saved as UTF-8 by some Windows editors starts with a byte-order mark.
        if (lineNumber == 1 && line.starts_with("\xEF\xBB\xBF")) line.remove_prefix(3);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
        try {
            if (!isAscii(line)) {
                converted = fromTerminal(std::string(line));
                line = converted;
            }
            std::string answer;
            plainThenQuantity([&] { answer = convertLine(categories, finder, s, line, words); },
                              [&] {
                                  // "60 km/h m/s": the last word is the unit asked for.
                                  const std::string text = trimmedLine(line);
                                  const std::size_t cut = text.find_last_of(" \t");
                                  if (cut == std::string::npos) throw QuantityError("", true);
                                  answer =
                                      quantities.to(s, text.substr(0, cut), text.substr(cut + 1));
                              });
            out.line(answer);
        } catch (const std::exception& e) {
            out.flush(); // the error follows the results before it
            report("line " + std::to_string(lineNumber) + ": " + messageOf(e));
            status = kFailed;
        }
    }
    if (reader.failed()) {
        out.flush();
        report("cannot read standard input");
        return kFailed;
    }
    return status;
}

// Read errors name the file: the folder may hold several packages, and the user may not know
// which folder was read. Open errors name it already.
void load(TCategories& categories, const std::string& path) {
    try {
        categories.LoadFromFile(path);
    } catch (const EFOpenError&) {
        throw;
    } catch (const Exception& e) {
        throw Exception(path + ": " + e.message());
    }
}

// Start-up reads every package of the folder; its errors name the one that failed.
void startUp(TPackageLibrary& library) {
    library.Startup();
}

// A folder that cannot be listed holds no package that could be named; the message says why
// it cannot be read, in the system's words. One that is not there yet reads as empty when the
// user named none (a fresh machine).
enum class Folder { kReadable, kMissing, kFailed };
Folder folderState(const std::string& dir, bool named) {
    try {
        ListFolder(dir);
        return Folder::kReadable;
    } catch (const EFileSystemError& e) {
        if (e.code() == ENOENT && !named) return Folder::kMissing;
        report("cannot read the folder " + dir + ": " +
               (e.reason().empty() ? e.message() : e.reason()) +
               (e.code() == ENOENT ? " (start quantix to install a package, or name a folder "
                                     "with -d)"
                                   : ""));
        return Folder::kFailed;
    }
}

// Every built-in category but Currency, whose rates live in a file of the folder that this
// program never writes.
void installBuiltin(TCategories& categories, const std::string& dir) {
    std::deque<std::string> names;
    for (const std::string& name : BuiltinCategoryNames())
        if (name != "Currency") names.push_back(name);
    InstallCategories(categories, names, dir);
}

int search(const TCategories& categories, const std::string& word, bool names, Output& out) {
    const std::vector<UnitMatch> matches = findUnits(categories, word);
    if (matches.empty()) {
        report("no unit matches " + AnsiToUtf8(word));
        return kFailed;
    }
    for (const UnitMatch& m : matches) {
        const TCategory& c = categories.CategoryAt(m.category);
        out.line(UnitFinder::Label(c, m.unit, true) + '\t' + c.Name);
    }
    (void)names;
    return 0;
}

int define(const TCategories& categories, const Quantities& quantities,
           const QuantityReader& reader, const Settings& s, const std::string& unit, Output& out) {
    const Quantity q = reader.Read("1 " + unit);
    quantities.say(q.note);
    const TCategory& c = categories.CategoryAt(q.category);
    const bool exact = q.unit >= 0 && q.value == 1;
    // A currency is told by its rate, with the date and source of that rate.
    if (exact && c.Name == "Currency") {
        out.line(defineCurrency(c, q.unit, s.dir));
        return 0;
    }
    const std::string written = exact ? c.UnitAt(q.unit).Symbol.str() : unit;
    out.line(exact ? UnitFinder::Label(c, q.unit, true) + " in " + c.Name : unit + " in " + c.Name);
    const std::optional<Dimension> d = reader.DimensionOf(q.category);
    if (!d) {
        out.line("dimension: none (a category of its own)");
    } else {
        out.line("dimension: " + DimensionText(*d));
        const Extended si = q.value * *reader.SIValue(q.category, q.unit);
        std::string siLine = "1 " + written + " = " + valueText(s, si) + " " + DimensionText(*d);
        if (c.IsTemperature()) siLine += " as a difference; readings convert by the formulas";
        out.line(siLine);
    }
    if (c.DefaultUnit >= 0 && c.DefaultUnit < c.UnitCount() && !c.IsTemperature())
        out.line("1 " + written + " = " +
                 valueText(s, q.value * c.UnitAt(q.unit).Factor / c.UnitAt(c.DefaultUnit).Factor) +
                 " " + c.UnitAt(c.DefaultUnit).Symbol + " (the category's default unit)");
    if (exact)
        for (const OlderDefinition& o : OlderDefinitions())
            if (c.Name == o.category && c.UnitAt(q.unit).Symbol == o.symbol)
                out.line(std::string("older definition: ") + o.note);
    return 0;
}

bool evaluates(const std::string& text) {
    try {
        EvaluateExpression(text);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// What the completion scripts offer; silent, since a shell shows nothing of it but the words.
int complete(const CliOptions& options) {
    Output out;
    if (options.complete == "options") {
        for (const char* option : {"-c", "--category", "-p", "--precision", "-e", "--exponent",
                                   "--names", "--list", "--define", "--search", "-v",
                                   "--verbose", "--update-rates", "-d", "--dir", "--package", "-h",
                                   "--help", "-V", "--version"})
            out.line(option);
        return 0;
    }
    const std::string dir = ReadingFolder(options.dir, EnvironmentValue("QUANTIX_PROGRAM_DIR"),
                                          ExecutableDir(), UserDataDir());
    try {
        TPackageLibrary library(dir);
        if (dir.empty() || !HoldsPackages(library.ProgramDir)) return kFailed;
        library.Startup();
        if (options.complete == "packages") {
            for (const std::string& caption : library.PackageNames)
                out.line(caption);
            return 0;
        }
        TCategories& categories = library.Categories;
        if (options.hasPackage) {
            const int index = library.FindPackage(fromTerminal(options.package));
            if (index < 0) return kFailed;
            load(categories,
                 library.ProgramDir + library.PackageFiles[static_cast<std::size_t>(index)]);
        }
        if (options.complete == "categories") {
            for (const auto& c : categories.Items)
                out.line(c->Name);
            return 0;
        }
        std::set<std::string> symbols;
        for (const auto& c : categories.Items)
            for (int i = 0; i < c->UnitCount(); ++i)
                if (!c->UnitAt(i).Hidden) symbols.insert(c->UnitAt(i).Symbol);
        for (const std::string& symbol : symbols)
            out.line(symbol);
        return 0;
    } catch (const std::exception&) {
        return kFailed;
    }
}

int run(const CliOptions& options) {
    if (!options.complete.empty()) return complete(options);
    // Paths stay UTF-8, like every path inside the program.
    const std::string dir = ReadingFolder(options.dir, EnvironmentValue("QUANTIX_PROGRAM_DIR"),
                                          ExecutableDir(), UserDataDir());
    if (dir.empty()) {
        report("no folder to read packages from (name one with -d)");
        return kFailed;
    }
    TPackageLibrary library(dir);
    const Folder folder = folderState(library.ProgramDir, !options.dir.empty());
    if (folder == Folder::kFailed) return kFailed;
    TCategories& categories = library.Categories;
    if (folder == Folder::kMissing || !HoldsPackages(library.ProgramDir)) {
        // A fresh machine: the window has installed nothing yet.
        installBuiltin(categories, library.ProgramDir);
        if (options.verbose)
            report("no package in " + library.ProgramDir +
                   "; reading the built-in catalogue (without Currency)");
    } else {
        startUp(library);
    }
    if (options.hasPackage) {
        const std::string caption = fromTerminal(options.package);
        const int index = library.FindPackage(caption);
        if (index < 0) {
            std::string captions;
            for (const std::string& name : library.PackageNames)
                captions += (captions.empty() ? "" : ", ") + name;
            report("no package " + options.package + "; packages: " + AnsiToUtf8(captions));
            return kFailed;
        }
        load(categories,
             library.ProgramDir + library.PackageFiles[static_cast<std::size_t>(index)]);
    }

    UnitFinder finder(categories, fromTerminal(options.category));
    Quantities quantities(categories, fromTerminal(options.category), options.verbose);
    Output out;
    const Settings settings{options.precision, options.exponent, options.names, library.ProgramDir};
    if (options.hasSearch)
        return search(categories, fromTerminal(options.search), options.names, out);
    if (options.hasDefine)
        return define(categories, quantities, quantities.reader(), settings,
                      fromTerminal(options.define), out);
    if (options.list) return list(categories, finder, options, out);

    const std::vector<std::string>& p = options.positional;
    if (p.empty() || (p.size() == 1 && p[0] == "-"))
        return batch(categories, finder, quantities, settings, out);
    const std::string expr = fromTerminal(p[0]);
    try {
        if (p.size() == 1) {
            // "60 km/h": the table of its category; "100 °C to °F": one value.
            if (const std::size_t to = expr.find(" to "); to != std::string::npos)
                out.line(quantities.to(settings, expr.substr(0, to), expr.substr(to + 4)));
            else if (QuantityReader::HasUnitPart(expr))
                quantities.all(settings, expr, out);
            else
                throw UsageError("missing unit after " + (p[0].empty() ? "\"\"" : p[0]) +
                                 " (see quantix-cli --help)");
        } else if (p.size() == 2) {
            const std::string second = fromTerminal(p[1]);
            if (!evaluates(expr) &&
                (QuantityReader::HasUnitPart(expr) || expr.find(':') != std::string::npos))
                out.line(quantities.to(settings, expr, second));
            else
                plainThenQuantity(
                    [&] { convertAll(categories, finder, settings, expr, second, out); },
                    [&] { quantities.all(settings, expr + " " + second, out); },
                    !edgeBlank(second));
        } else {
            const std::string from = fromTerminal(p[1]);
            const std::string to = fromTerminal(p[2]);
            plainThenQuantity(
                [&] { out.line(convert(categories, finder, settings, expr, from, to)); },
                [&] { out.line(quantities.to(settings, expr + " " + from, to)); },
                // A unit quoted with a blank at its edge is meant as it is.
                !edgeBlank(from) && !edgeBlank(to));
        }
    } catch (const LookupError&) {
        throw;
    } catch (const QuantityError&) {
        throw;
    } catch (const UsageError&) {
        throw;
    } catch (const Exception& e) {
        // Evaluator and arithmetic errors: the program's own text, after the entry.
        throw Exception(p[0].empty() ? e.message() : p[0] + ": " + e.message());
    }
    return 0;
}

// Results that never reached their file are a failure, not a success.
int written(int status) {
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        report("cannot write the results to standard output");
        return kFailed;
    }
    return status;
}

} // namespace

int main(int argc, char** argv) {
    takeDecimalSeparator();
    CliOptions options;
    try {
        options = ParseArguments(ProgramArguments(argc, argv));
    } catch (const UsageError& e) {
        report(e.message());
        return kUsage;
    }
    if (options.help) {
        WriteText(stdout, UsageText());
        return written(0);
    }
    if (options.version) {
        WriteText(stdout, "quantix-cli " QUANTIX_VERSION "\n");
        return written(0);
    }
    if (options.updateRates) return updateRates(options);
    try {
        return written(run(options));
    } catch (const UsageError& e) {
        report(e.message());
        return kUsage;
    } catch (const std::exception& e) {
        report(messageOf(e));
        return kFailed;
    }
}
