/*
 * Opens a real main window on a package of Length, Currency and Time, with the rate addresses
 * pointing at a loopback server and the settings kept in a temporary file. SetUp builds the
 * surroundings first, then the library, then the window that refers to it; TearDown takes them
 * apart with the window first and puts the environment back. The helpers read the state that an
 * update changes: the rate file, the package and the text of the date panel.
 */
#pragma once

// The main window on a package with Currency, its rate source a loopback server the fixture
// starts: the fixture of the rate command's tests.

#include "builtin/BuiltinCatalogue.h"
#include "model/Category.h"
#include "model/PackageLibrary.h"
#include "platform/gui/Settings.h"
#include "tests/support/GuiFixture.h"
#include "tests/ui/main/RateServer.h"
#include "ui/main/FrmMain.h"
#include "ui/main/RateCommand.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <deque>
#include <memory>
#include <string>

namespace quantix::test {

// Tests count on the order made here: Length in row 0, Currency in row 1, Time in row 2. An update
// that reinstalls Currency moves it to the end.
class RateCommandTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        ASSERT_TRUE(m_server.listening());
        m_server.serveXml("/daily.xml", test::ecbDailyXml());
        m_server.serveJson("/world.json", test::worldRatesJson());
        // qgetenv gives a null array for a variable that is not set and an empty one for a
        // variable set to nothing; TearDown needs the difference to restore either state.
        m_environment = qgetenv("QUANTIX_RATES_URL");
        qputenv("QUANTIX_RATES_URL", m_server.url("/daily.xml").toEncoded());
        m_worldEnvironment = qgetenv("QUANTIX_WORLD_RATES_URL");
        qputenv("QUANTIX_WORLD_RATES_URL", m_server.url("/world.json").toEncoded());
        m_settingsDir = std::make_unique<QTemporaryDir>();
        // Each call opens the same file anew, so values written through one QSettings are there
        // for the next, and the settings of the person running the tests are not used.
        m_previousSource = SetCalculatorSettingsSource([this] {
            return std::make_unique<QSettings>(m_settingsDir->filePath("settings.ini"),
                                               QSettings::IniFormat);
        });

        m_library = std::make_unique<TPackageLibrary>(programDir());
        TCategories& cats = m_library->Categories;
        cats.PackageName = "Work";
        m_library->PackageNames = {"Work"};
        m_library->PackageFiles = {""};
        // A package as the install dialog leaves it: the default rate file is written.
        std::deque<std::string> list{"Length", "Currency", "Time"};
        InstallCategories(cats, list, programDir());
        // The window holds a reference to the library, which must therefore outlive it. The
        // categories are installed before this, so row 1 exists when it is selected below.
        m_window = std::make_unique<TFrmMain>(*m_library);
        ASSERT_TRUE(showAndActivate(m_window.get()));
        m_window->LBCategories->setCurrentRow(1);
        // A row chosen from code is followed by RefreshWindow here and in the tests, so that the
        // panels match the new category.
        m_window->RefreshWindow();
    }

    void TearDown() override {
        // Goes before the library it refers to.
        m_window.reset();
        m_library.reset();
        // The source set in SetUp captures this fixture, so it must not stay in place after the
        // test.
        SetCalculatorSettingsSource(m_previousSource);
        if (m_environment.isNull())
            qunsetenv("QUANTIX_RATES_URL");
        else
            qputenv("QUANTIX_RATES_URL", m_environment);
        if (m_worldEnvironment.isNull())
            qunsetenv("QUANTIX_WORLD_RATES_URL");
        else
            qputenv("QUANTIX_WORLD_RATES_URL", m_worldEnvironment);
        GuiTest::TearDown();
    }

    TFrmMain& window() { return *m_window; }
    TCategories& categories() { return m_library->Categories; }
    QString ratesPanel() { return window().RateCommand->RatesPanel->text(); }

    std::string fileText(const char* name) {
        QFile file(QString::fromStdString(programDir()) + name);
        if (!file.open(QIODevice::ReadOnly)) return "<none>";
        return file.readAll().toStdString();
    }

    // Gives null when the category or the symbol is missing. The unit belongs to the package, so a
    // pointer must not be kept across a reinstall of its category; look it up again.
    const TUnit* unit(const char* category, const char* symbol) {
        for (const auto& c : categories().Items)
            if (c->Name == category)
                for (const auto& u : c->UnitItems)
                    if (u->Symbol == symbol) return u.get();
        return nullptr;
    }

    QStringList categoryNames() {
        QStringList names;
        for (const auto& c : categories().Items) names << QString::fromStdString(c->Name);
        return names;
    }

    // The update runs to its end, dialogs included, before the key click returns, so callers can
    // check the result on the next line.
    void pressCtrlU(QWidget* focus) {
        // The busy dialog of an earlier run took the activation away; the short-cut belongs to
        // the active main window.
        ASSERT_TRUE(showAndActivate(m_window.get()));
        moveFocus(focus);
        QTest::keyClick(focus, Qt::Key_U, Qt::ControlModifier);
    }

    RateServer m_server;
    QByteArray m_environment;
    QByteArray m_worldEnvironment;
    std::unique_ptr<QTemporaryDir> m_settingsDir;
    SettingsSource m_previousSource;
    std::unique_ptr<TPackageLibrary> m_library;
    std::unique_ptr<TFrmMain> m_window;
};

} // namespace quantix::test
