// A quantity as people type it ("5 ft 10 in", "60 km/h"), read and placed in the built-in
// catalogue, beside a floor of one plain evaluation and one symbol lookup.

#include "Floor.h"
#include "builtin/BuiltinCatalogue.h"
#include "builtin/Quantity.h"
#include "entry/Misc.h"
#include "model/Category.h"

#include <benchmark/benchmark.h>

#include <deque>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

using namespace quantix;

// Work this small is timed a batch at a time, so the clock's own cost does not count.
constexpr int kBatch = 256;

struct Catalogue {
    TCategories categories;
    std::unordered_map<std::string, std::pair<int, int>> symbols; // the floor's lookup
    Catalogue() {
        std::deque<std::string> names;
        for (const std::string& name : BuiltinCategoryNames())
            if (name != "Currency") names.push_back(name);
        InstallCategories(categories, names, "");
        for (int c = 0; c < categories.Count(); ++c)
            for (int u = 0; u < categories.CategoryAt(c).UnitCount(); ++u)
                symbols.emplace(categories.CategoryAt(c).UnitAt(u).Symbol, std::pair(c, u));
    }
};

void readQuantity(benchmark::State& state, const std::string& text, const std::string& number,
                  const std::string& symbol) {
    static const Catalogue catalogue;
    const QuantityReader reader(catalogue.categories);
    const Quantity check = reader.Read(text);
    bench::timeBesideFloor(
        state,
        [&] {
            for (int i = 0; i < kBatch; ++i)
                benchmark::DoNotOptimize(reader.Read(text));
        },
        [&] {
            for (int i = 0; i < kBatch; ++i) {
                benchmark::DoNotOptimize(EvaluateExpression(number));
                benchmark::DoNotOptimize(catalogue.symbols.find(symbol));
            }
        })
        .report(state, kBatch, "ns");
    state.SetLabel('"' + text + "\" -> " + catalogue.categories.CategoryAt(check.category).Name);
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"5 ft 10 in", "ft"},
        {"60 km/h", "kph"},
        {"60 mph", "mph"},
        {"1 kg*m/s^2", "N"},
        {"100 \xB0"
         "C",
         "C\xB0"},
    };
    for (const auto& [text, symbol] : cases)
        benchmark::RegisterBenchmark(
            "BM_ReadQuantity",
            [text = std::string(text), symbol = std::string(symbol)](benchmark::State& state) {
                readQuantity(state, text, "60", symbol);
            })
            ->Unit(benchmark::kMicrosecond)
            ->UseManualTime();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
