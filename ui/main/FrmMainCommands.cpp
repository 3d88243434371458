#include "ui/main/FrmMain.h"

#include "builtin/BuildCats.h"
#include "model/Category.h"
#include "model/PackageLibrary.h"
#include "platform/EventException.h"
#include "platform/Exception.h"
#include "platform/MessageBoxes.h"
#include "platform/Printing.h"
#include "ui/dialogs/AddCat.h"
#include "ui/dialogs/AddUnit.h"
#include "ui/dialogs/BaseUnitChange.h"
#include "ui/dialogs/UnHide.h"

#include <QGuiApplication>
#include <QImage>
#include <QListWidget>
#include <QPixmap>
#include <QScreen>
#include <QTableWidget>

namespace quantix {

namespace {

// A message box shows "\n" as a line break but not "\r", so the empty line between the two
// paragraphs is written with two line feeds.
const QString kReinstallCustomWarning = QStringLiteral(
    "If you add any categories that had been previously installed, they will be restored to "
    "their default settings, destroying any custom units in the particular category, restoring "
    "all deleted built-in units, and unhiding any hidden units.\n\nPress OK to install or "
    "reinstall desired built-in categories.");
const QString kReinstallWarning = QStringLiteral(
    "If you add any categories that had been previously installed, all deleted units in the "
    "reinstalled categories will be restored; all hidden units will become visible.\n\nPress OK "
    "to install or reinstall desired built-in categories.");

// The main routine hands the dialogs over after creating the window; a command that runs
// before that reports it instead of dereferencing nothing.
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

// The bodies of the commands. A command that runs another (a menu item, or deleting the only
// unit) calls its body, so an error stops the whole command at that point.

void newCategory(TFrmMain& w) {
    dialog(w.FrmNewCategory).exec();
    w.RefreshWindow();
}

void deleteCategory(TFrmMain& w) {
    const int index = w.LBCategories->currentRow();
    w.Categories.DeleteCategory(index);
    if (w.Categories.Count() > 0) {
        // The row stays where it was, which is now the following category, unless the last
        // one went.
        if (index == w.Categories.Count()) w.LBCategories->setCurrentRow(index - 1);
    } else {
        // Cannot be cancelled while the catalogue is empty.
        dialog(w.FrmNewCategory).exec();
    }
    w.RefreshWindow();
}

void newUnit(TFrmMain& w) {
    w.CurrentCategory = w.LBCategories->currentRow();
    dialog(w.FrmAddUnit).exec();
    w.RefreshWindow();
}

void deleteUnit(TFrmMain& w) {
    const int index = w.LBCategories->currentRow();
    TCategory& category = w.Categories.CategoryAt(index);
    const int unit = w.SelectedUnitIndex();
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
        newUnit(w);
    } else {
        w.CurrentCategory = index;
        category.DeleteUnit(unit);
        dialog(w.frmNewBaseUnit).exec();
    }
    w.RefreshWindow();
}

void setDefaultUnit(TFrmMain& w) {
    TCategory& category = w.Categories.CategoryAt(w.LBCategories->currentRow());
    const int unit = w.SelectedUnitIndex();
    // SetDefaultUnit accepts -1 and would leave the category without a default unit.
    category.UnitAt(unit);
    category.SetDefaultUnit(unit);
    w.RefreshWindow();
}

void hideUnit(TFrmMain& w) {
    TCategory& category = w.Categories.CategoryAt(w.LBCategories->currentRow());
    // The last visible unit stays: the table never goes empty.
    if (category.VisibleUnitCount() <= 1) return;
    const int unit = w.SelectedUnitIndex();
    category.UnitAt(unit).Hidden = true;

    // Walk from the unit just hidden: a visible unit always lies above the last row and below
    // any other, so the walk ends inside the list.
    const bool lastRow = w.Grid2->currentRow() == w.Grid2->rowCount() - 1;
    const int step = lastRow ? -1 : 1;
    int next = unit + step;
    while (next >= 0 && next < category.UnitCount() && category.UnitAt(next).Hidden)
        next += step;
    if (next >= 0 && next < category.UnitCount()) category.SelectedUnit = next;
    w.RefreshWindow();
}

void showHiddenUnits(TFrmMain& w) {
    w.CurrentCategory = w.LBCategories->currentRow();
    dialog(w.frmShowHidden).exec();
    w.RefreshWindow();
}

void printWindow(TFrmMain& w) {
    // The whole client area as it is on the screen: tool bar, controls and status bar.
    const QPixmap picture = w.grab();
    // The picture's pixels are device pixels; the screen's density for them grows with the
    // pixel ratio, so the paper size stays the window's size.
    const qreal ratio = picture.devicePixelRatio();
    DefaultPrinterTarget defaultPrinter;
    IPrintTarget& target = w.PrintTarget ? *w.PrintTarget : defaultPrinter;
    target.PrintImage(picture.toImage(), w.logicalDpiX() * ratio, w.logicalDpiY() * ratio);
}

void installCategories(TFrmMain& w) {
    const QString& text =
        w.Categories.HasCustomUnits() ? kReinstallCustomWarning : kReinstallWarning;
    if (!MessageBoxes().WarningOkCancel(&w, QStringLiteral("Warning"), text)) return;

    TfrmInstallCat& install = dialog(w.frmInstallCat);

    // Leave the left part of the screen beside the install dialog, which is centred.
    const QRect before = w.frameGeometry();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect();
    setOuterGeometry(w, QRect(area.left(), area.top(), area.width() / 2 - 126, area.height()));

    install.exec();

    setOuterGeometry(w, before);
    w.RefreshWindow();
}

bool currentTakesUnits(TFrmMain& w) {
    return takesUnits(w.Categories.CategoryAt(w.LBCategories->currentRow()));
}

} // namespace

