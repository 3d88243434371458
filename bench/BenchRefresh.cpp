// The rebuild of the main window (RefreshWindow) on the largest built-in category (Currency,
// 167 units) and on a first category of 10,000 and of 100,000 units, each beside its floor: one
// pass of the conversions and texts (label and value, with the program's own conversion and number
// text) of the rows the table shows. With the drawing the rebuild causes, the floor is a bare table
// view of the same size over a model that makes those texts when asked, drawn.
// Every figure is timed in turn with its floor (bench/Floor.h): Time is the figure's, CPU
// covers both.

#include "bench/BenchWindow.h"
#include "bench/Floor.h"
#include "bench/OnFirstUse.h"
#include "builtin/BuiltinCatalogue.h"
#include "entry/NumberText.h"
#include "model/Category.h"
#include "model/PackageLibrary.h"
#include "platform/gui/Ansi.h"
#include "ui/main/Application.h"
#include "ui/main/FrmMain.h"
#include "ui/main/UnitTable.h"

#include <QAbstractItemView>
#include <QAbstractTableModel>
#include <QComboBox>
#include <QHeaderView>
#include <QProxyStyle>
#include <QScrollBar>
#include <QTableView>

#include <benchmark/benchmark.h>

#include <charconv>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace quantix;

struct CurrencySetup : bench::BenchWindow {
    CurrencySetup()
        : BenchWindow([](TCategories& categories, const std::string& programDir) {
              // Writes the default rate file into the temporary folder and reads it.
              std::deque<std::string> list = {"Currency"};
              InstallCategories(categories, list, programDir);
          }) {
        window->RefreshWindow();
    }
};

// A first category of `Units` units, shown from its middle.
template <int Units> struct LargeSetup : bench::BenchWindow {
    LargeSetup()
        : BenchWindow([](TCategories& categories, const std::string&) {
              categories.AddCategory("Many");
              TCategory& many = categories.CategoryAt(0);
              for (int u = 0; u < Units; ++u)
                  many.AppendUnit("u" + std::to_string(u), "unit " + std::to_string(u),
                                  1.0L + u / 7.0L);
              many.SelectedUnit = Units / 2;
          }) {
        window->RefreshWindow();
    }
};

// The units of the rows the table shows now, a row cut off at the bottom included.
std::vector<int> unitsShown(const TFrmMain& window) {
    const TUnitGrid& grid = *window.Grid2;
    const auto& model = static_cast<const TUnitTableModel&>(*grid.model());
    const int first = grid.rowAt(0);
    int last = grid.rowAt(grid.viewport()->height() - 1);
    if (last < 0) last = grid.rowCount() - 1;
    std::vector<int> units;
    for (int row = std::max(first, 0); row <= last; ++row)
        if (const int unit = model.unitOfRow(row); unit >= 0) units.push_back(unit);
    return units;
}

QString labelText(const TFrmMain& window, const TUnit& unit) {
    std::string label = unit.Symbol;
    if (window.ShowDefinitions) label += " (" + unit.Name + ')';
    return fromAnsi(label);
}

QString valueText(const TFrmMain& window, const TCategory& c, int unit) {
    char text[kNumberTextCapacity];
    return fromAnsi(std::string_view(
        text, FormatValueTo(text, c.ConvertTo(unit), window.Precision, window.ExponentFormat)));
}

// The floor of a rebuild: each row in sight converted and its two texts made, once.
void rowsShownPass(const TFrmMain& window, const TCategory& c, const std::vector<int>& units) {
    for (int unit : units) {
        QString label = labelText(window, c.UnitAt(unit));
        QString value = valueText(window, c, unit);
        benchmark::DoNotOptimize(label);
        benchmark::DoNotOptimize(value);
    }
}

// Every unit of the category, its texts made only when the view asks for them.
class BareRows : public QAbstractTableModel {
public:
    BareRows(const TFrmMain& window, const TCategory& c) : m_window(window), m_category(c) {}
    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : m_category.UnitCount();
    }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole) return QVariant();
        return index.column() == 0 ? labelText(m_window, m_category.UnitAt(index.row()))
                                   : valueText(m_window, m_category, index.row());
    }

private:
    const TFrmMain& m_window;
    const TCategory& m_category;
};

// A bare table view placed as the window's table is: same size, font, columns, rows and
// scrolling, and drawn the same cheap way (no word wrap, no horizontal scroll bar).
struct BareTable {
    BareRows rows;
    QTableView view;

    BareTable(const TFrmMain& window, const TCategory& c) : rows(window, c) {
        const TUnitGrid& grid = *window.Grid2;
        view.setModel(&rows);
        view.setFont(grid.font());
        view.setWordWrap(false);
        view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.horizontalHeader()->hide();
        view.verticalHeader()->hide();
        view.verticalHeader()->setDefaultSectionSize(grid.verticalHeader()->defaultSectionSize());
        view.setColumnWidth(0, grid.columnWidth(0));
        view.setColumnWidth(1, grid.columnWidth(1));
        view.resize(grid.size());
        view.show();
        view.verticalScrollBar()->setValue(grid.verticalScrollBar()->value());
    }
};

struct Fixtures {
    bench::OnFirstUse<CurrencySetup> currency;
    bench::OnFirstUse<LargeSetup<10000>> large;
    bench::OnFirstUse<LargeSetup<100000>> huge;
};

bench::BenchWindow& setupOf(Fixtures& f, int units) {
    if (units == 100000) return f.huge();
    if (units == 10000) return f.large();
    return f.currency();
}

