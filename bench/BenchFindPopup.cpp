// The find pop-up over a catalogue of over 10,000 and over 100,000 units (bench/BigCatalogue.h),
// so that a keystroke's cost can be set beside the catalogue's size: one character
// typed into its field, until the list shows the narrowed matches, painted. Its floor is a bare
// field and list of the pop-up's size: the plain search of bench/BareSearch.h over the list's
// matches, a model that makes a row's texts when the list asks, and the list painted. Each is
// timed in turn with its floor (bench/Floor.h): Time is the figure's, CPU covers both.

#include "bench/BareSearch.h"
#include "bench/BenchWindow.h"
#include "bench/BigCatalogue.h"
#include "bench/Floor.h"
#include "bench/OnFirstUse.h"
#include "model/PackageLibrary.h"
#include "platform/gui/Ansi.h"
#include "ui/main/Application.h"
#include "ui/main/FindUnit.h"
#include "ui/main/FrmMain.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QTreeView>
#include <QVBoxLayout>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace quantix;

struct Setup : bench::BenchWindow {
    explicit Setup(int units)
        : BenchWindow([units](TCategories& categories, const std::string&) {
              bench::fillBigCatalogue(categories, units);
          }) {
        window->sbtnFindClick();
        // Until then a repaint draws nothing.
        bench::waitUntilExposed(popup());
    }

    // Showing another window closes a pop-up; this opens it again.
    void reopen() {
        if (popup().isVisible()) return;
        window->sbtnFindClick();
        bench::waitUntilExposed(popup());
    }

    FindUnitPopup& popup() { return *window->FindPopup; }
};

// The matches' labels and categories, made when asked.
class BareMatches : public QAbstractTableModel {
public:
    explicit BareMatches(const TCategories& catalogue) : m_catalogue(catalogue) {}

    void setMatches(std::vector<UnitMatch> matches) {
        beginResetModel();
        m_matches = std::move(matches);
        endResetModel();
    }
    const std::vector<UnitMatch>& matches() const { return m_matches; }

    int rowCount(const QModelIndex& parent) const override {
        return parent.isValid() ? 0 : static_cast<int>(m_matches.size());
    }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole) return QVariant();
        const UnitMatch& m = m_matches[std::size_t(index.row())];
        const TCategory& category = m_catalogue.CategoryAt(m.category);
        if (index.column() == 1) return fromAnsi(category.Name);
        const TUnit& unit = category.UnitAt(m.unit);
        return fromAnsi(unit.Symbol + " (" + unit.Name + ')');
    }

private:
    const TCategories& m_catalogue;
    std::vector<UnitMatch> m_matches;
};

// A field over a list, the pop-up's size; typing narrows the list's matches (or searches afresh
// when the text does not extend the last one).
struct BarePopup {
    const TCategories& catalogue;
    bench::BareSearch search;
    BareMatches matches;
    QWidget frame;
    QLineEdit* field = new QLineEdit(&frame);
    QTreeView* list = new QTreeView(&frame);
    std::string last;

    BarePopup(const TCategories& c, const QSize& size) : catalogue(c), matches(c) {
        list->setModel(&matches);
        list->setRootIsDecorated(false);
        list->setUniformRowHeights(true);
        list->header()->hide();
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        auto* layout = new QVBoxLayout(&frame);
        layout->setContentsMargins(3, 3, 3, 3);
        layout->addWidget(field);
        layout->addWidget(list, 1);
        QObject::connect(field, &QLineEdit::textChanged, &frame, [this](const QString& text) {
            const std::string typed = text.toStdString();
            if (typed.size() > last.size() && typed.starts_with(last))
                matches.setMatches(search.narrow(catalogue, matches.matches(), typed));
            else
                matches.setMatches(search.find(catalogue, typed));
            last = typed;
        });
        frame.resize(size);
        frame.show();
        bench::waitUntilExposed(frame);
        matches.setMatches(search.find(catalogue, std::string()));
    }
};

template <int Units> struct SetupOf : Setup {
    SetupOf() : Setup(Units) {}
};

struct Fixtures {
    bench::OnFirstUse<SetupOf<10000>> small;
    bench::OnFirstUse<SetupOf<100000>> large;
    Setup& setup(int units) {
        if (units > 10000) return large();
        return small();
    }
};

// The text already in the field, then the character whose typing is timed.
const std::vector<std::pair<QString, QString>> kSteps = {
    {"", "m"}, {"me", "t"}, {"fur", "l"}, {"ps", "i"}};

void popupTypesOneCharacter(benchmark::State& state, Fixtures& f) {
    Setup& s = f.setup(static_cast<int>(state.range(0)));
    const auto& [before, typed] = kSteps[static_cast<std::size_t>(state.range(1))];
    QLineEdit* field = s.popup().field();
    QTreeView* list = s.popup().list();
    BarePopup bare(s.library->Categories, s.popup().size());
    s.reopen();
    if (!s.popup().isVisible()) {
        state.SkipWithError("the pop-up did not open");
        return;
    }
    bench::BesideFloor times;
    for (auto _ : state) {
        field->setText(before);
        const double seconds = bench::secondsOf([&] {
            field->insert(typed);
            list->viewport()->repaint();
        });
        state.SetIterationTime(seconds);
        bare.field->setText(before);
        times.add(seconds, bench::secondsOf([&] {
                      bare.field->insert(typed);
                      bare.list->viewport()->repaint();
                  }));
    }
    times.report(state);
    state.SetLabel(('"' + before + "\" + \"" + typed + '"').toStdString());
    state.counters["units"] = bench::unitCount(s.library->Categories);
    // The rows shown hold the first 200 of them.
    state.counters["matches"] =
        static_cast<double>(s.popup().model().matches().size() + s.popup().model().more());
    state.counters["floor_matches"] = static_cast<double>(bare.matches.matches().size());
}

} // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    TApplication app(argc, argv);
    Fixtures fixtures;
    benchmark::RegisterBenchmark(
        "BM_PopupTypesOneCharacter",
        [&](benchmark::State& state) { popupTypesOneCharacter(state, fixtures); })
        ->ArgsProduct({{10000, 100000}, benchmark::CreateDenseRange(0, 3, 1)})
        ->Unit(benchmark::kMicrosecond)
        ->UseManualTime();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
