// Reading hostile rate files into the Currency category: one line of 20 MB of words (refused
// unread, being over the 16 MB limit), one line of 15 MB of words (just under it: read, and its
// name refused as too long) and 100,000 distinct data lines (all read). Besides the time, every case reports the peak of heap bytes in use
// during one reading, counted by this program's own operator new, and that peak divided by
// the file's size.
#include "builtin/CurrencyFile.h"
#include "model/Category.h"
#include "platform/Exception.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include <malloc.h>

namespace {

std::atomic<std::size_t> g_inUse{0};
std::atomic<std::size_t> g_peak{0};

void noteAllocated(void* p) {
    if (!p) return;
    const std::size_t now = g_inUse += malloc_usable_size(p);
    std::size_t peak = g_peak.load();
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
    }
}

} // namespace

void* operator new(std::size_t size) {
    void* p = std::malloc(size ? size : 1);
    if (!p) throw std::bad_alloc();
    noteAllocated(p);
    return p;
}
// This operator delete frees what the operator new above took from malloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    if (!p) return;
    g_inUse -= malloc_usable_size(p);
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept { operator delete(p); }
#pragma GCC diagnostic pop

namespace {

const quantix::test::TempFolder& folder() {
    static const quantix::test::TempFolder f; // removed at exit
    return f;
}

// One line: a symbol, words up to `bytes` and a rate at the very end, so the name is the
// whole line.
std::string oneLine(std::size_t bytes) {
    std::string text = "ABC";
    static const char* const kWords[] = {"Dollar", "Pound", "of", "New", "Mark", "Franc"};
    for (std::size_t i = 0; text.size() + 4 < bytes; ++i) {
        text += ' ';
        text += kWords[i % 6];
    }
    return text + " 1.0";
}

// Distinct symbols, each with a name and a rate, in the form of the default file.
std::string manyLines(int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "C" + std::to_string(i) + " Currency number " + std::to_string(i) + " 0.5\r\n";
    return text;
}

// `refused`: the reading is expected to end with an error (the file, or its one line, refused).
void readRateFile(benchmark::State& state, const std::string& content, bool refused) {
    const std::string dir = folder().dir();
    folder().write("Currency.txt", content);
    std::size_t peak = 0;
    for (auto _ : state) {
        quantix::TCategory currency;
        const std::size_t before = g_inUse.load();
        g_peak = before;
        try {
            quantix::ReadCurrencyUnits(currency, dir);
            if (refused) state.SkipWithError("a hostile file was taken");
        } catch (const quantix::Exception&) {
            if (!refused) state.SkipWithError("reading failed");
        }
        peak = std::max(peak, g_peak.load() - before);
        benchmark::DoNotOptimize(currency.UnitCount());
    }
    state.counters["file_MB"] = static_cast<double>(content.size()) / 1e6;
    state.counters["peak_MB"] = static_cast<double>(peak) / 1e6;
    state.counters["peak_per_file_byte"] =
        static_cast<double>(peak) / static_cast<double>(content.size());
}

void BM_OneLine20MB(benchmark::State& state) {
    static const std::string content = oneLine(20'000'000);
    readRateFile(state, content, true);
}
void BM_OneLine15MB(benchmark::State& state) {
    static const std::string content = oneLine(15'000'000);
    readRateFile(state, content, true);
}
void BM_Lines100000(benchmark::State& state) {
    static const std::string content = manyLines(100'000);
    readRateFile(state, content, false);
}

} // namespace

BENCHMARK(BM_OneLine20MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OneLine15MB)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Lines100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
