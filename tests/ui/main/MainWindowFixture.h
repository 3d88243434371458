#pragma once

#include "platform/gui/Settings.h"
#include "tests/support/GuiFixture.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

class QAction;
class QComboBox;
class QSettings;
class QTemporaryDir;

namespace quantix {

class TCategories;
class TCategory;
class TFrmAddUnit;
class TFrmMain;
class TFrmNewCategory;
class TPackageLibrary;
class TfrmAbout;
class TfrmInstallCat;
class TfrmNewBaseUnit;
class TfrmShowHidden;

namespace test {

// One unit of a test category. Without a name, the unit is called "<symbol>s" ("km (kms)").
struct UnitSpec {
    UnitSpec(const char* symbol, long double factor, bool hidden = false);
    UnitSpec(const char* symbol, const char* name, long double factor, bool hidden = false);

    std::string symbol;
    std::string name;
    long double factor; // in the category's default unit
    bool hidden;
};

// The main window on a fresh catalogue (package "Work") in the temporary program folder, with
// calculator settings of its own (none unless a test writes some).
class MainWindowTest : public GuiTest {
protected:
    MainWindowTest();
    ~MainWindowTest() override;

    void SetUp() override;
    void TearDown() override;

    // A fresh window and catalogue for the next row of a table.
    void restart();

    std::unique_ptr<QSettings> settings() const;
    TCategories& categories();

    // A category whose default unit is the one with factor 1; value 1 in its first unit.
    TCategory& addCategory(const std::string& name, const std::vector<UnitSpec>& units);
    // Length: ft (feet), m (meters, the default unit), km (kilometers).
    TCategory& addLength();
    // As the built-in installer leaves a category's flags: nothing in it marked as made by the
    // user. Deleting it asks nothing only when its units are also the catalogue's.
    static TCategory& markInstalled(TCategory& c);

    // Shows the window alone, without its dialogs.
    void start();
    // Creates the window and its dialogs as the main routine does, shows it and selects category
    // `categoryIndex` with a click.
    void startWithDialogs(int categoryIndex = 0);

    TFrmMain& window() { return *m_window; }

    void clickCategory(int row);
    void clickRow(int row); // of the conversion table
    void clickTool(QAction* action);
    QRect toolButtonRect(QAction* action);

    // Types `text` into the value field and presses Enter.
    void enterValue(const QString& text);
    // Chooses entry `index` of a drop-down list with the keyboard, as a user would.
    void chooseEntry(QComboBox* box, int index);

    // Short-cuts act in the active window; after a dialog has closed it becomes active again,
    // as it does for the user.
    void activate();
    void keyInGrid(Qt::Key key, Qt::KeyboardModifiers modifiers = {});
    void keyInCategories(Qt::Key key);

    // Rebuilds of the window since the last call (counted from startWithDialogs on).
    int takeRebuilds();

    // Texts of column c of the conversion table.
    QStringList column(int c) const;
    // Symbols of the table's rows, "A C" for rows "A (As)" and "C (Cs)".
    QString shownSymbols() const;
    QString highlighted() const;
    QString highlightedSymbol() const;
    // The converted value in the row reading `unit` in full ("m (meters)") or in its symbol ("m").
    QString valueOf(const QString& unit) const;
    QStringList categoryNames() const;
    QString statusLine() const;

    std::unique_ptr<TPackageLibrary> m_library;
    std::unique_ptr<TfrmInstallCat> m_installCat;
    std::unique_ptr<TFrmMain> m_window;
    std::unique_ptr<TFrmAddUnit> m_addUnit;
    std::unique_ptr<TFrmNewCategory> m_newCategory;
    std::unique_ptr<TfrmNewBaseUnit> m_newBaseUnit;
    std::unique_ptr<TfrmShowHidden> m_showHidden;
    std::unique_ptr<TfrmAbout> m_about;

private:
    std::unique_ptr<QTemporaryDir> m_settingsDir;
    SettingsSource m_previousSource;
    int m_rebuilds = 0;
};

} // namespace test
} // namespace quantix
