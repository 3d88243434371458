// "Update Currency Rates" in the main window, against a loopback server the tests start.

#include "ui/main/RateCommand.h"

#include "builtin/BuiltinCatalogue.h"
#include "builtin/CurrencyFile.h"
#include "builtin/RateUpdate.h"
#include "model/Category.h"
#include "model/PackageLibrary.h"
#include "platform/gui/Settings.h"
#include "platform/gui/Translations.h"
#include "tests/support/GuiFixture.h"
#include "tests/ui/main/RateCommandFixture.h"
#include "tests/ui/main/RateServer.h"
#include "tests/ui/main/StatusPanels.h"
#include "ui/main/FrmMain.h"
#include "ui/main/RateDownload.h"
#include "ui/main/RateFetch.h"
#include "ui/main/UnitTable.h"
#include "ui/widgets/DataEdit.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMenu>

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <memory>

namespace quantix {
namespace {

using test::RateCommandTest;
using test::RateServer;

// After the fixture's update of the default file: the dollar, the bank's 29 others, the euro,
// its 20 former currencies and XEU, and the world feed's 10 the bank does not list; the rest
// of the 180 rows keep 1998's rates.
const char* const kUpdatedPanel = "Rates of 24 Dec 2026 for 62 currencies; 118 older (tool tips)";

TEST_F(RateCommandTest, CtrlUUpdatesTheFileInstallsCurrencyAndShowsTheDate) {
    // Any control of the window: the list, the value field (which takes Ctrl+U for itself
    // otherwise) and the table.
    const std::vector<std::pair<const char*, QWidget*>> owners = {
        {"category list", window().LBCategories},
        {"value field", window().EntryValue},
        {"table", window().Grid2},
    };
    for (const auto& [name, focus] : owners) {
        SCOPED_TRACE(name);
        boxes().clear();
        const int requests = m_server.requests();
        pressCtrlU(focus);

        EXPECT_EQ(m_server.requests(), requests + 2) << "the bank's feed and the world feed";
        ASSERT_EQ(boxes().entries.size(), 1u) << boxes().lastText().toStdString();
        EXPECT_EQ(boxes().entries[0].kind, MessageBoxRecorder::Kind::Warning);
        EXPECT_TRUE(boxes().entries[0].text.startsWith("If you add any categories"));

        const std::string text = fileText("Currency.txt");
        EXPECT_NE(text.find("// Accurate as of December 23, 2026 for the euro"), std::string::npos);
        EXPECT_NE(text.find("\r\nEUR Euros                                 1.0844\r\n"),
                  std::string::npos);

        // Currency is reinstalled last, as the install command puts it, and shown.
        EXPECT_EQ(categoryNames(), QStringList({"Length", "Time", "Currency"}));
        ASSERT_TRUE(unit("Currency", "EUR"));
        EXPECT_EQ(unit("Currency", "EUR")->Factor, 1.0844L);
        EXPECT_LT(std::fabs(unit("Currency", "JPY")->Factor / (1.0844L / 168.84L) - 1), 5e-7L);
        EXPECT_LT(std::fabs(unit("Currency", "DEM")->Factor / (1.0844L / 1.95583L) - 1), 5e-7L);
        EXPECT_EQ(window().LBCategories->currentItem()->text(), "Currency");
        EXPECT_EQ(ratesPanel(), kUpdatedPanel);
        EXPECT_TRUE(window().RateCommand->RatesPanel->isVisible());
    }
}

TEST_F(RateCommandTest, TheDateIsWrittenInTheLanguageOfTheWindow) {
    struct English {
        ~English() { RemoveTranslations(); }
    } back;
    const struct {
        const char* language;
        const char* panel;
    } cases[] = {{"de", "Kurse vom 24. Dez. 2026 für 62 Währungen; 118 ältere (Tooltips)"},
                 {"fr", "Taux du 24 déc. 2026 pour 62 devises ; 118 plus anciens (infobulles)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        InstallTranslations({QString::fromLatin1(c.language)});
        window().SpeedButton13->trigger();
        EXPECT_EQ(ratesPanel(), QString::fromUtf8(c.panel));
    }
}

TEST_F(RateCommandTest, TheDateShowsOnlyWhileCurrencyHoldsTheRecordedRates) {
    // 1998's rates: no date is known.
    EXPECT_EQ(window().LBCategories->currentItem()->text(), "Currency");
    EXPECT_EQ(ratesPanel(), "");

    window().SpeedButton13->trigger();
    EXPECT_EQ(ratesPanel(), kUpdatedPanel);

    window().LBCategories->setCurrentRow(0);
    window().RefreshWindow();
    EXPECT_EQ(ratesPanel(), "") << "Length is shown";

    // The file edited by hand and installed again: the rate changed is of no known date, the
    // others keep theirs.
    std::string text = fileText("Currency.txt");
    const std::size_t gbp = text.find("GBP British Pounds");
    ASSERT_NE(gbp, std::string::npos);
    const std::size_t end = text.find("\r\n", gbp);
    const std::size_t rate = text.rfind(' ', end) + 1;
    text.replace(rate, end - rate, "1.25");
    QFile file(QString::fromStdString(programDir()) + "Currency.txt");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.data(), static_cast<qint64>(text.size()));
    file.close();
    categories().DeleteCategory(categories().Count() - 1);
    std::deque<std::string> list{"Currency"};
    InstallCategories(categories(), list, programDir());
    window().LBCategories->setCurrentRow(categories().Count() - 1);
    window().RefreshWindow();
    EXPECT_EQ(window().LBCategories->currentItem()->text(), "Currency");
    EXPECT_EQ(ratesPanel(), "Rates of 24 Dec 2026 for 61 currencies; 119 older (tool tips)");
}

TEST_F(RateCommandTest, DecliningTheWarningKeepsTheUnitsButNotTheOldFile) {
    const TCategory* before = categories().Items[1].get();
    boxes().warningAnswer = false;
    window().SpeedButton13->trigger();

    EXPECT_EQ(categories().Items[1].get(), before);
    EXPECT_EQ(categoryNames(), QStringList({"Length", "Currency", "Time"}));
    EXPECT_FALSE(unit("Currency", "EUR"));
    EXPECT_NE(fileText("Currency.txt").find("December 23, 2026"), std::string::npos);
    EXPECT_EQ(ratesPanel(),
              "\"Currency.txt\" holds the rates of 24 Dec 2026; Currency was not reinstalled.");

    // Wider than its panel at the window's first size: cut with "…", whole in the tool tip.
    ASSERT_EQ(window().Client->width(), 604);
    QLabel* panel = window().RateCommand->RatesPanel;
    const QString cut =
        panel->fontMetrics().elidedText(ratesPanel(), Qt::ElideRight, panel->width());
    EXPECT_TRUE(cut.endsWith(QChar(0x2026))) << cut.toStdString();
    EXPECT_TRUE(test::drawnAs(panel, cut));
    EXPECT_EQ(test::toolTipOf(panel), ratesPanel());
}

TEST_F(RateCommandTest, CustomUnitsGetTheInstallCommandsStrongerWarning) {
    categories().Items[1]->AddUnit("TOK", "Tokens", 2);
    categories().Items[1]->UnitItems.back()->Custom = true;
    window().SpeedButton13->trigger();
    ASSERT_EQ(boxes().entries.size(), 1u);
    EXPECT_TRUE(boxes().entries[0].text.contains("destroying any custom units"));
    EXPECT_FALSE(unit("Currency", "TOK"));
    EXPECT_FALSE(categories().HasCustomUnits());
}

TEST_F(RateCommandTest, AFailureLeavesFileAndPackageAsTheyWere) {
    const std::string text = fileText("Currency.txt");
    const TCategory* currency = categories().Items[1].get();
    m_server.serveXml("/negative",
                      test::ecbDailyXml("2026-12-23", "<Cube currency='USD' rate='1.08'/>"
                                                      "<Cube currency='JPY' rate='-1'/>"));
    // The world feed fails too: with its rates the update would not fail.
    qputenv("QUANTIX_WORLD_RATES_URL", m_server.url("/missing-world").toEncoded());
    const QString kWorldDown = "Rates By Exchange Rate API: The server answered with HTTP status "
                               "404 (Not Found). \"Currency.txt\" is unchanged.";
    struct Case {
        const char* name;
        QByteArray url;
        QString message;
    };
    const std::vector<Case> cases = {
        {"an HTTP error", m_server.url("/missing").toEncoded(),
         "The currency rates were not updated. European Central Bank: The server answered with HTTP status 404 (Not "
         "Found). " + kWorldDown},
        {"a negative rate", m_server.url("/negative").toEncoded(),
         "The currency rates were not updated. European Central Bank: The rate of JPY, \"-1\", is not a positive number. " +
             kWorldDown},
        {"an address that is not followed", "http://192.0.2.7/daily.xml",
         "The currency rates were not updated. European Central Bank: \"http://192.0.2.7/daily.xml\" is an unencrypted "
         "http: address; only https: addresses are used (http: only on this computer, 127.0.0.1 "
         "or ::1). " + kWorldDown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes().clear();
        qputenv("QUANTIX_RATES_URL", c.url);
        pressCtrlU(window().LBCategories);
        ASSERT_EQ(boxes().entries.size(), 1u);
        EXPECT_EQ(boxes().entries[0].kind, MessageBoxRecorder::Kind::Error);
        EXPECT_EQ(boxes().entries[0].text, c.message);
        EXPECT_EQ(fileText("Currency.txt"), text);
        EXPECT_EQ(fileText("CurrencyUpdate.txt"), "<none>");
        EXPECT_EQ(categories().Items[1].get(), currency);
        EXPECT_EQ(ratesPanel(), "");
    }
}

TEST_F(RateCommandTest, ACurrencyOutOfRangeKeepsItsRateAndIsNamed) {
    m_server.serveXml("/absurd", test::ecbDailyXml("2026-12-23",
                                                   "<Cube currency='USD' rate='1.0844'/>"
                                                   "<Cube currency='JPY' rate='1e4000'/>"
                                                   "<Cube currency='CHF' rate='0.9839'/>"
                                                   "<Cube currency='GBP' rate='1e-4000'/>"));
    qputenv("QUANTIX_RATES_URL", m_server.url("/absurd").toEncoded());
    // The world feed lists neither, so nothing else gives them a rate.
    m_server.serveJson("/world-few.json", test::worldRatesJson("1798070551", "\"USD\":1,\"NGN\":1545.2"));
    qputenv("QUANTIX_WORLD_RATES_URL", m_server.url("/world-few.json").toEncoded());
    const std::string before = fileText("Currency.txt");
    const Extended yen = unit("Currency", "JPY")->Factor;
    const Extended pound = unit("Currency", "GBP")->Factor;

    for (bool reinstall : {false, true}) {
        SCOPED_TRACE(reinstall ? "reinstalled" : "not reinstalled");
        boxes().clear();
        boxes().warningAnswer = reinstall;
        pressCtrlU(window().LBCategories);
        ASSERT_EQ(boxes().entries.size(), 1u) << boxes().lastText().toStdString();
        EXPECT_EQ(boxes().entries[0].kind, MessageBoxRecorder::Kind::Warning);

        // The two lines as they were; the others of the feed updated.
        const std::string text = fileText("Currency.txt");
        for (const char* symbol : {"\r\nJPY ", "\r\nGBP "}) {
            const std::size_t old = before.find(symbol);
            ASSERT_NE(old, std::string::npos);
            const std::string line = before.substr(old, before.find("\r\n", old + 2) - old);
            EXPECT_NE(text.find(line + "\r\n"), std::string::npos) << line;
        }
        EXPECT_NE(text.find("\r\nCHF Swiss Francs                          1.102145\r\n"),
                  std::string::npos);
        EXPECT_EQ(text.find("e4000"), std::string::npos);
        // Recorded with the date of the rate it keeps.
        EXPECT_NE(fileText("CurrencyUpdate.txt").find("\r\nJPY 0.007535 1998-04-16 "),
                  std::string::npos);
        EXPECT_EQ(ratesPanel(),
                  reinstall ? "Out of range and left unchanged: JPY and GBP. Rates of 24 Dec "
                              "2026."
                            : "Out of range and left unchanged: JPY and GBP. \"Currency.txt\" "
                              "holds the rates of 24 Dec 2026; Currency was not reinstalled.");
        EXPECT_EQ(window().RateCommand->RatesPanel->toolTip(), ratesPanel());
    }
    EXPECT_EQ(unit("Currency", "JPY")->Factor, yen);
    EXPECT_EQ(unit("Currency", "GBP")->Factor, pound);
    EXPECT_EQ(unit("Currency", "EUR")->Factor, 1.0844L);
}

TEST_F(RateCommandTest, AFailedWriteLeavesFileAndPackageAsTheyWere) {
    const std::string text = fileText("Currency.txt");
    const TCategory* currency = categories().Items[1].get();
    auto write = window().RateCommand->WriteFile;
    window().RateCommand->WriteFile = [write](const std::string& path, const std::string& bytes) {
        if (path.size() >= 12 && path.substr(path.size() - 12) == "Currency.txt")
            throw EInOutError("Disk full");
        write(path, bytes);
    };
    pressCtrlU(window().LBCategories);
    ASSERT_EQ(boxes().entries.size(), 1u);
    EXPECT_TRUE(boxes().lastText().endsWith("Currency.txt cannot be written: Disk full. "
                                            "\"Currency.txt\" is unchanged."))
        << boxes().lastText().toStdString();
    EXPECT_EQ(fileText("Currency.txt"), text);
    EXPECT_EQ(fileText("CurrencyUpdate.txt"), "<none>");
    EXPECT_EQ(categories().Items[1].get(), currency);
}

TEST_F(RateCommandTest, EscapeOrCancelStopsTheDownload) {
    m_server.serve("/slow", {"HTTP/1.1 200 OK", test::ecbDailyXml(), 20000});
    qputenv("QUANTIX_RATES_URL", m_server.url("/slow").toEncoded());
    const std::string text = fileText("Currency.txt");

    for (bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "Cancel");
        bool busy = false;
        Qt::CursorShape cursor = Qt::ArrowCursor;
        whenModal([&](QWidget* modal) {
            EXPECT_EQ(modal, window().RateCommand->BusyDialog);
            busy = window().RateCommand->Fetch->IsBusy();
            if (QApplication::overrideCursor()) cursor = QApplication::overrideCursor()->shape();
            EXPECT_EQ(ratesPanel(), "Downloading currency rates...");
            EXPECT_TRUE(modal->findChild<QLabel*>("RateBusyText")
                            ->text()
                            .startsWith("Downloading the currency rates from 127.0.0.1..."));
            if (escape)
                QTest::keyClick(modal, Qt::Key_Escape);
            else
                QTest::mouseClick(window().RateCommand->CancelButton, Qt::LeftButton);
        });
        pressCtrlU(window().LBCategories);
        EXPECT_TRUE(busy);
        EXPECT_EQ(cursor, Qt::BusyCursor);
        EXPECT_FALSE(QApplication::overrideCursor());
        EXPECT_FALSE(window().RateCommand->Fetch->IsBusy());
        EXPECT_TRUE(boxes().entries.empty());
        EXPECT_EQ(ratesPanel(), "The rate update was cancelled.");
        EXPECT_EQ(fileText("Currency.txt"), text);
    }
}

TEST_F(RateCommandTest, TheButtonAfterTheOthers) {
    QAction* button = window().SpeedButton13;
    EXPECT_EQ(button->toolTip(), "Update Currency Rates (Ctrl+U)");
    EXPECT_FALSE(button->icon().isNull());
    // Right after the calculator's button (the find button follows it).
    const QList<QAction*> actions = window().ToolBar1->actions();
    EXPECT_EQ(actions.value(actions.indexOf(window().sbtnCalc) + 1), button);
    // Always enabled, also in a category that takes no units.
    window().LBCategories->setCurrentRow(0);
    window().RefreshWindow();
    EXPECT_TRUE(button->isEnabled());
}

} // namespace
} // namespace quantix