void reportShown(benchmark::State& state, const bench::BenchWindow& s,
                 const std::vector<int>& shown) {
    state.counters["units"] = s.library->Categories.CategoryAt(0).UnitCount();
    state.counters["rows_shown"] = static_cast<double>(shown.size());
}

void refreshWindow(benchmark::State& state, Fixtures& f, int large) {
    bench::BenchWindow& s = setupOf(f, large);
    const TCategory& c = s.library->Categories.CategoryAt(0);
    const std::vector<int> shown = unitsShown(*s.window);
    bench::timeBesideFloor(
        state, [&] { s.window->RefreshWindow(); }, [&] { rowsShownPass(*s.window, c, shown); })
        .report(state);
    reportShown(state, s, shown);
}

// The rebuild and the drawing of the rows it shows into a picture, as an exposure would.
void refreshAndPaint(benchmark::State& state, Fixtures& f, int large) {
    bench::BenchWindow& s = setupOf(f, large);
    const TCategory& c = s.library->Categories.CategoryAt(0);
    const std::vector<int> shown = unitsShown(*s.window);
    BareTable bare(*s.window, c);
    bench::timeBesideFloor(
        state,
        [&] {
            s.window->RefreshWindow();
            benchmark::DoNotOptimize(s.window->Grid2->grab());
        },
        [&] { benchmark::DoNotOptimize(bare.view.grab()); })
        .report(state);
    reportShown(state, s, shown);
}

// A drop-down list under the field, as the window's unit selector opens.
class DropDownList : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* data) const override {
        return hint == SH_ComboBox_Popup ? 0 : QProxyStyle::styleHint(hint, option, widget, data);
    }
};

// The unit selector opened and closed on a category of 100,000 units, beside a selector of the
// same look over as many units as it shows at once (maxVisibleItems): opening should cost what
// the rows in sight cost, whatever the category's size.
void unitSelectorOpens(benchmark::State& state, Fixtures& f) {
    bench::BenchWindow& s = setupOf(f, 100000);
    QComboBox* selector = s.window->EntryUnit;
    const TCategory& c = s.library->Categories.CategoryAt(0);
    DropDownList style; // outlives the selector that uses it
    QComboBox bare;
    bare.setStyle(&style);
    bare.setFont(selector->font());
    for (int i = 0; i < selector->maxVisibleItems(); ++i)
        bare.addItem(labelText(*s.window, c.UnitAt(i)));
    bare.setGeometry(selector->geometry());
    bare.show();
    bench::waitUntilExposed(bare);
    bench::timeBesideFloor(
        state,
        [&] {
            selector->showPopup();
            benchmark::DoNotOptimize(selector->view()->viewport()->grab());
            selector->hidePopup();
        },
        [&] {
            bare.showPopup();
            benchmark::DoNotOptimize(bare.view()->viewport()->grab());
            bare.hidePopup();
        })
        .report(state);
    state.counters["units"] = selector->count();
}

// The cells of every unit as the window's model makes them (conversion, number text, QString),
// beside a plain double conversion written by std::to_chars with 6 digits; per cell.
void tableCells(benchmark::State& state, Fixtures& f) {
    CurrencySetup& s = f.currency();
    const TCategory& c = s.library->Categories.CategoryAt(0);
    const Extended value = c.Value;
    const Extended from = c.UnitAt(c.InputUnit).Factor;
    std::vector<double> factors;
    for (int i = 0; i < c.UnitCount(); ++i)
        factors.push_back(static_cast<double>(c.UnitAt(i).Factor));
    bench::timeBesideFloor(
        state,
        [&] {
            for (int i = 0; i < c.UnitCount(); ++i) {
                QString cell = valueText(*s.window, c, i);
                benchmark::DoNotOptimize(cell);
            }
        },
        [&] {
            for (double to : factors) {
                char text[32];
                const auto end =
                    std::to_chars(text, text + sizeof text, static_cast<double>(from * value) / to,
                                  std::chars_format::general, 6)
                        .ptr;
                QString cell = QString::fromLatin1(text, end - text);
                benchmark::DoNotOptimize(cell);
            }
        })
        .report(state, c.UnitCount(), "ns");
    state.counters["units"] = c.UnitCount();
}

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    Fixtures fixtures;
    for (const int large : {167, 10000, 100000}) {
        const std::string units = '/' + std::to_string(large);
        benchmark::RegisterBenchmark(
            ("BM_RefreshWindow" + units).c_str(),
            [&fixtures, large](benchmark::State& state) { refreshWindow(state, fixtures, large); })
            ->Unit(benchmark::kMicrosecond)
            ->UseManualTime();
        benchmark::RegisterBenchmark(("BM_RefreshAndPaint" + units).c_str(),
                                     [&fixtures, large](benchmark::State& state) {
                                         refreshAndPaint(state, fixtures, large);
                                     })
            ->Unit(benchmark::kMicrosecond)
            ->UseManualTime();
    }
    benchmark::RegisterBenchmark(
        "BM_UnitSelectorOpens/100000",
        [&fixtures](benchmark::State& state) { unitSelectorOpens(state, fixtures); })
        ->Unit(benchmark::kMicrosecond)
        ->UseManualTime();
    benchmark::RegisterBenchmark(
        "BM_TableCells/167", [&fixtures](benchmark::State& state) { tableCells(state, fixtures); })
        ->Unit(benchmark::kMicrosecond)
        ->UseManualTime();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
