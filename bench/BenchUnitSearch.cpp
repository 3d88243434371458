// Finding units over a catalogue of over 10,000 (bench/BigCatalogue.h). The case that matters
// while typing is narrowing the previous result by one more character; a fresh search of the
// same text is shown beside it.

#include "bench/BigCatalogue.h"
#include "model/UnitSearch.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace quantix;

const TCategories& catalogue() {
    static TCategories big;
    if (big.Count() == 0) bench::fillBigCatalogue(big);
    return big;
}

// The text before the last character, and the whole text.
const std::vector<std::pair<std::string, std::string>> kSteps = {
    {"", "m"},       // the first character: from every unit
    {"me", "met"},   // a common stem
    {"fur", "furl"}, // a rare word
    {"ps", "psi"},   // an exact symbol
};

void BM_NarrowByOneCharacter(benchmark::State& state) {
    const auto& [before, after] = kSteps[static_cast<std::size_t>(state.range(0))];
    const std::vector<UnitMatch> previous = findUnits(catalogue(), before);
    std::size_t found = 0;
    for (auto _ : state) {
        std::vector<UnitMatch> next = narrowUnits(catalogue(), previous, after);
        found = next.size();
        benchmark::DoNotOptimize(next);
    }
    state.SetLabel('"' + before + "\" -> \"" + after + '"');
    state.counters["units"] = bench::unitCount(catalogue());
    state.counters["candidates"] = static_cast<double>(previous.size());
    state.counters["matches"] = static_cast<double>(found);
}
BENCHMARK(BM_NarrowByOneCharacter)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

void BM_FreshSearch(benchmark::State& state) {
    const std::string& typed = kSteps[static_cast<std::size_t>(state.range(0))].second;
    for (auto _ : state) {
        std::vector<UnitMatch> matches = findUnits(catalogue(), typed);
        benchmark::DoNotOptimize(matches);
    }
    state.SetLabel('"' + typed + '"');
    state.counters["units"] = bench::unitCount(catalogue());
}
BENCHMARK(BM_FreshSearch)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
