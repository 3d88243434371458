/*
 * Checks the currency rate file from both ends: WriteCurrencyFile creates a default one where none
 * exists, and ReadCurrencyUnits makes sure there is a file and then turns its entries into units
 * of a TCategory. USD is added before anything is read, and entries follow in file order until the
 * text ends or an error stops the reading, with the units taken so far kept. Rates are parsed with
 * the decimal separator currently set for the program, a state shared by all tests. Each test
 * works in temporary folders of its own.
 */
#include "builtin/CurrencyFile.h"

#include "builtin/WordRead.h"
#include "model/Category.h"
#include "platform/Exception.h"
#include "platform/Locale.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

namespace quantix {
namespace {

using test::TempFolder;

// Compared in full with the exception text, so the wording has to match to the letter.
const char kIncomplete[] = "This file either invalid or incomplete.";

// Returns the lines without their endings. Text after the last CR LF is reported as a failure, not
// returned: "a\r\nb\r\n" gives two lines and leaves start at 6, the size of the text.
std::vector<std::string> splitCrLf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find("\r\n"); end != std::string::npos;
         end = text.find("\r\n", start)) {
        lines.push_back(text.substr(start, end - start));
        // Steps over both characters of the CR LF.
        start = end + 2;
    }
    EXPECT_EQ(start, text.size()) << "text after the last CR LF";
    return lines;
}

// Drops the point and the leading zeros and counts what remains, trailing zeros included:
// "0.00000405597" gives 6 and "1.0000" gives 5.
int significantDigits(const std::string& rate) {
    std::string digits;
    for (char c : rate)
        if (c != '.') digits += c;
    digits.erase(0, digits.find_first_not_of('0'));
    return static_cast<int>(digits.size());
}

// Reads the folder's rate file into `currency`; the message of the error that ended it, if any.
std::string readUnits(TCategory& currency, const std::string& dir) {
    // Only the two expected error types are turned into text; any other exception escapes and
    // fails the test. Units added before the error remain in currency for the caller to inspect.
    try {
        ReadCurrencyUnits(currency, dir);
    } catch (const eNameError& e) {
        return e.what();
    } catch (const EInOutError& e) {
        return e.what();
    }
    // An empty result stands for success, which lets the table tests compare it directly with
    // their error column.
    return std::string();
}

