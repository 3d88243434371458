/*
 * Drives the real main window from tests through simulated mouse and keyboard input and reads back
 * what it displays. SetUp builds a catalogue and a private settings file, the test fills the
 * catalogue through addCategory, and start or startWithDialogs then creates the window on it. The
 * input helpers and the readers need that window, so they come after one of the two. The window
 * and the dialogs work on the catalogue owned here, which therefore outlives them in TearDown.
 */
#include "tests/ui/main/MainWindowFixture.h"

#include "model/Category.h"
#include "model/PackageLibrary.h"
#include "tests/support/ClickRow.h"
#include "ui/dialogs/AddCat.h"
#include "ui/dialogs/AddUnit.h"
#include "ui/dialogs/BaseUnitChange.h"
#include "ui/dialogs/BuildCats.h"
#include "ui/dialogs/UnHide.h"
#include "ui/main/AboutBox.h"
#include "ui/main/FrmMain.h"
#include "ui/widgets/DataEdit.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <utility>

namespace quantix::test {

UnitSpec::UnitSpec(const char* symbol, long double factor, bool hidden)
    : symbol(symbol), name(std::string(symbol) + "s"), factor(factor), hidden(hidden) {}

UnitSpec::UnitSpec(const char* symbol, const char* name, long double factor, bool hidden)
    : symbol(symbol), name(name), factor(factor), hidden(hidden) {}

// Constructor and destructor are defined here because the header only forward-declares the types
// held by unique_ptr, and destroying those needs the complete types.
MainWindowTest::MainWindowTest() = default;
MainWindowTest::~MainWindowTest() = default;

void MainWindowTest::SetUp() {
    GuiTest::SetUp();
    m_library = std::make_unique<TPackageLibrary>(programDir());
    m_library->Categories.PackageName = "Work";
    m_library->PackageNames = {"Work"};
    m_library->PackageFiles = {""};
    // No calculator unless a test sets one up, whatever the user's own settings say.
    m_settingsDir = std::make_unique<QTemporaryDir>();
    // The callback captures this and reads m_settingsDir, so the previous source is kept and put
    // back in TearDown before the directory goes.
    m_previousSource = SetCalculatorSettingsSource([this] { return settings(); });
    m_rebuilds = 0;
}

// Destruction runs against the order of dependence: m_newCategory was given m_addUnit, the dialogs
// were given a reference to the window's CurrentCategory, and the window was given the library.
// Tests that never started a window have null pointers here, for which reset does nothing.
void MainWindowTest::TearDown() {
    if (m_window) m_window->PrintTarget = nullptr;
    m_installCat.reset();
    m_showHidden.reset();
    m_newBaseUnit.reset();
    m_newCategory.reset();
    m_addUnit.reset();
    m_about.reset();
    m_window.reset();
    m_library.reset();
    SetCalculatorSettingsSource(m_previousSource);
    m_settingsDir.reset();
    GuiTest::TearDown();
}

// Leaves no window open: the caller adds its categories and starts again. References to earlier
// categories are dead afterwards.
void MainWindowTest::restart() {
    TearDown();
    SetUp();
}

std::unique_ptr<QSettings> MainWindowTest::settings() const {
    return std::make_unique<QSettings>(m_settingsDir->filePath("calculator.ini"),
                                       QSettings::IniFormat);
}

TCategories& MainWindowTest::categories() { return m_library->Categories; }

// Unit i is paired with units[i], which relies on the new category being last, starting empty and
// keeping the order of addition. If several units have factor 1, the last becomes the default. For
// Length that is index 1 (m), while the input unit stays index 0 (ft).
TCategory& MainWindowTest::addCategory(const std::string& name,
                                       const std::vector<UnitSpec>& units) {
    categories().AddCategory(name);
    TCategory& c = categories().CategoryAt(categories().Count() - 1);
    for (const UnitSpec& u : units)
        c.AddUnit(u.symbol, u.name, u.factor);
    for (int i = 0; i < c.UnitCount(); ++i) {
        c.UnitAt(i).Factor = units[i].factor;
        c.UnitAt(i).Hidden = units[i].hidden;
        if (units[i].factor == 1) c.DefaultUnit = i;
    }
    c.InputUnit = 0;
    c.SelectedUnit = 0;
    c.Value = 1;
    return c;
}

TCategory& MainWindowTest::addLength() {
    return addCategory("Length",
                       {{"ft", "feet", 0.3048L}, {"m", "meters", 1}, {"km", "kilometers", 1000}});
}

TCategory& MainWindowTest::markInstalled(TCategory& c) {
    c.Custom = false;
    for (auto& unit : c.UnitItems)
        unit->Custom = false;
    return c;
}

// OnRefresh is not set here, so takeRebuilds stays at 0. A failed ASSERT only leaves this helper;
// the calling test carries on.
void MainWindowTest::start() {
    m_window = std::make_unique<TFrmMain>(*m_library);
    ASSERT_TRUE(showAndActivate(m_window.get()));
}

void MainWindowTest::startWithDialogs(int categoryIndex) {
    m_installCat = std::make_unique<TfrmInstallCat>(*m_library);
    m_window = std::make_unique<TFrmMain>(*m_library);
    // A reference, not a copy: the dialogs are handed the window's own selection variable.
    int& current = m_window->CurrentCategory;
    m_addUnit = std::make_unique<TFrmAddUnit>(categories(), current);
    m_newCategory = std::make_unique<TFrmNewCategory>(categories(), current, *m_addUnit);
    m_newBaseUnit = std::make_unique<TfrmNewBaseUnit>(categories(), current);
    m_showHidden = std::make_unique<TfrmShowHidden>(categories(), current);
    m_about = std::make_unique<TfrmAbout>();
    // The window gets plain pointers; the fixture keeps ownership.
    m_window->setDialogs(m_newCategory.get(), m_addUnit.get(), m_newBaseUnit.get(),
                         m_showHidden.get(), m_about.get(), m_installCat.get());
    // Set before the window is shown, so rebuilds caused by showing it or by the click below count
    // too. Call takeRebuilds first to discard them.
    m_window->OnRefresh = [this] { ++m_rebuilds; };
    ASSERT_TRUE(showAndActivate(m_window.get()));
    clickCategory(categoryIndex);
    ASSERT_EQ(m_window->LBCategories->currentRow(), categoryIndex);
}

// The test:: prefix is needed because the member clickRow hides the free function.
void MainWindowTest::clickCategory(int row) { test::clickRow(window().LBCategories, row); }

void MainWindowTest::clickRow(int row) { test::clickRow(window().Grid2, row); }

void MainWindowTest::clickTool(QAction* action) {
    QWidget* button = window().ToolBar1->widgetForAction(action);
    // widgetForAction gives null for an action that is not on the toolbar.
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
}

// The result is in Client's coordinates; mapTo requires Client to be an ancestor of the button.
QRect MainWindowTest::toolButtonRect(QAction* action) {
    QWidget* button = window().ToolBar1->widgetForAction(action);
    return QRect(button->mapTo(window().Client, QPoint(0, 0)), button->size());
}

void MainWindowTest::enterValue(const QString& text) {
    moveFocus(window().EntryValue);
    // With the old text selected, the first key typed replaces it.
    window().EntryValue->selectAll();
    QTest::keyClicks(window().EntryValue, text);
    QTest::keyClick(window().EntryValue, Qt::Key_Return);
}

void MainWindowTest::chooseEntry(QComboBox* box, int index) {
    moveFocus(box);
    // Home gives a known starting point, so index 2 takes two Down presses whatever was selected
    // before.
    QTest::keyClick(box, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(box, Qt::Key_Down);
    ASSERT_EQ(box->currentIndex(), index);
}

void MainWindowTest::activate() {
    window().activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
}

void MainWindowTest::keyInGrid(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    activate();
    moveFocus(window().Grid2);
    QTest::keyClick(window().Grid2, key, modifiers);
}

void MainWindowTest::keyInCategories(Qt::Key key) {
    activate();
    moveFocus(window().LBCategories);
    QTest::keyClick(window().LBCategories, key);
}

// Reading also resets: after three rebuilds the first call returns 3 and the next 0.
int MainWindowTest::takeRebuilds() { return std::exchange(m_rebuilds, 0); }

QStringList MainWindowTest::column(int c) const {
    QStringList texts;
    for (int r = 0; r < m_window->Grid2->rowCount(); ++r) {
        texts << m_window->Grid2->cellText(r, c);
    }
    return texts;
}

QString MainWindowTest::shownSymbols() const {
    QStringList symbols;
    for (const QString& text : column(0))
        if (!text.isEmpty()) symbols << text.section(' ', 0, 0);
    return symbols.join(' ');
}

QString MainWindowTest::highlighted() const {
    return m_window->Grid2->cellText(m_window->Grid2->currentRow(), 0);
}

QString MainWindowTest::highlightedSymbol() const { return highlighted().section(' ', 0, 0); }

// The first matching row wins. "m" matches "m (meters)" but not "km (kilometers)", since the whole
// first word is compared. The "<no row>" result keeps a missing unit distinct from an empty cell.
QString MainWindowTest::valueOf(const QString& unit) const {
    for (int r = 0; r < m_window->Grid2->rowCount(); ++r) {
        const QString text = m_window->Grid2->cellText(r, 0);
        if (text == unit || text.section(' ', 0, 0) == unit)
            return m_window->Grid2->cellText(r, 1);
    }
    return QStringLiteral("<no row>");
}

QStringList MainWindowTest::categoryNames() const {
    QStringList names;
    for (int i = 0; i < m_window->LBCategories->count(); ++i)
        names << m_window->LBCategories->item(i)->text();
    return names;
}

QString MainWindowTest::statusLine() const { return m_window->StatusLinePanel->text(); }

} // namespace quantix::test