namespace quantix {
namespace {

// The row of `symbol` in the grid of visible units, -1 when it has none.
int gridRow(TFrmMain& window, const char* symbol) {
    const QString label = QString::fromLatin1(symbol);
    for (int r = 0; r < window.Grid2->rowCount(); ++r)
        if (window.Grid2->cellText(r, 0).startsWith(label + ' ') ||
            window.Grid2->cellText(r, 0) == label)
            return r;
    return -1;
}

// The tool tip a user sees resting the mouse on the row's first cell.
QString hoverTip(TFrmMain& window, int row) {
    TUnitGrid* grid = window.Grid2;
    grid->scrollTo(grid->model()->index(row, 0));
    const QRect cell = grid->visualRect(grid->model()->index(row, 0));
    QHelpEvent help(QEvent::ToolTip, cell.center(), grid->viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(grid->viewport(), &help);
    const QString text = QToolTip::isVisible() ? QToolTip::text() : QString();
    QToolTip::hideText();
    return text;
}

TEST_F(RateCommandTest, OlderRowsAreMutedWithTheirDateAndTheStatusCountsThem) {
    pressCtrlU(window().LBCategories);
    ASSERT_EQ(window().LBCategories->currentItem()->text(), "Currency");
    EXPECT_EQ(ratesPanel(), kUpdatedPanel);

    const QColor text = window().Grid2->palette().color(QPalette::Text);
    const QColor base = window().Grid2->palette().color(QPalette::Base);
    const struct {
        const char* symbol;
        const char* tip; // "" for a row of the update's date
    } rows[] = {
        {"NGN", ""},
        {"JPY", ""},
        {"DEM", ""},
        {"USD", ""},
        {"XAU", "Rate of 16 Apr 1998, the rate file of 1998"},
        {"KES", "Rate of 16 Apr 1998, the rate file of 1998"},
        {"TRL", "Rate of 16 Apr 1998, the rate file of 1998"},
    };
    int muted = 0;
    for (int r = 0; r < window().Grid2->rowCount(); ++r)
        if (window().Grid2->model()->data(window().Grid2->model()->index(r, 1), Qt::ForegroundRole)
                .isValid())
            ++muted;
    EXPECT_EQ(muted, 118) << "the older rows the status bar counts";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.symbol);
        const int r = gridRow(window(), row.symbol);
        ASSERT_GE(r, 0);
        const QVariant colour =
            window().Grid2->model()->data(window().Grid2->model()->index(r, 0), Qt::ForegroundRole);
        EXPECT_EQ(hoverTip(window(), r), QString::fromLatin1(row.tip));
        if (*row.tip == '\0') {
            EXPECT_FALSE(colour.isValid());
            continue;
        }
        ASSERT_TRUE(colour.isValid());
        const QColor c = colour.value<QColor>();
        EXPECT_NE(c, text) << "muted";
        EXPECT_GE(ContrastRatio(c, base), 4.5);
    }
    // The old code's row says what replaced it.
    EXPECT_TRUE(window().Grid2->cellText(gridRow(window(), "TRL"), 0).contains("(replaced by TRY)"));

