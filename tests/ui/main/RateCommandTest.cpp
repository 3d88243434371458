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

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <memory>

namespace quantix {
namespace {

using test::RateCommandTest;
using test::RateServer;

// Sets off the rate update with Ctrl+U or by triggering SpeedButton13, then compares the rate
// file, the package, the message boxes and the date panel with what that outcome should leave. An
// update downloads the feed, writes Currency.txt, asks before reinstalling Currency and then shows
// the date; the tests stop it at different points along this path. Items[1] is Currency until a
// reinstall moves it to the end, so an unchanged pointer there proves that the package was left
// alone. The message boxes are recorded and answered by boxes(), which accepts a warning unless
// warningAnswer is false.
TEST_F(RateCommandTest, CtrlUUpdatesTheFileInstallsCurrencyAndShowsTheDate) {
    // Any control of the window: the list, the value field (which takes Ctrl+U for itself
    // otherwise) and the table.
    const std::vector<std::pair<const char*, QWidget*>> owners = {
        {"category list", window().LBCategories},
        {"value field", window().EntryValue},
        {"table", window().Grid2},
    };
    // The passes share one window, so the second and third update a file and a package that are
    // already up to date and must end in the same state.
    for (const auto& [name, focus] : owners) {
        SCOPED_TRACE(name);
        boxes().clear();
        const int requests = m_server.requests();
        pressCtrlU(focus);

        // Exactly one request: the key was neither swallowed by the control nor handled twice, and
        // the world feed, though it is served, is not asked.
        EXPECT_EQ(m_server.requests(), requests + 1);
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
        // The euro stands in the file as 1.0844 and is compared exactly.
        EXPECT_EQ(unit("Currency", "EUR")->Factor, 1.0844L);
        // Derived rates are written with seven digits, 1.0844 / 168.84 as 0.006422649, and
        // rounding there can be off by half a unit in the seventh digit, at most 5e-7 of the
        // value.
        EXPECT_LT(std::fabs(unit("Currency", "JPY")->Factor / (1.0844L / 168.84L) - 1), 5e-7L);
        // The mark has no rate of its own to compare with; it follows the euro at the fixed
        // 1.95583 marks: 1.0844 / 1.95583 is about 0.554445.
        EXPECT_LT(std::fabs(unit("Currency", "DEM")->Factor / (1.0844L / 1.95583L) - 1), 5e-7L);
        EXPECT_EQ(window().LBCategories->currentItem()->text(), "Currency");
        EXPECT_EQ(ratesPanel(), "Rates of December 23, 2026");
        EXPECT_TRUE(window().RateCommand->RatesPanel->isVisible());
    }
}

TEST_F(RateCommandTest, TheDateIsWrittenInTheLanguageOfTheWindow) {
    struct English {
        // A destructor removes the translations, so later tests see English again however this one
        // ends.
        ~English() { RemoveTranslations(); }
    } back;
    const struct {
        const char* language;
        const char* panel;
    } cases[] = {{"de", "Kurse vom 23. Dezember 2026"}, {"fr", "Taux du 23 décembre 2026"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        InstallTranslations({QString::fromLatin1(c.language)});
        // Updates again in each language, so that the text is written anew after the translation
        // is installed.
        window().SpeedButton13->trigger();
        EXPECT_EQ(ratesPanel(), QString::fromUtf8(c.panel));
    }
}

TEST_F(RateCommandTest, TheDateShowsOnlyWhileCurrencyHoldsTheRecordedRates) {
    // 1998's rates: no date is known.
    EXPECT_EQ(window().LBCategories->currentItem()->text(), "Currency");
    EXPECT_EQ(ratesPanel(), "");

    window().SpeedButton13->trigger();
    EXPECT_EQ(ratesPanel(), "Rates of December 23, 2026");

    // Currency still holds the new rates in the package; the date disappears only because another
    // category is shown.
    window().LBCategories->setCurrentRow(0);
    window().RefreshWindow();
    EXPECT_EQ(ratesPanel(), "") << "Length is shown";

    // The file edited by hand and installed again: its rates are of no known date.
    std::string text = fileText("Currency.txt");
    const std::size_t gbp = text.find("GBP British Pounds");
    ASSERT_NE(gbp, std::string::npos);
    text.replace(text.find("\r\n", gbp) - 4, 4, "1.25");
    QFile file(QString::fromStdString(programDir()) + "Currency.txt");
    // Opened without text mode, so the \r\n line ends read by fileText go back unchanged.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text.data(), static_cast<qint64>(text.size()));
    file.close();
    // The update above put Currency last, so this deletes the copy with the downloaded rates. It
    // has to go before the install below, which reads the edited file.
    categories().DeleteCategory(categories().Count() - 1);
    std::deque<std::string> list{"Currency"};
    InstallCategories(categories(), list, programDir());
    window().LBCategories->setCurrentRow(categories().Count() - 1);
    window().RefreshWindow();
    EXPECT_EQ(window().LBCategories->currentItem()->text(), "Currency");
    EXPECT_EQ(ratesPanel(), "");
}

TEST_F(RateCommandTest, DecliningTheWarningKeepsTheUnitsButNotTheOldFile) {
    // Kept to compare identity: a reinstalled category would be another object even with equal
    // units.
    const TCategory* before = categories().Items[1].get();
    boxes().warningAnswer = false;
    window().SpeedButton13->trigger();

    EXPECT_EQ(categories().Items[1].get(), before);
    EXPECT_EQ(categoryNames(), QStringList({"Length", "Currency", "Time"}));
    // The 1998 rates have no euro, so its absence shows that the downloaded file did not reach the
    // package.
    EXPECT_FALSE(unit("Currency", "EUR"));
    // The file is written before the question is asked, so declining does not bring the old one
    // back; the panel has to explain that file and package now differ.
    EXPECT_NE(fileText("Currency.txt").find("December 23, 2026"), std::string::npos);
    EXPECT_EQ(ratesPanel(),
              "\"Currency.txt\" holds the rates of December 23, 2026; Currency was not reinstalled.");

    // Wider than its panel at the window's first size: cut with "…", whole in the tool tip.
    ASSERT_EQ(window().Client->width(), 604);
    QLabel* panel = window().RateCommand->RatesPanel;
    // Worked out with the panel's own font and width, since the place of the cut differs from one
    // system's fonts to another's.
    const QString cut =
        panel->fontMetrics().elidedText(ratesPanel(), Qt::ElideRight, panel->width());
    // elidedText returns the whole text when it fits; without this check the next one would pass
    // with nothing cut.
    EXPECT_TRUE(cut.endsWith(QChar(0x2026))) << cut.toStdString();
    EXPECT_TRUE(test::drawnAs(panel, cut));
    EXPECT_EQ(test::toolTipOf(panel), ratesPanel());
}

TEST_F(RateCommandTest, CustomUnitsGetTheInstallCommandsStrongerWarning) {
    categories().Items[1]->AddUnit("TOK", "Tokens", 2);
    // The flag is set directly on the unit just added; it is what makes the package count as
    // holding custom units.
    categories().Items[1]->UnitItems.back()->Custom = true;
    window().SpeedButton13->trigger();
    // The stronger warning takes the place of the usual one, so there is still a single box.
    ASSERT_EQ(boxes().entries.size(), 1u);
    EXPECT_TRUE(boxes().entries[0].text.contains("destroying any custom units"));
    EXPECT_FALSE(unit("Currency", "TOK"));
    // The default answer accepts the warning, and the reinstall then drops the added unit with the
    // old category.
    EXPECT_FALSE(categories().HasCustomUnits());
}

TEST_F(RateCommandTest, AFailureLeavesFileAndPackageAsTheyWere) {
    const std::string text = fileText("Currency.txt");
    const TCategory* currency = categories().Items[1].get();
    // The dollar's rate is good, yet one negative rate rejects the whole feed. A positive rate
    // that is merely out of range is treated more mildly, as the next test shows.
    m_server.serveXml("/negative",
                      test::ecbDailyXml("2026-12-23", "<Cube currency='USD' rate='1.08'/>"
                                                      "<Cube currency='JPY' rate='-1'/>"));
    struct Case {
        const char* name;
        QByteArray url;
        QString message;
    };
    const std::vector<Case> cases = {
        {"an HTTP error", m_server.url("/missing").toEncoded(),
         "The currency rates were not updated. The server answered with HTTP status 404 (Not "
         "Found). \"Currency.txt\" is unchanged."},
        {"a negative rate", m_server.url("/negative").toEncoded(),
         "The currency rates were not updated. The rate of JPY, \"-1\", is not a positive number. "
         "\"Currency.txt\" is unchanged."},
        {"an address that is not followed", "http://192.0.2.7/daily.xml",
         "The currency rates were not updated. \"http://192.0.2.7/daily.xml\" is an unencrypted "
         "http: address; only https: addresses are used (http: only on this computer, 127.0.0.1 "
         "or ::1). \"Currency.txt\" is unchanged."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes().clear();
        // The address is read again for each update, so a change made after the window was built
        // takes effect.
        qputenv("QUANTIX_RATES_URL", c.url);
        pressCtrlU(window().LBCategories);
        ASSERT_EQ(boxes().entries.size(), 1u);
        EXPECT_EQ(boxes().entries[0].kind, MessageBoxRecorder::Kind::Error);
        EXPECT_EQ(boxes().entries[0].text, c.message);
        EXPECT_EQ(fileText("Currency.txt"), text);
        // No record of an update may appear either, or the old rates could be given a new date.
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
    // Taken before the first pass, so both passes are compared with the lines of 1998 and not with
    // each other's result.
    const std::string before = fileText("Currency.txt");
    // The numbers are copied because the reinstall in the second pass replaces the units they come
    // from.
    const Extended yen = unit("Currency", "JPY")->Factor;
    const Extended pound = unit("Currency", "GBP")->Factor;

    // The declined pass comes first: it changes the file but not the package. The accepted one
    // then reinstalls from that file, so the factors checked after the loop have been through a
    // reinstall.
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
            // The text found starts with its own line break, so the search for the end begins two
            // characters later; from old itself the length would be 0 and the comparison below
            // would prove nothing.
            const std::string line = before.substr(old, before.find("\r\n", old + 2) - old);
            EXPECT_NE(text.find(line + "\r\n"), std::string::npos) << line;
        }
        // A currency in range is updated beside the skipped ones: 1.0844 / 0.9839 = 1.102145
        // dollars to the franc.
        EXPECT_NE(text.find("\r\nCHF Swiss Francs                          1.102145\r\n"),
                  std::string::npos);
        // The pound would have come out as 1.0844 / 1e-4000, that is 1.0844e4000.
        EXPECT_EQ(text.find("e4000"), std::string::npos);
        // A currency that kept its old rate must not be listed among the updated ones.
        EXPECT_EQ(fileText("CurrencyUpdate.txt").find("JPY"), std::string::npos);
        EXPECT_EQ(ratesPanel(),
                  reinstall ? "Out of range and left unchanged: JPY and GBP. Rates of December "
                              "23, 2026."
                            : "Out of range and left unchanged: JPY and GBP. \"Currency.txt\" "
                              "holds the rates of December 23, 2026; Currency was not "
                              "reinstalled.");
        EXPECT_EQ(window().RateCommand->RatesPanel->toolTip(), ratesPanel());
    }
    EXPECT_EQ(unit("Currency", "JPY")->Factor, yen);
    EXPECT_EQ(unit("Currency", "GBP")->Factor, pound);
    EXPECT_EQ(unit("Currency", "EUR")->Factor, 1.0844L);
}

TEST_F(RateCommandTest, AFailedWriteLeavesFileAndPackageAsTheyWere) {
    const std::string text = fileText("Currency.txt");
    const TCategory* currency = categories().Items[1].get();
    // The original function is copied so that the replacement can still pass other files on to it.
    auto write = window().RateCommand->WriteFile;
    window().RateCommand->WriteFile = [write](const std::string& path, const std::string& bytes) {
        // "Currency.txt" has 12 characters, and "CurrencyUpdate.txt" does not end with them, so
        // only the rate file fails. The size is tested first because size() - 12 would wrap round
        // for a shorter path.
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
    // Writing this file would have worked; it must be absent all the same, since it would describe
    // rates that were never stored.
    EXPECT_EQ(fileText("CurrencyUpdate.txt"), "<none>");
    EXPECT_EQ(categories().Items[1].get(), currency);
}

TEST_F(RateCommandTest, EscapeOrCancelStopsTheDownload) {
    // The answer must still be on its way when the dialog opens, or there would be no download to
    // stop.
    m_server.serve("/slow", {"HTTP/1.1 200 OK", test::ecbDailyXml(), 20000});
    qputenv("QUANTIX_RATES_URL", m_server.url("/slow").toEncoded());
    const std::string text = fileText("Currency.txt");

    for (bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "Cancel");
        // Set inside the callback and checked after it, so the test also fails if the dialog never
        // appeared.
        bool busy = false;
        Qt::CursorShape cursor = Qt::ArrowCursor;
        // Registered before the key press, because pressCtrlU does not return until the dialog has
        // been closed from in here.
        whenModal([&](QWidget* modal) {
            EXPECT_EQ(modal, window().RateCommand->BusyDialog);
            busy = window().RateCommand->Download->IsBusy();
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
        // No override cursor may be left over, or the busy cursor would stay on the whole program.
        EXPECT_FALSE(QApplication::overrideCursor());
        EXPECT_FALSE(window().RateCommand->Download->IsBusy());
        // Cancelling is the user's own choice and is told in the panel, not in an error box.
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
    // value() gives a null pointer past the end of the list, so a missing button fails the
    // comparison instead of crashing the test.
    EXPECT_EQ(actions.value(actions.indexOf(window().sbtnCalc) + 1), button);
    // Always enabled, also in a category that takes no units.
    window().LBCategories->setCurrentRow(0);
    window().RefreshWindow();
    EXPECT_TRUE(button->isEnabled());
}

} // namespace
} // namespace quantix
