// The find pop-up over a catalogue of over 10,000 units (bench/BigCatalogue.h): one character
// typed into its field, until the list shows the narrowed matches, painted.

#include "bench/BenchWindow.h"
#include "bench/BigCatalogue.h"
#include "model/PackageLibrary.h"
#include "ui/main/Application.h"
#include "ui/main/FindUnit.h"
#include "ui/main/FrmMain.h"

#include <QLineEdit>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace quantix;

// The base constructor fills the catalogue and shows the window before this body runs, so the
// click finds a complete window to open the pop-up from.
struct Setup : bench::BenchWindow {
    Setup()
        : BenchWindow([](TCategories& categories, const std::string&) {
              bench::fillBigCatalogue(categories);
          }) {
        window->sbtnFindClick();
    }

    FindUnitPopup& popup() { return *window->FindPopup; }
};

// Built on the first call, from within a benchmark, because widgets may only be created once main
// has made the application object.
Setup& setup() {
    static Setup s;
    return s;
}

// The text already in the field, then the character whose typing is timed.
const std::vector<std::pair<QString, QString>> kSteps = {
    {"", "m"}, {"me", "t"}, {"fur", "l"}, {"ps", "i"}};

void BM_PopupTypesOneCharacter(benchmark::State& state) {
    Setup& s = setup();
    const auto& [before, typed] = kSteps[static_cast<std::size_t>(state.range(0))];
    QLineEdit* field = s.popup().field();
    QTreeView* list = s.popup().list();
    for (auto _ : state) {
        // Putting the earlier text back triggers work of its own, which is kept out of the timing.
        state.PauseTiming();
        field->setText(before);
        state.ResumeTiming();
        // setText leaves the cursor at the end, so "fur" and "l" make "furl".
        field->insert(typed);
        // repaint() draws at once, whereas update() would only queue a paint event that this loop
        // never gets to process.
        list->viewport()->repaint();
    }
    state.SetLabel(('"' + before + "\" + \"" + typed + '"').toStdString());
    state.counters["units"] = bench::unitCount(s.library->Categories);
    // Read after the last iteration, so it counts the matches for the full text.
    state.counters["matches"] = s.popup().model().rowCount();
}
// The range supplies the positions in kSteps and must change along with its four entries.
BENCHMARK(BM_PopupTypesOneCharacter)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // Qt picks its platform when the application object is made, so this must come first. A
    // platform the user has set is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
