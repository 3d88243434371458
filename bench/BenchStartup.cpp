// The package side of start-up (TPackageLibrary::Startup: the survey of the folder and the
// load of the package chosen) on a folder of 100 packages beside a folder of one. Both load
// the same active package of the 36 built-in categories, so the one-package start-up is the
// floor and the difference is what the 99 other files cost. BM_StartupBesideOne runs the two
// in turn for their ratio; bench/startup-instructions.sh counts their instructions.
#include "bench/Floor.h"
#include "builtin/BuiltinCatalogue.h"
#include "model/Category.h"
#include "model/PackageLibrary.h"
#include "tests/support/TempFolder.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <deque>
#include <string>
#include <vector>

namespace {

using quantix::TCategories;
using quantix::TPackageLibrary;

// "Bench.qx" active, then inactive copies under other captions ("Spare 01.qx", ...), which
// sort after it.
void writeFolder(const std::string& dir, int packages) {
    TCategories package;
    const std::vector<std::string> names = quantix::BuiltinCategoryNames();
    std::deque<std::string> list(names.begin(), names.end());
    quantix::InstallCategories(package, list, dir);
    package.PackageName = "Bench";
    package.Active = true;
    package.SaveToFile(dir + "Bench.qx");
    package.Active = false;
    for (int i = 1; i < packages; ++i) {
        char caption[16];
        std::snprintf(caption, sizeof caption, "Spare %02d", i);
        package.PackageName = caption;
        package.SaveToFile(dir + caption + ".qx");
    }
}

// Written once, removed at exit.
struct Folders {
    quantix::test::TempFolder oneFolder, hundredFolder;
    std::string one = oneFolder.dir(), hundred = hundredFolder.dir();
    Folders() {
        writeFolder(one, 1);
        writeFolder(hundred, 100);
    }
};

const std::string& folderOf(int packages) {
    static const Folders folders;
    return packages == 1 ? folders.one : folders.hundred;
}

void startup(const std::string& dir, benchmark::State& state) {
    TPackageLibrary library(dir);
    if (!library.Startup()) state.SkipWithError("no package");
    benchmark::DoNotOptimize(library.Categories.Items.data());
}

void BM_Startup(benchmark::State& state) {
    const std::string& dir = folderOf(static_cast<int>(state.range(0)));
    for (auto _ : state) startup(dir, state);
}

// The time is the 100-package start-ups'; the counters give the medians of both and their
// ratio (bench/Floor.h).
void BM_StartupBesideOne(benchmark::State& state) {
    const std::string& one = folderOf(1);
    const std::string& hundred = folderOf(100);
    quantix::bench::timeBesideFloor(
        state, [&] { startup(hundred, state); }, [&] { startup(one, state); })
        .report(state, 1, "ms");
}

BENCHMARK(BM_Startup)->Arg(1)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupBesideOne)->Unit(benchmark::kMillisecond)->UseManualTime();

} // namespace

BENCHMARK_MAIN();
