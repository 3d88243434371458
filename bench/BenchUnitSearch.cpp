// Finding units over a catalogue of over 10,000 (bench/BigCatalogue.h). The case that matters
// while typing is narrowing the previous result by one more character; a fresh search of the
// same text is shown beside it. Each is timed in turn with its floor (bench/BareSearch.h: one
// plain pass over the same candidates; bench/Floor.h): Time is the figure's, CPU covers both.

#include "bench/BareSearch.h"
#include "bench/BigCatalogue.h"
#include "bench/Floor.h"
#include "bench/OnFirstUse.h"
#include "model/UnitSearch.h"

#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace quantix;

struct Catalogue {
    TCategories big;
    Catalogue() { bench::fillBigCatalogue(big); }
};

// The text before the last character, and the whole text.
const std::vector<std::pair<std::string, std::string>> kSteps = {
    {"", "m"},       // the first character: from every unit
    {"me", "met"},   // a common stem
    {"fur", "furl"}, // a rare word
    {"ps", "psi"},   // an exact symbol
};

void narrowByOneCharacter(benchmark::State& state, const TCategories& catalogue) {
    const auto& [before, after] = kSteps[static_cast<std::size_t>(state.range(0))];
    const std::vector<UnitMatch> previous = findUnits(catalogue, before);
    const bench::BareSearch bare;
    const std::vector<UnitMatch> barePrevious = bare.find(catalogue, before);
    std::size_t found = 0, bareFound = 0;
    bench::timeBesideFloor(
        state,
        [&] {
            std::vector<UnitMatch> next = narrowUnits(catalogue, previous, after);
            found = next.size();
            benchmark::DoNotOptimize(next);
        },
        [&] {
            std::vector<UnitMatch> next = bare.narrow(catalogue, barePrevious, after);
            bareFound = next.size();
            benchmark::DoNotOptimize(next);
        })
        .report(state);
    state.SetLabel('"' + before + "\" -> \"" + after + '"');
    state.counters["units"] = bench::unitCount(catalogue);
    state.counters["candidates"] = static_cast<double>(previous.size());
    state.counters["matches"] = static_cast<double>(found);
    // The floor ignores accents, so it may find fewer.
    state.counters["floor_matches"] = static_cast<double>(bareFound);
}

void freshSearch(benchmark::State& state, const TCategories& catalogue) {
    const std::string& typed = kSteps[static_cast<std::size_t>(state.range(0))].second;
    const bench::BareSearch bare;
    bench::timeBesideFloor(
        state,
        [&] {
            std::vector<UnitMatch> matches = findUnits(catalogue, typed);
            benchmark::DoNotOptimize(matches);
        },
        [&] {
            std::vector<UnitMatch> matches = bare.find(catalogue, typed);
            benchmark::DoNotOptimize(matches);
        })
        .report(state);
    state.SetLabel('"' + typed + '"');
    state.counters["units"] = bench::unitCount(catalogue);
}

} // namespace

int main(int argc, char** argv) {
    bench::OnFirstUse<Catalogue> catalogue;
    benchmark::RegisterBenchmark(
        "BM_NarrowByOneCharacter",
        [&](benchmark::State& state) { narrowByOneCharacter(state, catalogue().big); })
        ->DenseRange(0, 3)
        ->Unit(benchmark::kMicrosecond)
        ->UseManualTime();
    benchmark::RegisterBenchmark(
        "BM_FreshSearch", [&](benchmark::State& state) { freshSearch(state, catalogue().big); })
        ->DenseRange(0, 3)
        ->Unit(benchmark::kMicrosecond)
        ->UseManualTime();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
