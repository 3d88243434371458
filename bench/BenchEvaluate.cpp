/*
 * Times EvaluateExpression with Google Benchmark, from one-character entries to generated texts of
 * 150,001 characters. Short entries run both in rotation, for a mean, and singly, to show which
 * kind costs what. Long ones stress one trait each, such as nesting depth, operator count or digit
 * count, and may end in an exception. BENCHMARK_CAPTURE evaluates its arguments when the case is
 * called, before the timing loop, so building a long text is not part of the result.
 */
#include "entry/Misc.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using quantix::EvaluateExpression;

// Reserving the full length first avoids regrowing the string. A count of 0 gives an empty string,
// and "1/3+" with a count of 2 gives "1/3+1/3+".
std::string repeated(const std::string& part, std::size_t count) {
    std::string s;
    s.reserve(part.size() * count);
    for (std::size_t i = 0; i < count; ++i)
        s += part;
    return s;
}

// Entries as people type them; one iteration evaluates one of them.
void BM_TypicalEntry(benchmark::State& state) {
    const std::vector<std::string> entries = {
        "12*25.4", "3*12", "2^10/3", "sin(pi/6)+1", "(1+2)*(3+4)/5",
    };
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(EvaluateExpression(entries[i]));
        // Wrapping by comparison keeps a division out of the timed loop.
        if (++i == entries.size()) i = 0;
    }
}
BENCHMARK(BM_TypicalEntry);

void BM_SingleEntry(benchmark::State& state, const char* entry) {
    // Converted once out here, so that the loop does not also time making a string.
    const std::string text = entry;
    for (auto _ : state)
        benchmark::DoNotOptimize(EvaluateExpression(text));
}
BENCHMARK_CAPTURE(BM_SingleEntry, product, "12*25.4");
BENCHMARK_CAPTURE(BM_SingleEntry, plainNumber, "3");
BENCHMARK_CAPTURE(BM_SingleEntry, power, "2^10/3");
BENCHMARK_CAPTURE(BM_SingleEntry, function, "sin(pi/6)+1");
BENCHMARK_CAPTURE(BM_SingleEntry, parentheses, "(1+2)*(3+4)/5");

// Pasted or generated entries: each must evaluate, or fail, within a moment. The text is
// about 100,000 characters unless the name says otherwise.
void BM_LongEntry(benchmark::State& state, std::string text) {
    for (auto _ : state) {
        // The try block sits inside the loop, so an entry that throws still completes its
        // iteration, with the cost of the throw included.
        try {
            benchmark::DoNotOptimize(EvaluateExpression(text));
        } catch (const quantix::Exception&) {
        }
    }
    state.counters["chars"] = double(text.size());
}
// The final "1" gives the last "+" its right operand. The text is 16 * 6,250 + 1 = 100,001
// characters.
BENCHMARK_CAPTURE(BM_LongEntry, mixedOperators, repeated("12*25.4+3-2^2/7+", 6250) + "1")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LongEntry, smallQuotients, repeated("1/3+", 25000) + "1")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LongEntry, nested10000, repeated("(", 10000) + "1" + repeated(")", 10000))
    ->Unit(benchmark::kMillisecond);
// Each level leaves an addition open until the innermost one is done: two levels would read
// (1+(1+1)).
BENCHMARK_CAPTURE(BM_LongEntry, nestedSums, repeated("(1+", 25000) + "1" + repeated(")", 25000))
    ->Unit(benchmark::kMillisecond);
// The name is repeated without parentheses, as in sinsin0, so each call's argument is the next
// call.
BENCHMARK_CAPTURE(BM_LongEntry, sinChain50000, repeated("sin", 50000) + "0")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LongEntry, minusSigns, repeated("-", 100000) + "1")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LongEntry, longNumber, "1." + repeated("3", 100000))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LongEntry, unmatchedOpen, repeated("(", 100000))
    ->Unit(benchmark::kMillisecond);
// The dearest term there is, as often as fits: 12,500 products of 1754 factors each.
BENCHMARK_CAPTURE(BM_LongEntry, factorials, repeated("!1754*0+", 12500) + "1")
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LongEntry, subtractions, repeated("9-", 50000) + "1")
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