    // Another category shows neither.
    window().LBCategories->setCurrentRow(0);
    window().RefreshWindow();
    EXPECT_EQ(ratesPanel(), "");
    for (int role : {int(Qt::ToolTipRole), int(Qt::ForegroundRole)})
        EXPECT_FALSE(window().Grid2->model()->data(window().Grid2->model()->index(0, 0), role).isValid());
}

TEST_F(RateCommandTest, OneSourceDownTheOthersRatesLandAndTheFailureIsSaid) {
    qputenv("QUANTIX_WORLD_RATES_URL", m_server.url("/missing").toEncoded());
    pressCtrlU(window().LBCategories);
    ASSERT_EQ(boxes().entries.size(), 1u) << boxes().lastText().toStdString();
    EXPECT_EQ(boxes().entries[0].kind, MessageBoxRecorder::Kind::Warning) << "only the install's";
    EXPECT_EQ(ratesPanel(), "One source failed, the other's rates were taken: Rates By Exchange "
                            "Rate API: The server answered with HTTP status 404 (Not Found). "
                            "Rates of 23 Dec 2026.");
    ASSERT_TRUE(unit("Currency", "JPY"));
    EXPECT_LT(std::fabs(unit("Currency", "JPY")->Factor / (1.0844L / 168.84L) - 1), 5e-7L);
    // The naira keeps its 1998 rate, and its row says so.
    EXPECT_EQ(FormatRate(unit("Currency", "NGN")->Factor), "0.0456621");
    window().LBCategories->setCurrentRow(0);
    window().RefreshWindow();
    window().LBCategories->setCurrentRow(window().LBCategories->count() - 1);
    window().RefreshWindow();
    EXPECT_EQ(ratesPanel(), "Rates of 23 Dec 2026 for 52 currencies; 123 older (tool tips)");
}

TEST(MutedTextColour, KeepsItsContrastOnLightAndDarkBases) {
    const struct {
        const char* name;
        QColor text, base;
    } palettes[] = {
        {"light", Qt::black, Qt::white},
        {"dark", QColor(0xF0, 0xF0, 0xF0), QColor(0x1E, 0x1E, 0x1E)},
        {"grey on grey", QColor(0x20, 0x20, 0x20), QColor(0xD0, 0xD0, 0xD0)},
        {"already low", QColor(0x70, 0x70, 0x70), QColor(0x90, 0x90, 0x90)},
    };
    for (const auto& p : palettes) {
        SCOPED_TRACE(p.name);
        QPalette palette;
        palette.setColor(QPalette::Text, p.text);
        palette.setColor(QPalette::Base, p.base);
        const QColor muted = MutedTextColour(palette);
        if (ContrastRatio(p.text, p.base) > 4.6) {
            EXPECT_NE(muted, p.text);
            EXPECT_GE(ContrastRatio(muted, p.base), 4.5);
            EXPECT_LT(ContrastRatio(muted, p.base), ContrastRatio(p.text, p.base));
        } else {
            EXPECT_EQ(muted, p.text) << "no contrast to give away";
        }
    }
}

TEST_F(RateCommandTest, TheDailyUpdateRunsOnlyWhenOnOncePerDayWhenCurrencyIsShown) {
    QToolButton* button =
        qobject_cast<QToolButton*>(window().ToolBar1->widgetForAction(window().SpeedButton13));
    ASSERT_TRUE(button && button->menu());
    QAction* automatic = window().RateCommand->AutoUpdateAction;
    ASSERT_TRUE(automatic);
    EXPECT_TRUE(automatic->isCheckable());
    EXPECT_FALSE(automatic->isChecked()) << "off by default";
    EXPECT_EQ(automatic->text(), "Update Automatically");
    // A right click on the button opens the menu that holds it.
    QContextMenuEvent click(QContextMenuEvent::Mouse, button->rect().center(),
                            button->mapToGlobal(button->rect().center()));
    QApplication::sendEvent(button, &click);
    QTRY_VERIFY_WITH_TIMEOUT(button->menu()->isVisible(), 5000);
    EXPECT_TRUE(button->menu()->actions().contains(automatic));
    button->menu()->hide();

    // Off: showing Currency fetches nothing.
    const int requests = m_server.requests();
    window().LBCategories->setCurrentRow(0);
    window().RefreshWindow();
    window().LBCategories->setCurrentRow(1);
    window().RefreshWindow();
    QTest::qWait(50);
    EXPECT_EQ(m_server.requests(), requests);

    automatic->trigger();
    EXPECT_EQ(QSettings(m_settingsDir->filePath("settings.ini"), QSettings::IniFormat)
                  .value("UpdateRatesAutomatically")
                  .toString(),
              "true");
    // On, Currency shown again: one update in the background, no box.
    window().LBCategories->setCurrentRow(0);
    window().RefreshWindow();
    EXPECT_EQ(m_server.requests(), requests) << "not for Length";
    window().LBCategories->setCurrentRow(1);
    window().RefreshWindow();
    QTRY_COMPARE_WITH_TIMEOUT(window().RateCommand->AutoUpdateRunning(), false, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(ratesPanel(), QString::fromLatin1(kUpdatedPanel), 10000);
    EXPECT_EQ(m_server.requests(), requests + 2);
    EXPECT_TRUE(boxes().entries.empty()) << boxes().lastText().toStdString();
    EXPECT_EQ(window().LBCategories->currentItem()->text(), "Currency");
    ASSERT_TRUE(unit("Currency", "NGN"));

    // The same day: not again.
    window().LBCategories->setCurrentRow(0);
    window().RefreshWindow();
    window().LBCategories->setCurrentRow(window().LBCategories->count() - 1);
    window().RefreshWindow();
    QTest::qWait(50);
    EXPECT_EQ(m_server.requests(), requests + 2);

    // Another day, both sources down: said in the status bar only.
    QSettings(m_settingsDir->filePath("settings.ini"), QSettings::IniFormat)
        .setValue("RatesAutoUpdateDay", "2000-01-01");
    qputenv("QUANTIX_RATES_URL", m_server.url("/missing").toEncoded());
    qputenv("QUANTIX_WORLD_RATES_URL", m_server.url("/missing").toEncoded());
    window().LBCategories->setCurrentRow(0);
    window().RefreshWindow();
    window().LBCategories->setCurrentRow(window().LBCategories->count() - 1);
    window().RefreshWindow();
    QTRY_VERIFY_WITH_TIMEOUT(ratesPanel().startsWith("The daily rate update failed: "), 10000);
    EXPECT_TRUE(boxes().entries.empty()) << boxes().lastText().toStdString();
    EXPECT_EQ(m_server.requests(), requests + 4);
}

} // namespace
} // namespace quantix
