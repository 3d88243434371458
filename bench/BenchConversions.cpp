// Per conversion, what a batch run does, for bench/units-compare.sh to set beside GNU units:
// the unit names read and looked up (with quantix-cli's finder, among every built-in
// category), the entry evaluated, the value converted and its text (6 digits) written to
// standard output, as quantix-cli writes it.
//   bench_conversions --write FILE   writes 10,000 length conversions as units reads them: a
//                                    line "ENTRY FROM", then a line "TO"
//   bench_conversions FILE [ROUNDS]  converts FILE ROUNDS times (default 1), each time from
//                                    reading the file to the last line written, and prints
//                                    the median nanoseconds per conversion to standard error,
//                                    and those of evaluation, conversion and text alone
#include "builtin/BuiltinCatalogue.h"
#include "cli/UnitFinder.h"
#include "entry/Misc.h"
#include "entry/NumberText.h"
#include "model/Category.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

using namespace quantix;

namespace {

const char* const kUnits[] = {"m", "km", "cm", "mm", "in", "ft", "yd", "mi"};

// Plain numbers, decimals and a product now and then, as people type them.
void writeConversions(FILE* out) {
    std::mt19937 random(17);
    std::uniform_int_distribution<int> whole(1, 100000), unit(0, int(std::size(kUnits)) - 1);
    for (int i = 0; i < 10000; ++i) {
        std::string entry;
        switch (i % 4) {
        case 0: entry = std::to_string(whole(random)); break;
        case 1: entry = std::to_string(whole(random) / 100) + "." + std::to_string(whole(random) % 100); break;
        case 2: entry = std::to_string(whole(random) % 1000) + "*" + std::to_string(whole(random) % 100); break;
        default: entry = std::to_string(whole(random) % 100) + ".5"; break;
        }
        const char* from = kUnits[unit(random)];
        std::fprintf(out, "%s %s\n%s\n", entry.c_str(), from, kUnits[unit(random)]);
    }
}

// The whole file, read in one piece as batch input is read in large blocks.
std::string readFile(const char* path) {
    std::string text;
    FILE* in = std::fopen(path, "rb");
    if (!in) throw std::runtime_error(std::string("cannot read ") + path);
    text.resize(std::filesystem::file_size(path));
    text.resize(std::fread(text.data(), 1, text.size(), in));
    std::fclose(in);
    return text;
}

std::string_view nextLine(std::string_view& rest) {
    const std::size_t end = std::min(rest.find('\n'), rest.size());
    const std::string_view line = rest.substr(0, end);
    rest.remove_prefix(std::min(end + 1, rest.size()));
    return line;
}

// The next conversion of the text: a line "ENTRY FROM", then a line "TO".
struct Conversion {
    std::string_view entry, from, to;
};

bool nextConversion(std::string_view& rest, Conversion& c) {
    if (rest.empty()) return false;
    const std::string_view first = nextLine(rest);
    const std::size_t blank = first.rfind(' ');
    c = {first.substr(0, blank), first.substr(blank + 1), nextLine(rest)};
    return true;
}

// Results go out in blocks, as quantix-cli writes them.
class Output {
public:
    ~Output() { flush(); }
    void line(const char* text, std::size_t length) {
        m_buffer.append(text, length);
        m_buffer += '\n';
        if (m_buffer.size() > (1 << 16)) flush();
    }
    void flush() {
        std::fwrite(m_buffer.data(), 1, m_buffer.size(), stdout);
        std::fflush(stdout);
        m_buffer.clear();
    }

private:
    std::string m_buffer;
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

using Clock = std::chrono::steady_clock;

double nsPer(Clock::time_point start, std::size_t count) {
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count() / double(count);
}

int run(const char* path, int rounds) {
    const auto dir = std::filesystem::temp_directory_path() / "quantix-bench-conversions";
    std::filesystem::create_directories(dir);
    TCategories categories;
    const std::vector<std::string> names = BuiltinCategoryNames();
    std::deque<std::string> list(names.begin(), names.end());
    InstallCategories(categories, list, dir.string() + "/");

    std::vector<double> perConversion, alone;
    std::size_t count = 0;
    for (int round = 0; round < rounds; ++round) {
        count = 0;
        const Clock::time_point start = Clock::now();
        const std::string text = readFile(path);
        std::string_view rest = text;
        UnitFinder finder(categories, ""); // its look-ups found afresh each round
        Output out;
        for (Conversion c; nextConversion(rest, c); ++count) {
            const UnitFinder::Pair pair = finder.FindPair(c.from, c.to);
            TCategory& category = categories.CategoryAt(pair.category);
            category.Value = EvaluateExpression(std::string(c.entry));
            category.InputUnit = pair.from;
            char value[kNumberTextCapacity];
            out.line(value, FormatValueTo(value, category.ConvertTo(pair.to), 6, false));
        }
        out.flush();
        perConversion.push_back(nsPer(start, count));

        // The same conversions with their units found beforehand and nothing written.
        std::vector<std::string> entries;
        std::vector<UnitFinder::Pair> pairs;
        rest = text;
        for (Conversion c; nextConversion(rest, c);) {
            entries.emplace_back(c.entry);
            pairs.push_back(finder.FindPair(c.from, c.to));
        }
        std::size_t chars = 0;
        const Clock::time_point bare = Clock::now();
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            TCategory& category = categories.CategoryAt(pairs[i].category);
            category.Value = EvaluateExpression(entries[i]);
            category.InputUnit = pairs[i].from;
            char value[kNumberTextCapacity];
            chars += FormatValueTo(value, category.ConvertTo(pairs[i].to), 6, false);
        }
        alone.push_back(nsPer(bare, count));
        if (chars == 0) return 1;
    }
    std::fprintf(stderr,
                 "quantix_ns_per_conversion=%.1f evaluate_convert_text_ns=%.1f "
                 "(%zu conversions, median of %d rounds)\n",
                 median(perConversion), median(alone), count, rounds);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--write") == 0) {
        FILE* out = std::fopen(argv[2], "w");
        if (!out) return 1;
        writeConversions(out);
        return std::fclose(out) == 0 ? 0 : 1;
    }
    if (argc < 2 || argc > 3) {
        std::fputs("usage: bench_conversions --write FILE | bench_conversions FILE [ROUNDS]\n",
                   stderr);
        return 2;
    }
    const int rounds = argc == 3 ? std::max(1, std::atoi(argv[2])) : 1;
    try {
        return run(argv[1], rounds);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_conversions: %s\n", e.what());
        return 1;
    }
}