// Qt's event delivery has no unwinding clean-ups, so a command's error must not pass through
// it: the entry points park it, and TApplication::notify shows it once Qt's frames are behind.

void TFrmMain::SpeedButton1Click() {
    guardEventHandler([this] { newCategory(*this); });
}

void TFrmMain::SpeedButton2Click() {
    guardEventHandler([this] { deleteCategory(*this); });
}

void TFrmMain::SpeedButton3Click() {
    guardEventHandler([this] { newUnit(*this); });
}

void TFrmMain::SpeedButton4Click() {
    guardEventHandler([this] { deleteUnit(*this); });
}

void TFrmMain::SpeedButton5Click() {
    guardEventHandler([this] { setDefaultUnit(*this); });
}

void TFrmMain::DefaultUnitClick() {
    guardEventHandler([this] {
        if (Categories.CategoryAt(LBCategories->currentRow()).DefaultUnit != SelectedUnitIndex())
            setDefaultUnit(*this);
    });
}

void TFrmMain::SpeedButton8Click() {
    guardEventHandler([this] { hideUnit(*this); });
}

void TFrmMain::HideUnit1Click() {
    guardEventHandler([this] {
        if (Categories.CategoryAt(LBCategories->currentRow()).VisibleUnitCount() > 1)
            hideUnit(*this);
    });
}

void TFrmMain::HideUnit2Click() {
    HideUnit1Click();
}

void TFrmMain::SpeedButton9Click() {
    guardEventHandler([this] { showHiddenUnits(*this); });
}

void TFrmMain::ShowUnits1Click() {
    guardEventHandler([this] {
        const TCategory& category = Categories.CategoryAt(LBCategories->currentRow());
        if (category.VisibleUnitCount() < category.UnitCount()) showHiddenUnits(*this);
    });
}

void TFrmMain::SpeedButton10Click() {
    guardEventHandler([this] { printWindow(*this); });
}

void TFrmMain::SpeedButton6Click() {
    guardEventHandler([this] { installCategories(*this); });
}

void TFrmMain::AddUnit1Click() {
    guardEventHandler([this] {
        if (currentTakesUnits(*this)) newUnit(*this);
    });
}

void TFrmMain::DeleteUnit1Click() {
    guardEventHandler([this] {
        if (currentTakesUnits(*this)) deleteUnit(*this);
    });
}

void TFrmMain::AddCategory1Click() {
    SpeedButton1Click();
}

void TFrmMain::DeleteCategory1Click() {
    SpeedButton2Click();
}

} // namespace quantix
