// Loading and saving a package of about 10 MB, beside plain read(2) and write(2) of the same
// bytes in 1024-byte calls, so the stream's overhead over the system calls shows directly;
// BM_LoadBesideRead alternates the two for the ratio of their rates.
// The plain write is flushed to disk with fsync, as every save is.
#include "model/Category.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace {

using quantix::TCategories;
using quantix::TCategory;

constexpr std::size_t kChunk = 1024;

const std::string& benchDir() {
    static const quantix::test::TempFolder folder; // removed at exit
    static const std::string dir = folder.dir();
    return dir;
}

// Many categories of typical units: short symbols, names of a word or two, assorted factors.
void fillPackage(TCategories& package) {
    static const char* const kSymbols[] = {"m", "km", "cm", "mm", "\xB5m", "in", "ft", "yd",
                                           "mi", "nmi", "ly", "pc", "au", "ch", "fur", "ftm"};
    static const char* const kNames[] = {"meters", "kilometers", "centimeters", "millimeters",
                                         "micrometers", "inches", "feet", "yards", "miles",
                                         "nautical miles", "light years", "parsecs",
                                         "astronomical units", "chains", "furlongs", "fathoms"};
    package.PackageName = "Benchmark";
    std::mt19937 random(7);
    std::uniform_real_distribution<long double> factor(1e-6L, 1e6L);
    for (int c = 0; c < 3600; ++c) {
        package.AddCategory("Category " + std::to_string(c));
        TCategory& category = package.CategoryAt(c);
        for (int u = 0; u < 96; ++u) {
            const std::string symbol = kSymbols[u % 16] + std::to_string(u / 16);
            category.AddUnit(symbol, kNames[u % 16], factor(random));
        }
        category.Value = factor(random);
        category.SelectedUnit = c % 96;
    }
}

const std::string& packageFile() {
    static const std::string path = [] {
        TCategories package;
        fillPackage(package);
        const std::string file = benchDir() + "Benchmark.qx";
        package.SaveToFile(file);
        return file;
    }();
    return path;
}

std::int64_t packageSize() { return static_cast<std::int64_t>(std::filesystem::file_size(packageFile())); }

// Reading a package into an empty catalogue. Destroying it again is not loading and is kept
// out of the timing.
void BM_LoadPackage(benchmark::State& state) {
    const std::string& file = packageFile();
    for (auto _ : state) {
        auto package = std::make_unique<TCategories>();
        package->LoadFromFile(file);
        benchmark::DoNotOptimize(package->Items.data());
        state.PauseTiming();
        package.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * packageSize());
}

// Loading over a loaded package: the previous package's categories and units are read into
// again, and those left over destroyed.
void BM_ReloadPackage(benchmark::State& state) {
    const std::string& file = packageFile();
    TCategories package;
    for (auto _ : state) {
        package.LoadFromFile(file);
        benchmark::DoNotOptimize(package.Items.data());
    }
    state.SetBytesProcessed(state.iterations() * packageSize());
}

bool plainRead(const std::string& file, std::vector<char>& buffer) {
    const int fd = ::open(file.c_str(), O_RDONLY);
    if (fd < 0) return false;
    while (::read(fd, buffer.data(), kChunk) > 0) benchmark::ClobberMemory();
    ::close(fd);
    return true;
}

void BM_PlainRead(benchmark::State& state) {
    const std::string& file = packageFile();
    std::vector<char> buffer(kChunk);
    for (auto _ : state)
        if (!plainRead(file, buffer)) state.SkipWithError("open");
    state.SetBytesProcessed(state.iterations() * packageSize());
}

// The goal's ratio measured in one go: a plain read and a load in turn, so that what the
// machine is doing meanwhile weighs on both alike. The time is the loads'; the counters give
// each one's mean time per iteration and the load's rate as a share of the read's.
void BM_LoadBesideRead(benchmark::State& state) {
    using Clock = std::chrono::steady_clock;
    const std::string& file = packageFile();
    std::vector<char> buffer(kChunk);
    double readSeconds = 0, loadSeconds = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        if (!plainRead(file, buffer)) state.SkipWithError("open");
        const Clock::time_point read = Clock::now();
        auto package = std::make_unique<TCategories>();
        package->LoadFromFile(file);
        benchmark::DoNotOptimize(package->Items.data());
        const Clock::time_point loaded = Clock::now();
        package.reset();
        readSeconds += std::chrono::duration<double>(read - start).count();
        const double load = std::chrono::duration<double>(loaded - read).count();
        loadSeconds += load;
        state.SetIterationTime(load);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["read_ms"] = 1e3 * readSeconds / n;
    state.counters["load_ms"] = 1e3 * loadSeconds / n;
    state.counters["load_rate_of_read"] = readSeconds / loadSeconds;
}

void BM_SavePackage(benchmark::State& state) {
    TCategories package;
    package.LoadFromFile(packageFile());
    const std::string file = benchDir() + "Saved.qx";
    for (auto _ : state) package.SaveToFile(file);
    state.SetBytesProcessed(state.iterations() * packageSize());
}

void BM_PlainWrite(benchmark::State& state) {
    std::string bytes(static_cast<std::size_t>(packageSize()), '\0');
    {
        const int fd = ::open(packageFile().c_str(), O_RDONLY);
        if (fd < 0 || ::read(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
            state.SkipWithError("read");
        ::close(fd);
    }
    const std::string file = benchDir() + "Plain.qx";
    for (auto _ : state) {
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (fd < 0) state.SkipWithError("open");
        for (std::size_t pos = 0; pos < bytes.size(); pos += kChunk) {
            const std::size_t n = std::min(kChunk, bytes.size() - pos);
            if (::write(fd, bytes.data() + pos, n) != static_cast<ssize_t>(n))
                state.SkipWithError("write");
        }
        ::fsync(fd);
        ::close(fd);
    }
    state.SetBytesProcessed(state.iterations() * packageSize());
}

BENCHMARK(BM_LoadPackage)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReloadPackage)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LoadBesideRead)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_SavePackage)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