TEST(CurrencyFile, MissingFileGetsDefaultContent) {
    TempFolder folder;
    WriteCurrencyFile(folder.dir());
    const std::string text = folder.read("Currency.txt");
    // Together with the 179 lines found by splitting, equal counts of both characters prove that
    // no CR or LF stands alone.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 179);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\r'), 179);
    const std::vector<std::string> lines = splitCrLf(text);
    ASSERT_EQ(lines.size(), 179u);

    EXPECT_EQ(lines[0], "// Quantix ignores all lines beginning with // (i.e. these are comments) "
                        "and blank lines");
    EXPECT_EQ(lines[2], "// Updates at:");
    // Guards the substr and find calls that look at the text from position 5 on.
    ASSERT_GT(lines[3].size(), 5u);
    EXPECT_EQ(lines[3].substr(0, 5), "//   ");
    EXPECT_EQ(lines[3].find(' ', 5), std::string::npos) << "one address, no text after it";
    EXPECT_EQ(lines[4], "// Accurate as of April 16, 1998 EST");
    EXPECT_EQ(lines[6],
              "// First numeric column represents USD per Unit, e.g. 1.00 GBP = 1.67 USD");
    EXPECT_EQ(lines[8], "// To update the currency information in Quantix, update this file and "
                        "then reinstall the Currency category");
    EXPECT_EQ(lines[9], "// Currency entries must be listed one entry per line, and take the form "
                        "\"SYMBOL Currency Name ConversionRate\"");
    EXPECT_EQ(lines[10], "// (Quantix only uses the first three columns)");
    // Indexes count from 0, while the failure message shows line numbers from 1.
    for (int empty : {1, 5, 7, 11}) EXPECT_EQ(lines[empty], "") << "line " << empty + 1;

    // Given rates; the others only have to respect the stated bounds.
    const std::map<std::string, std::string> given = {
        {"USD", "1.0000"}, {"GBP", "1.6832"}, {"BSD", "1.0000"},        {"BMD", "1.0000"},
        {"LRD", "1.0"},    {"PAB", "1.0"},    {"XAU", "307.30"},        {"XAG", "6.29"},
        {"XPD", "297.0"},  {"XPT", "411.00"}, {"TRL", "0.00000405597"}, {"AON", "0.00000508"},
        {"BWP", "3.835771"}};
    // Metals are priced per ounce and are left out of the comparison with the largest currency
    // rate: gold at 307.30 is far above BWP at 3.835771.
    const std::vector<std::string> metals = {"XAU", "XAG", "XPD", "XPT"};
    std::map<std::string, long double> rates;
    // The first 12 lines are comments and blanks, so the remaining 167 of the 179 hold one entry
    // each.
    for (std::size_t i = 12; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        SCOPED_TRACE(line);
        const std::string symbol = line.substr(0, 3);
        // Entries have fixed columns: symbol at 0 to 2, name from 4, and the rate at 42, or at 40
        // for these three metals. Silver, XAG, uses the normal column.
        const bool narrow = symbol == "XAU" || symbol == "XPD" || symbol == "XPT";
        const std::size_t column = narrow ? 40 : 42;
        // Fatal, because the checks below index the line at this column.
        ASSERT_GT(line.size(), column);
        EXPECT_EQ(line[3], ' ');
        EXPECT_NE(line[4], ' ');
        EXPECT_EQ(line[column - 1], ' ');
        EXPECT_NE(line[column], ' ');
        const std::string rate = line.substr(column);
        long double value = 0;
        EXPECT_TRUE(wordToFloat(rate, value));
        EXPECT_GT(value, 0);
        EXPECT_LE(significantDigits(rate), 7);
        // The emplace fails on a symbol already present, so this both collects the rate and
        // detects duplicates.
        EXPECT_TRUE(rates.emplace(symbol, value).second) << "duplicate symbol";
        if (given.count(symbol)) {
            // Compares text, not value, so "1.0" for LRD and "1.0000" for BSD are distinct
            // requirements.
            EXPECT_EQ(rate, given.at(symbol));
        }
    }
    EXPECT_EQ(rates.size(), 167u);
    for (const auto& [symbol, rate] : rates) {
        SCOPED_TRACE(symbol);
        const bool metal = std::find(metals.begin(), metals.end(), symbol) != metals.end();
        // The comparison is strict, so a symbol must not be compared with itself. AON is skipped
        // below for the same reason, and TRL there because it is smaller still.
        if (symbol != "TRL") {
            EXPECT_GT(rate, rates["TRL"]) << "TRL is the smallest rate";
        }
        if (symbol != "TRL" && symbol != "AON") {
            EXPECT_GT(rate, rates["AON"]) << "AON is the second smallest";
        }
        if (!metal && symbol != "BWP") {
            EXPECT_LT(rate, rates["BWP"]) << "BWP is the largest currency rate";
        }
    }
}

TEST(CurrencyFile, ExistingFileIsLeftAlone) {
    TempFolder folder;
    folder.write("Currency.txt", "GBP Pounds 2");
    WriteCurrencyFile(folder.dir());
    EXPECT_EQ(folder.read("Currency.txt"), "GBP Pounds 2");

    // An empty file counts as existing and is not filled with the defaults, although reading it is
    // an error.
    folder.write("Currency.txt", "");
    WriteCurrencyFile(folder.dir());
    EXPECT_EQ(folder.read("Currency.txt"), "");
}

TEST(CurrencyFile, FailedWriteLeavesNoFile) {
    TempFolder folder;
    // A folder where the file belongs cannot be replaced by it.
    std::filesystem::create_directory(folder.file("Currency.txt"));
    try {
        WriteCurrencyFile(folder.dir());
        FAIL() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_STREQ(e.what(), "File access denied");
    }
    // The folder must hold the same single entry as before, which shows that a failed write cleans
    // up after itself.
    std::vector<std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(folder.file("")))
        entries.push_back(entry.path().filename().string());
    EXPECT_EQ(entries, std::vector<std::string>{"Currency.txt"}) << "temporary file left";
    EXPECT_TRUE(std::filesystem::is_directory(folder.file("Currency.txt")));

    try {
        // A missing target folder is reported with a different message from a blocked file name,
        // and it is not created. The name is appended directly because dir() ends with a
        // separator.
        WriteCurrencyFile(folder.dir() + "no such folder/");
        FAIL() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_STREQ(e.what(), "File not found");
    }
}

