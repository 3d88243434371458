#include "ui/main/FrmMain.h"

#include "builtin/BuiltinCatalogue.h"
#include "builtin/CurrencyFile.h"
#include "model/Category.h"
#include "model/PackageLibrary.h"
#include "platform/Exception.h"
#include "platform/FileSystem.h"
#include "platform/gui/Ansi.h"
#include "platform/gui/MessageBoxes.h"
#include "platform/gui/Printing.h"
#include "ui/dialogs/AddCat.h"
#include "ui/dialogs/AddUnit.h"
#include "ui/dialogs/BaseUnitChange.h"
#include "ui/dialogs/BuildCats.h"
#include "ui/dialogs/UnHide.h"
#include "ui/main/RateCommand.h"

#include <QGuiApplication>
#include <QImage>
#include <QListWidget>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <deque>
#include <optional>
#include <string_view>
#include <unordered_map>

namespace quantix {

namespace {

constexpr char kRateFileCategory[] = "Currency";

// The category as installing `name` would build it now; nothing when the catalogue has no
// such category or it cannot be built. Currency comes from the folder's rate file, or from the
// default one where there is none, which is then written to a scratch folder, not beside the
// packages.
std::unique_ptr<TCategory> builtinCategory(const std::string& name,
                                           const std::string& programDir) {
    const std::vector<std::string> names = BuiltinCategoryNames();
    if (std::find(names.begin(), names.end(), name) == names.end()) return nullptr;
    std::optional<QTemporaryDir> scratch;
    std::string dir = programDir;
    if (name == kRateFileCategory) {
        switch (KindOfPath(CurrencyFilePath(programDir))) {
        case PathKind::File:
            break;
        case PathKind::Missing:
            scratch.emplace();
            if (!scratch->isValid()) return nullptr;
            dir = scratch->path().toStdString() + '/';
            break;
        default:
            return nullptr;
        }
    }
    TCategories built;
    std::deque<std::string> list{name};
    try {
        InstallCategories(built, list, dir);
    } catch (const std::exception&) {
        return nullptr;
    }
    if (built.Count() != 1) return nullptr;
    return std::move(built.Items.front());
}

// Factors of two categories name the same conversion when their ratios to one unit agree; the
// default unit may differ, and changing it rounds every factor once.
bool sameRatio(Extended factor, Extended anchor, Extended builtFactor, Extended builtAnchor) {
    if (factor == builtFactor && anchor == builtAnchor) return true;
    const Extended ratio = factor / anchor;
    const Extended builtRatio = builtFactor / builtAnchor;
    if (ratio == builtRatio) return true;
    if (!std::isfinite(ratio) || !std::isfinite(builtRatio)) return false;
    constexpr Extended kTolerance = 1e-15L;
    return std::fabs(ratio - builtRatio) <=
           kTolerance * std::max(std::fabs(ratio), std::fabs(builtRatio));
}

// Whether the category holds what reinstalling it cannot bring back: a name the built-in
// catalogue lacks, a unit (symbol and name) its category lacks, or a factor that differs from
// it. The Custom flags cannot tell: every install clears them in the whole package. Deleted
// built-in units, hidden ones and the default unit come back with the install.
bool holdsUserWork(const TCategory& category, const std::string& programDir) {
    const std::unique_ptr<TCategory> built = builtinCategory(category.Name, programDir);
    if (!built) return true;
    std::unordered_map<std::string_view, const TUnit*> builtUnits;
    for (const auto& unit : built->UnitItems)
        builtUnits.emplace(unit->Symbol, unit.get());
    const TUnit* anchor = nullptr;
    const TUnit* builtAnchor = nullptr;
    for (const auto& unit : category.UnitItems) {
        const auto found = builtUnits.find(unit->Symbol);
        if (found == builtUnits.end() || found->second->Name != unit->Name) return true;
        if (!anchor) {
            anchor = unit.get();
            builtAnchor = found->second;
        }
        if (!sameRatio(unit->Factor, anchor->Factor, found->second->Factor, builtAnchor->Factor))
            return true;
    }
    return false;
}

// A message box shows "\n" as a line break but not "\r", so the empty line between the two
// paragraphs is written with two line feeds.
const char* const kReinstallCustomWarning = QT_TRANSLATE_NOOP(
    "quantix::TFrmMain",
    "If you add any categories that had been previously installed, they will be restored to "
    "their default settings, destroying any custom units in the particular category, restoring "
    "all deleted built-in units, and unhiding any hidden units.\n\nPress OK to install or "
    "reinstall desired built-in categories.");
const char* const kReinstallWarning = QT_TRANSLATE_NOOP(
    "quantix::TFrmMain",
    "If you add any categories that had been previously installed, all deleted units in the "
    "reinstalled categories will be restored; all hidden units will become visible.\n\nPress OK "
    "to install or reinstall desired built-in categories.");

// needDialogs() has the dialogs created; a command that finds none reports it instead of
// dereferencing nothing.
template <typename Dialog> Dialog& dialog(Dialog* d) {
    if (!d) throw Exception("The dialog for this command has not been created.");
    return *d;
}

// Outer geometry setters, one side at a time, so the window can be moved and restored in a
// fixed order of top, left, height and width.
int frameExtraWidth(const QWidget& w) {
    return w.frameGeometry().width() - w.width();
}
int frameExtraHeight(const QWidget& w) {
    return w.frameGeometry().height() - w.height();
}
void setTop(QWidget& w, int top) {
    w.move(w.x(), top);
}
void setLeft(QWidget& w, int left) {
    w.move(left, w.y());
}
void setOuterHeight(QWidget& w, int height) {
    w.resize(w.width(), height - frameExtraHeight(w));
}
void setOuterWidth(QWidget& w, int width) {
    w.resize(width - frameExtraWidth(w), w.height());
}

void setOuterGeometry(QWidget& w, const QRect& outer) {
    setTop(w, outer.top());
    setLeft(w, outer.left());
    setOuterHeight(w, outer.height());
    setOuterWidth(w, outer.width());
}

} // namespace

// The commands. A command that runs another (a menu item, or deleting the only unit) calls its
// handler, so an error stops the whole command at that point and reaches whoever started it.

void TFrmMain::SpeedButton1Click() {
    needDialogs();
    dialog(FrmNewCategory).exec();
    RefreshWindow();
}

void TFrmMain::SpeedButton2Click() {
    const int index = LBCategories->currentRow();
    // A built-in category comes back with the install command; the user's own work does not.
    if (index >= 0 && index < Categories.Count() &&
        holdsUserWork(Categories.CategoryAt(index), Library.ProgramDir)) {
        const QString question = tr("Delete the category \"%1\" with the units you added to it?")
                                     .arg(QuotedName(fromAnsi(Categories.CategoryAt(index).Name)));
        if (!MessageBoxes().WarningYesNo(this, tr("Delete Category"), question)) return;
    }
    Categories.DeleteCategory(index);
    if (Categories.Count() > 0) {
        // The row stays where it was, which is now the following category, unless the last
        // one went.
        if (index == Categories.Count()) SelectCategoryRow(index - 1);
    } else {
        // Cannot be cancelled while the catalogue is empty.
        needDialogs();
        dialog(FrmNewCategory).exec();
    }
    RefreshWindow();
}

void TFrmMain::SpeedButton3Click() {
    CurrentCategory = LBCategories->currentRow();
    needDialogs();
    dialog(FrmAddUnit).exec();
    RefreshWindow();
}

void TFrmMain::SpeedButton4Click() {
    const int index = LBCategories->currentRow();
    TCategory& category = Categories.CategoryAt(index);
    const int unit = SelectedUnitIndex();
    category.UnitAt(unit); // a row that names no unit fails here, before anything changes
    const int count = category.UnitCount();

    // Keep the entered quantity: express it in the neighbour that becomes the entry unit.
    if (unit == category.InputUnit && count >= 2)
        category.Value = category.ConvertTo(unit == count - 1 ? unit - 1 : unit + 1);

    if (unit != category.DefaultUnit) {
        category.DeleteUnit(unit);
    } else if (count == 1) {
        category.DeleteUnit(unit);
        // The empty category gets its new first unit, which becomes the default unit.
        SpeedButton3Click();
    } else {
        CurrentCategory = index;
        category.DeleteUnit(unit);
        needDialogs();
        dialog(frmNewBaseUnit).exec();
    }
    RefreshWindow();
}

void TFrmMain::SpeedButton5Click() {
    TCategory& category = Categories.CategoryAt(LBCategories->currentRow());
    const int unit = SelectedUnitIndex();
    // SetDefaultUnit accepts -1 and would leave the category without a default unit.
    category.UnitAt(unit);
    category.SetDefaultUnit(unit);
    RefreshWindow();
}

void TFrmMain::DefaultUnitClick() {
    if (Categories.CategoryAt(LBCategories->currentRow()).DefaultUnit != SelectedUnitIndex())
        SpeedButton5Click();
}

void TFrmMain::SpeedButton8Click() {
    TCategory& category = Categories.CategoryAt(LBCategories->currentRow());
    // The last visible unit stays: the table never goes empty.
    if (category.VisibleUnitCount() <= 1) return;
    const int unit = SelectedUnitIndex();
    category.UnitAt(unit).Hidden = true;

    // Walk from the unit just hidden: a visible unit always lies above the last row and below
    // any other, so the walk ends inside the list.
    const bool lastRow = Grid2->currentRow() == Grid2->rowCount() - 1;
    const int step = lastRow ? -1 : 1;
    int next = unit + step;
    while (next >= 0 && next < category.UnitCount() && category.UnitAt(next).Hidden)
        next += step;
    if (next >= 0 && next < category.UnitCount()) category.SelectedUnit = next;
    RefreshWindow();
}

void TFrmMain::HideUnit1Click() {
    if (Categories.CategoryAt(LBCategories->currentRow()).VisibleUnitCount() > 1)
        SpeedButton8Click();
}

void TFrmMain::HideUnit2Click() {
    HideUnit1Click();
}

void TFrmMain::SpeedButton9Click() {
    CurrentCategory = LBCategories->currentRow();
    needDialogs();
    dialog(frmShowHidden).exec();
    RefreshWindow();
}

void TFrmMain::ShowUnits1Click() {
    const TCategory& category = Categories.CategoryAt(LBCategories->currentRow());
    if (category.VisibleUnitCount() < category.UnitCount()) SpeedButton9Click();
}

void TFrmMain::SpeedButton10Click() {
    // The whole client area as it is on the screen: tool bar, controls and status bar.
    const QPixmap picture = grab();
    // The picture's pixels are device pixels; the screen's density for them grows with the
    // pixel ratio, so the paper size stays the window's size.
    const qreal ratio = picture.devicePixelRatio();
    DefaultPrinterTarget defaultPrinter;
    IPrintTarget& target = PrintTarget ? *PrintTarget : defaultPrinter;
    target.PrintImage(picture.toImage(), logicalDpiX() * ratio, logicalDpiY() * ratio);
}

bool TFrmMain::ConfirmReinstall() {
    const QString text =
        tr(Categories.HasCustomUnits() ? kReinstallCustomWarning : kReinstallWarning);
    return MessageBoxes().WarningOkCancel(this, tr("Warning"), text);
}

void TFrmMain::SpeedButton6Click() {
    if (!ConfirmReinstall()) return;

    needDialogs();

    TfrmInstallCat& install = dialog(frmInstallCat);

    // Leave the left part of the screen beside the install dialog, which is centred.
    const QRect before = frameGeometry();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect();
    setOuterGeometry(*this, QRect(area.left(), area.top(), area.width() / 2 - 126, area.height()));

    install.exec();

    setOuterGeometry(*this, before);
    RefreshWindow();
}

void TFrmMain::AddUnit1Click() {
    if (!Categories.CategoryAt(LBCategories->currentRow()).IsTemperature()) SpeedButton3Click();
}

void TFrmMain::DeleteUnit1Click() {
    if (!Categories.CategoryAt(LBCategories->currentRow()).IsTemperature()) SpeedButton4Click();
}

void TFrmMain::AddCategory1Click() {
    SpeedButton1Click();
}

void TFrmMain::DeleteCategory1Click() {
    SpeedButton2Click();
}

const std::string& TFrmMain::RatesFolder() const {
    return Library.ProgramDir;
}

int TFrmMain::ShownCategoryIndex() const {
    return LBCategories->currentRow();
}

void TFrmMain::ShowCategoryAt(int index) {
    SelectCategoryRow(index);
    RefreshWindow();
}

void TFrmMain::SpeedButton13Click() {
    RateCommand->Run();
}

} // namespace quantix
