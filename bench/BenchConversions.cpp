// Evaluate + convert + number text per conversion, on 10,000 length conversions; with --write
// FILE it writes the same conversions as input for GNU units (two lines each, value and
// target), which bench/units-compare.sh times beside this program.
#include "builtin/BuiltinCatalogue.h"
#include "entry/Misc.h"
#include "entry/NumberText.h"
#include "model/Category.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

using namespace quantix;

namespace {

struct Conversion {
    // Kept as text because evaluating it is part of the timed work.
    std::string entry; // the value as typed
    // Both units are positions within the category, valid only for the one they were looked up in.
    int from;
    int to;
};

const char* const kUnits[] = {"m", "km", "cm", "mm", "in", "ft", "yd", "mi"};

// Finds the position of each listed symbol, then draws random entries and unit pairs. A symbol the
// category lacks is passed over, but at least one must be found, since the upper bound of the unit
// draw is the number found less one.
std::vector<Conversion> conversions(const TCategory& length) {
    std::vector<int> index;
    for (const char* symbol : kUnits)
        for (int i = 0; i < length.UnitCount(); ++i)
            if (length.UnitAt(i).Symbol == symbol) index.push_back(i);
    // The fixed seed makes a --write run and a timed run of this program work on the same list.
    std::mt19937 random(17);
    std::uniform_int_distribution<int> whole(1, 100000), unit(0, int(index.size()) - 1);
    std::vector<Conversion> list;
    for (int i = 0; i < 10000; ++i) {
        // Plain numbers, decimals and a product now and then, as people type them.
        std::string entry;
        // Each form gets a quarter of the entries. Draws of 12345 and 678, in that order, would
        // give "123.78" in case 1 and "345*78" in case 2.
        switch (i % 4) {
        case 0: entry = std::to_string(whole(random)); break;
        case 1: entry = std::to_string(whole(random) / 100) + "." + std::to_string(whole(random) % 100); break;
        case 2: entry = std::to_string(whole(random) % 1000) + "*" + std::to_string(whole(random) % 100); break;
        default: entry = std::to_string(whole(random) % 100) + ".5"; break;
        }
        // A braced list is evaluated left to right, so the source unit is drawn before the target.
        // The draws are independent and may pick the same unit twice.
        list.push_back({entry, index[std::size_t(unit(random))], index[std::size_t(unit(random))]});
    }
    return list;
}

} // namespace

int main(int argc, char** argv) {
    const auto dir = std::filesystem::temp_directory_path() / "quantix-bench-conversions";
    std::filesystem::create_directories(dir);
    TCategories package;
    std::deque<std::string> list = {"Length"};
    InstallCategories(package, list, dir.string() + "/");
    // Length is the only name in the install list, hence position 0.
    TCategory& length = package.CategoryAt(0);
    const std::vector<Conversion> work = conversions(length);

    // Writing ends the program here, before any timing.
    if (argc == 3 && std::strcmp(argv[1], "--write") == 0) {
        FILE* out = std::fopen(argv[2], "w");
        if (!out) return 1;
        // The entry and its unit share the first line and the target stands alone on the second,
        // such as "345*78 km" and then "mi".
        for (const Conversion& c : work)
            std::fprintf(out, "%s %s\n%s\n", c.entry.c_str(), length.UnitAt(c.from).Symbol.c_str(),
                         length.UnitAt(c.to).Symbol.c_str());
        std::fclose(out);
        return 0;
    }

    // Best of several rounds over all 10,000.
    double best = 1e300;
    // Adding up the text lengths and printing the sum keeps the formatting from being optimised
    // away. The sum covers all 20 rounds, not one.
    std::size_t chars = 0;
    for (int round = 0; round < 20; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (const Conversion& c : work) {
            // ConvertTo is given only the target, so the value and its unit must be set on the
            // category first.
            length.Value = EvaluateExpression(c.entry);
            length.InputUnit = c.from;
            char text[kNumberTextCapacity];
            chars += FormatValueTo(text, length.ConvertTo(c.to), 6, false);
        }
        const double ns = std::chrono::duration<double, std::nano>(
                              std::chrono::steady_clock::now() - start).count();
        // The fastest round is the one least disturbed by other work on the machine. A round of
        // 2,000,000 ns over 10,000 conversions counts as 200 ns each.
        best = std::min(best, ns / double(work.size()));
    }
    std::printf("quantix_ns_per_conversion=%.1f (%zu chars)\n", best, chars);
    return 0;
}