TEST(CurrencyFile, DefaultFileGivesAllUnitsInFileOrder) {
    TempFolder folder;
    TCategory currency;
    // No file is written beforehand: reading creates the default one itself and goes on with it.
    ReadCurrencyUnits(currency, folder.dir());
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.file("Currency.txt")));
    // The file has 167 entries including USD, whose line is skipped because USD is already there
    // as unit 0. The total is therefore 167 and not 168.
    ASSERT_EQ(currency.UnitCount(), 167);
    EXPECT_EQ(currency.DefaultUnit, 0);
    const std::vector<std::tuple<int, std::string, std::string>> expected = {
        {0, "USD", "American Dollars"}, {1, "AFA", "Afghanistan Afghani"},
        {2, "ALL", "Albanian Lek"},     {3, "DZD", "Algerian Dinars"},
        {4, "ADF", "Andorran Francs"},  {166, "ZWD", "Zimbabwean Dollars"}};
    for (const auto& [index, symbol, name] : expected) {
        EXPECT_EQ(currency.UnitAt(index).Symbol, symbol);
        EXPECT_EQ(currency.UnitAt(index).Name, name);
    }
    EXPECT_EQ(currency.UnitAt(0).Factor, 1.0L);
    // Starts at 1 to show that USD does not turn up a second time.
    for (int i = 1; i < currency.UnitCount(); ++i) {
        const TUnit& unit = currency.UnitAt(i);
        EXPECT_NE(unit.Symbol, "USD");
        if (unit.Symbol == "GBP") {
            EXPECT_EQ(unit.Factor, 1.6832L);
        }
        if (unit.Symbol == "XAU") {
            EXPECT_EQ(unit.Name, "Gold Ounces (New York)");
            EXPECT_EQ(unit.Factor, 307.30L);
        }
    }
}

// Plain copy of the three fields that matter here, so that whole unit lists can be compared and
// printed at once.
struct Unit {
    std::string symbol;
    std::string name;
    long double factor;
    // Compares field by field, the factor exactly, so expected rates need the L suffix where a
    // double would round differently.
    bool operator==(const Unit&) const = default;
};

// Lets gtest print readable units on failure. It is found through the namespace of Unit and has to
// stay in it.
std::ostream& operator<<(std::ostream& out, const Unit& unit) {
    return out << '{' << unit.symbol << " | " << unit.name << " | " << unit.factor << '}';
}

