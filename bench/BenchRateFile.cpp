// Reading hostile rate files into the Currency category: one line of 20 MB of words (refused
// unread, being over the 16 MB limit), one line of 15 MB of words (just under it: read, and its
// name refused as too long) and 100,000 distinct data lines (all read). Every case is timed in
// turn with its floor (bench/Floor.h: Time is the reading's, CPU covers both), and reports the
// peak of heap bytes in use during one reading, counted by this program's own operator new,
// that peak divided by the file's size, and the floor's peak beside it.
//
// The floor is a bare reader: the size rule, then one pass over the bytes in 64 KiB blocks,
// each line cut into symbol, name and rate and appended as a unit, a line with a symbol or name
// over 255 bytes refusing the file. No check of the symbols taken, no messages, no words.
#include "bench/Floor.h"
#include "builtin/CurrencyFile.h"
#include "model/Category.h"
#include "platform/Exception.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <new>
#include <string>
#include <string_view>
#include <vector>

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
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}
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

constexpr std::size_t kMaxText = 255;
constexpr std::uintmax_t kMaxFileSize = 16u * 1024u * 1024u;
// Longer than any line of a symbol and a name of at most kMaxText bytes and a rate.
constexpr std::size_t kLongestLine = 2 * kMaxText + 64;

// One line of the bare reader; false refuses the file.
bool takeLine(std::string_view line, quantix::TCategory& currency) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
        line.remove_suffix(1);
    const std::size_t symbolEnd = line.find(' ');
    const std::size_t rateBegin = line.rfind(' ');
    if (symbolEnd == std::string_view::npos) return line.empty();
    const std::string_view symbol = line.substr(0, symbolEnd);
    if (symbol == "//") return true;
    std::string_view name = line.substr(symbolEnd + 1, rateBegin - symbolEnd - 1);
    while (!name.empty() && name.front() == ' ')
        name.remove_prefix(1);
    if (symbol.size() > kMaxText || name.size() > kMaxText) return false;
    const std::string rate(line.substr(rateBegin + 1));
    currency.AppendUnit(std::string(symbol), std::string(name),
                        std::strtold(rate.c_str(), nullptr));
    return true;
}

bool bareRead(const std::string& path, quantix::TCategory& currency) {
    if (std::filesystem::file_size(path) > kMaxFileSize) return false;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    std::vector<char> block(64 * 1024);
    std::string line;
    bool tooLong = false;
    bool taken = true;
    for (std::size_t got; taken && (got = std::fread(block.data(), 1, block.size(), file)) > 0;) {
        const char* p = block.data();
        const char* const end = p + got;
        while (p < end) {
            const auto* lf = static_cast<const char*>(std::memchr(p, '\n', std::size_t(end - p)));
            const char* const stop = lf ? lf : end;
            if (line.size() + std::size_t(stop - p) > kLongestLine)
                tooLong = true;
            else if (!tooLong)
                line.append(p, stop);
            if (!lf) break;
            taken = !tooLong && takeLine(line, currency);
            if (!taken) break;
            line.clear();
            p = lf + 1;
        }
    }
    if (taken) taken = !tooLong && takeLine(line, currency);
    std::fclose(file);
    return taken;
}

// `refused`: the reading is expected to end with an error (the file, or its one line, refused).
void readRateFile(benchmark::State& state, const std::string& content, bool refused) {
    const std::string dir = folder().dir();
    folder().write("Currency.txt", content);
    const std::string path = dir + "Currency.txt";
    std::size_t peak = 0, floorPeak = 0;
    quantix::bench::BesideFloor times;
    for (auto _ : state) {
        double seconds = 0;
        {
            quantix::TCategory currency;
            const std::size_t before = g_inUse.load();
            g_peak = before;
            seconds = quantix::bench::secondsOf([&] {
                try {
                    quantix::ReadCurrencyUnits(currency, dir);
                    if (refused) state.SkipWithError("a hostile file was taken");
                } catch (const quantix::Exception&) {
                    if (!refused) state.SkipWithError("reading failed");
                }
            });
            peak = std::max(peak, g_peak.load() - before);
            benchmark::DoNotOptimize(currency.UnitCount());
        }
        state.SetIterationTime(seconds);
        quantix::TCategory currency;
        const std::size_t before = g_inUse.load();
        g_peak = before;
        const double floorSeconds = quantix::bench::secondsOf([&] {
            if (bareRead(path, currency) == refused) state.SkipWithError("the floor read wrongly");
        });
        floorPeak = std::max(floorPeak, g_peak.load() - before);
        times.add(seconds, floorSeconds);
        benchmark::DoNotOptimize(currency.UnitCount());
    }
    times.report(state, 1, "ms");
    state.counters["file_MB"] = static_cast<double>(content.size()) / 1e6;
    state.counters["peak_MB"] = static_cast<double>(peak) / 1e6;
    state.counters["floor_peak_MB"] = static_cast<double>(floorPeak) / 1e6;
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

BENCHMARK(BM_OneLine20MB)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_OneLine15MB)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_Lines100000)->Unit(benchmark::kMillisecond)->UseManualTime();

BENCHMARK_MAIN();
