// Cost of one full rebuild of the main window on the largest category (Currency, 167 units),
// beside the bare cost of the conversions and number texts a rebuild of every row needs, and
// the rebuild of a 10,000-unit category, alone and with the repaint of the table it causes.

#include "bench/BenchWindow.h"
#include "builtin/BuiltinCatalogue.h"
#include "entry/NumberText.h"
#include "model/Category.h"
#include "model/PackageLibrary.h"
#include "platform/gui/Ansi.h"
#include "ui/main/Application.h"
#include "ui/main/FrmMain.h"

#include <benchmark/benchmark.h>

#include <deque>
#include <memory>
#include <string>

namespace {

using namespace quantix;

struct Setup : bench::BenchWindow {
    Setup()
        : BenchWindow([](TCategories& categories, const std::string& programDir) {
              // Writes the default rate file into the temporary folder and reads it.
              std::deque<std::string> list = {"Currency"};
              InstallCategories(categories, list, programDir);
          }) {
        window->RefreshWindow();
    }

    TCategory& currency() { return library->Categories.CategoryAt(0); }
};

Setup& setup() {
    static Setup s;
    return s;
}

// A first category of 10,000 units, shown.
struct LargeSetup : bench::BenchWindow {
    LargeSetup()
        : BenchWindow([](TCategories& categories, const std::string&) {
              categories.AddCategory("Many");
              TCategory& many = categories.CategoryAt(0);
              for (int u = 0; u < 10000; ++u)
                  many.AddUnit("u" + std::to_string(u), "unit " + std::to_string(u),
                               1.0L + u / 7.0L);
              many.SelectedUnit = 5000;
          }) {
        window->RefreshWindow();
    }
};

LargeSetup& largeSetup() {
    static LargeSetup s;
    return s;
}

void BM_RefreshWindow10000(benchmark::State& state) {
    LargeSetup& s = largeSetup();
    for (auto _ : state)
        s.window->RefreshWindow();
}
BENCHMARK(BM_RefreshWindow10000)->Unit(benchmark::kMicrosecond);

// The rebuild and the drawing of the rows it shows.
void BM_RefreshAndPaint10000(benchmark::State& state) {
    LargeSetup& s = largeSetup();
    for (auto _ : state) {
        s.window->RefreshWindow();
        // Draws the rows in view into a picture, as an exposure would on screen.
        benchmark::DoNotOptimize(s.window->Grid2->grab());
    }
}
BENCHMARK(BM_RefreshAndPaint10000)->Unit(benchmark::kMicrosecond);

void BM_RefreshWindow(benchmark::State& state) {
    Setup& s = setup();
    for (auto _ : state)
        s.window->RefreshWindow();
    state.counters["units"] = s.currency().UnitCount();
}
BENCHMARK(BM_RefreshWindow)->Unit(benchmark::kMicrosecond);

// What a rebuild cannot do without: every unit converted and written twice (both grids).
void BM_BareConversions(benchmark::State& state) {
    Setup& s = setup();
    const TCategory& c = s.currency();
    for (auto _ : state) {
        for (int pass = 0; pass < 2; ++pass) {
            for (int i = 0; i < c.UnitCount(); ++i) {
                std::string text = FormatValue(c.ConvertTo(i), 6, false);
                benchmark::DoNotOptimize(text);
            }
        }
    }
    state.counters["units"] = c.UnitCount();
}
BENCHMARK(BM_BareConversions)->Unit(benchmark::kMicrosecond);

// One table cell as the model makes it when a row is drawn: conversion, number text, QString.
void BM_TableCell(benchmark::State& state) {
    Setup& s = setup();
    const TCategory& c = s.currency();
    int i = 0;
    for (auto _ : state) {
        char text[kNumberTextCapacity];
        QString cell = fromAnsi(
            std::string_view(text, FormatValueTo(text, c.ConvertTo(i), 6, false)));
        benchmark::DoNotOptimize(cell);
        if (++i == c.UnitCount()) i = 0;
    }
}
BENCHMARK(BM_TableCell);

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