// Entries are read word by word: the first word is the symbol, words up to the first number form
// the name, that number is the rate, and the rest of its line is ignored. Each row checks one
// consequence of this, along with the units that remain after an error.
TEST(CurrencyFile, RateFileCases) {
    const Unit usd{"USD", "American Dollars", 1.0L};
    struct Row {
        const char* what;
        std::string file;
        std::vector<Unit> units; // after USD
        std::string error;       // empty: none
    };
    // A line end does not end a name. In "ABC No Number\r\nDEF 2 GHI 3" the name runs on to DEF, 2
    // becomes the rate and GHI 3 is skipped. The length limit covers the joined name: two words of
    // 128 and a space make 257, over 255. A file with only comments is accepted with no units,
    // whereas an empty or blank one is an error.
    const std::vector<Row> rows = {
        {"one line", "GBP Pounds 2", {{"GBP", "Pounds", 2}}, ""},
        {"name of several words, words after the rate ignored",
         "ABC Two Words 0.5 more text\r\n", {{"ABC", "Two Words", 0.5L}}, ""},
        {"number inside the name ends it", "OLD Money of 1998 rate 3\r\n",
         {{"OLD", "Money of", 1998}}, ""},
        {"symbol without a name", "XYZ 3", {{"XYZ", "", 3}}, ""},
        {"slashes glued to a word are a symbol", "//GBP Pounds 2\r\n// GBP Pounds 3\r\n",
         {{"//GBP", "Pounds", 2}}, ""},
        {"USD skipped, lower-case usd is a unit of its own",
         "USD Dollars 5\r\nusd small 0.5\r\n", {{"usd", "small", 0.5L}}, ""},
        {"name runs on to a number on the next line, rest of that line skipped",
         "ABC No Number\r\nDEF 2 GHI 3\r\nJKL Last 4\r\n",
         {{"ABC", "No Number DEF", 2}, {"JKL", "Last", 4}}, ""},
        {"zero and negative rates taken as read", "NIL Zero 0\r\nNEG Minus -1.5\r\n",
         {{"NIL", "Zero", 0}, {"NEG", "Minus", -1.5L}}, ""},
        {"empty lines in runs and at the end", "\r\n\r\nGBP Pounds 2\r\n\r\n\r\n \r\n",
         {{"GBP", "Pounds", 2}}, ""},
        {"comments only", "// nothing here\r\n", {}, ""},
        {"empty file", "", {}, kIncomplete},
        {"blank lines only", " \r\n\t\r\n", {}, kIncomplete},
        {"no number before the end", "GBP Pounds 2\r\nABC No Number\r\n",
         {{"GBP", "Pounds", 2}}, kIncomplete},
        {"name too long to be one", "GBP Pounds 2\r\nABC " + std::string(128, 'x') + " " +
             std::string(128, 'y') + " 3\r\nJPY Yen 0.01\r\n",
         {{"GBP", "Pounds", 2}},
         "Line 2 of the rate file holds a symbol or name longer than 255 characters."},
        {"symbol too long to be one", std::string(256, 'S') + " Name 3\r\n", {},
         "Line 1 of the rate file holds a symbol or name longer than 255 characters."},
        {"longest name and symbol taken", std::string(255, 'S') + " " + std::string(255, 'n') + " 3",
         {{std::string(255, 'S'), std::string(255, 'n'), 3}}, ""},
        {"duplicate symbol", "GBP Pounds 2\r\nEUR Euro 1.1\r\nGBP Again 3\r\nJPY Yen 0.01\r\n",
         {{"GBP", "Pounds", 2}, {"EUR", "Euro", 1.1L}},
         "GBP already exists. A unit's symbol must be unique."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Folder and category are new for each row, so no file or unit carries over.
        TempFolder folder;
        folder.write("Currency.txt", row.file);
        TCategory currency;
        EXPECT_EQ(readUnits(currency, folder.dir()), row.error);
        std::vector<Unit> units;
        for (int i = 0; i < currency.UnitCount(); ++i) {
            const TUnit& unit = currency.UnitAt(i);
            units.push_back({unit.Symbol, unit.Name, unit.Factor});
        }
        // USD is expected first in every row, even where the file gives an error at once.
        std::vector<Unit> expected = {usd};
        expected.insert(expected.end(), row.units.begin(), row.units.end());
        EXPECT_EQ(units, expected);
        EXPECT_EQ(folder.read("Currency.txt"), row.file) << "an existing file is never rewritten";
    }
}

TEST(CurrencyFile, ManyLinesAreAllReadAndADuplicateIsStillFound) {
    // Large enough to expose a slow duplicate check: comparing each symbol with all earlier ones
    // would take about 5 billion comparisons.
    constexpr int kLines = 100'000;
    std::string file;
    // The C in front of the number matters in the name too: a bare number there would be taken as
    // the rate.
    for (int i = 0; i < kLines; ++i)
        file += "C" + std::to_string(i) + " Currency C" + std::to_string(i) + " 0.5\r\n";
    for (const bool duplicate : {false, true}) {
        SCOPED_TRACE(duplicate);
        TempFolder folder;
        // The last line repeats a symbol from far back.
        folder.write("Currency.txt", duplicate ? file + "C17 Again 2\r\n" : file);
        TCategory currency;
        EXPECT_EQ(readUnits(currency, folder.dir()), duplicate ? "C17 already exists. A unit's symbol must be unique." : "");
        // The count is the same in both runs, since the repeated C17 is refused and USD accounts
        // for the extra one.
        ASSERT_EQ(currency.UnitCount(), kLines + 1);
        // With USD at 0, entry i of the file is unit i + 1, so the last one, C99999, sits at index
        // kLines.
        EXPECT_EQ(currency.UnitAt(kLines).Symbol, "C" + std::to_string(kLines - 1));
        EXPECT_EQ(currency.UnitAt(kLines).Name, "Currency C" + std::to_string(kLines - 1));
    }
}

TEST(CurrencyFile, RatesReadWithUserSeparatorOrPoint) {
    // With a comma as separator both 1,25 and 2.5 must be read, so a rate file written with points
    // still works under such a setting.
    SetDecimalSeparator(',');
    TempFolder folder;
    folder.write("Currency.txt", "AAA Comma 1,25\r\nBBB Point 2.5\r\n");
    TCategory currency;
    ReadCurrencyUnits(currency, folder.dir());
    // Set back before the assertions, because a fatal one returns at once and would leave the
    // comma in force for later tests.
    SetDecimalSeparator('.');
    ASSERT_EQ(currency.UnitCount(), 3);
    EXPECT_EQ(currency.UnitAt(1).Factor, 1.25L);
    EXPECT_EQ(currency.UnitAt(2).Factor, 2.5L);
}

} // namespace
} // namespace quantix
