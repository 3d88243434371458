// The windows in German and French: no English text of the user interface is left, the
// language is taken from the system's list, and the core's English messages are shown
// translated with their variable parts.

#include "tests/ui/main/MainWindowFixture.h"

#include "builtin/BuiltinCatalogue.h"
#include "builtin/CurrencyFile.h"
#include "entry/Misc.h"
#include "model/Category.h"
#include "platform/Exception.h"
#include "platform/FileError.h"
#include "platform/gui/Translations.h"
#include "ui/dialogs/AddCat.h"
#include "ui/dialogs/AddUnit.h"
#include "ui/dialogs/BaseUnitChange.h"
#include "ui/dialogs/BuildCats.h"
#include "ui/dialogs/UnHide.h"
#include "ui/main/AboutBox.h"
#include "ui/main/Application.h"
#include "ui/main/FindUnit.h"
#include "ui/main/FrmMain.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTest>
#include <QToolBar>

#include <algorithm>
#include <cerrno>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace quantix::test {
namespace {

struct ShownText {
    QString where;
    QString text;
};

bool hasLetter(const QString& text) {
    for (const QChar c : text)
        if (c.isLetter()) return true;
    return false;
}

// A label's text as drawn: an accelerator's "&" is not, "&&" is one "&".
QString withoutMnemonic(const QLabel* label) {
    if (!label->buddy()) return label->text();
    QString text;
    const QString source = label->text();
    for (qsizetype i = 0; i < source.size(); ++i) {
        if (source[i] == QLatin1Char('&') && i + 1 < source.size()) ++i;
        text += source[i];
    }
    return text;
}

// Every text a user sees on `window` and its children: window titles, labels, buttons, field
// texts and place-holders, tool tips, and the texts and tool tips of actions (tool-bar buttons,
// short-cut items); and what a screen reader reads besides: accessible names and descriptions,
// the tool bar's title and the column headers of lists and tables. The items of lists and
// tables show the catalogue, which is not translated, and are left out, as are the widgets in
// `skipped`.
void collectTexts(QWidget* window, const std::set<const QWidget*>& skipped,
                  std::vector<ShownText>& out, std::vector<QString>& clipped) {
    const auto add = [&out](const QObject* owner, const char* what, const QString& text) {
        if (!hasLetter(text)) return;
        out.push_back({QStringLiteral("%1 \"%2\" %3")
                           .arg(QLatin1String(owner->metaObject()->className()),
                                owner->objectName(), QLatin1String(what)),
                       text});
    };
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    // A window manager draws the title in a font like the application's, often bold, beside
    // an icon and the frame's buttons, which take some 100 pixels.
    constexpr int kFrameButtons = 100;
    QFont titleFont = QApplication::font();
    titleFont.setBold(true);
    for (QWidget* w : widgets) {
        if (skipped.count(w)) continue;
        if (w->isWindow() || qobject_cast<QToolBar*>(w)) add(w, "title", w->windowTitle());
        if (w->isWindow()) {
            const int needed = QFontMetrics(titleFont).horizontalAdvance(w->windowTitle());
            if (!w->windowTitle().isEmpty() && needed + kFrameButtons > w->width())
                clipped.push_back(QStringLiteral("title \"%1\": %2 of %3 pixels")
                                      .arg(w->windowTitle())
                                      .arg(w->width())
                                      .arg(needed + kFrameButtons));
        }
        add(w, "tool tip", w->toolTip());
        add(w, "accessible name", w->accessibleName());
        add(w, "accessible description", w->accessibleDescription());
        if (auto* view = qobject_cast<QAbstractItemView*>(w); view && view->model()) {
            for (int c = 0; c < view->model()->columnCount(); ++c)
                add(w, "column header", view->model()->headerData(c, Qt::Horizontal).toString());
        }
        if (auto* label = qobject_cast<QLabel*>(w)) {
            add(w, "text", label->text());
            // A wrapped label of a fixed size cuts off the lines below its height; the space
            // under the last line's letters may go.
            if (label->wordWrap() && w->isVisibleTo(window) && hasLetter(label->text()) &&
                label->heightForWidth(w->width()) >
                    w->height() + w->fontMetrics().lineSpacing() / 2)
                clipped.push_back(QStringLiteral("\"%1\": %2 of %3 pixels high")
                                      .arg(label->text())
                                      .arg(w->height())
                                      .arg(label->heightForWidth(w->width())));
            // A one-line label cuts off what is wider than it, and one that had to be cut
            // with "…" to fit shows only part of its text.
            if (!label->wordWrap() && w->isVisibleTo(window) && hasLetter(label->text())) {
                const QString shown = withoutMnemonic(label);
                const int needed = w->fontMetrics().horizontalAdvance(shown);
                if (needed > w->contentsRect().width() || shown.endsWith(QChar(0x2026)))
                    clipped.push_back(QStringLiteral("\"%1\": %2 of %3 pixels wide")
                                          .arg(label->text())
                                          .arg(w->contentsRect().width())
                                          .arg(needed));
            }
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            add(w, "text", button->text());
            // A push button clips a text too long for it; none may be.
            if (qobject_cast<QPushButton*>(w) && w->isVisibleTo(window)) {
                const int margins =
                    2 * w->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w);
                const int needed =
                    w->fontMetrics().horizontalAdvance(QString(button->text()).remove('&'));
                if (needed + margins > w->width())
                    clipped.push_back(QStringLiteral("\"%1\": %2 of %3 pixels")
                                          .arg(button->text())
                                          .arg(w->width())
                                          .arg(needed + margins));
            }
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            add(w, "text", edit->text());
            add(w, "placeholder", edit->placeholderText());
        }
    }
    for (QAction* action : window->findChildren<QAction*>()) {
        add(action, "text", action->text());
        add(action, "tool tip", action->toolTip());
    }
}

class TranslationsTest : public MainWindowTest {
protected:
    // Not in TearDown: restart() runs that between the languages of one test.
    ~TranslationsTest() override { RemoveTranslations(); }

    // The main window on a Length category with a hidden unit, and each dialog as it shows
    // itself for a command; then the install dialog as at a first start without packages.
    std::vector<ShownText> everyText(std::vector<QString>& clipped) {
        restart();
        addLength();
        categories().CategoryAt(0).UnitAt(2).Hidden = true;
        startWithDialogs();
        std::vector<ShownText> texts;
        if (HasFatalFailure()) return texts;
        window().CurrentCategory = 0;
        // The find pop-up with a text typed (no letters, which would count as English): the
        // count below the matches.
        window().sbtnFindClick();
        if (auto* field =
                window().FindPopup ? window().FindPopup->findChild<QLineEdit*>() : nullptr)
            QTest::keyClicks(field, QStringLiteral("1"));
        else
            ADD_FAILURE() << "no find pop-up";
        const std::set<const QWidget*> data = {window().StatusLinePanel, window().PackagePanel};
        collectTexts(&window(), data, texts, clipped);
        window().FindPopup->hide();
        for (QDialog* dialog : std::initializer_list<QDialog*>{
                 m_addUnit.get(), m_newCategory.get(), m_newBaseUnit.get(), m_showHidden.get(),
                 m_about.get(), m_installCat.get()}) {
            dialog->show(); // shown without a loop of its own: its texts are set on showing
            // The install dialog's caption field shows the package's own caption here.
            collectTexts(dialog, {m_installCat->PackageCaption}, texts, clipped);
            dialog->hide();
        }
        categories().Items.clear();
        categories().PackageName.clear();
        m_installCat->show();
        collectTexts(m_installCat.get(), {}, texts, clipped);
        m_installCat->hide();
        return texts;
    }
};

TEST_F(TranslationsTest, NoEnglishTextIsLeftInGermanOrFrench) {
    std::vector<QString> clipped;
    const std::vector<ShownText> english = everyText(clipped);
    for (const QString& button : clipped)
        ADD_FAILURE() << "text cut off: " << button.toStdString();
    ASSERT_GT(english.size(), 60u);
    // Run again at another scale (tests/ui/main/CMakeLists.txt): the windows must be drawn at
    // it, or the run shows nothing.
    if (qEnvironmentVariableIsSet("QT_SCALE_FACTOR"))
        EXPECT_DOUBLE_EQ(window().devicePixelRatioF(),
                         qEnvironmentVariable("QT_SCALE_FACTOR").toDouble());
    std::set<QString> englishTexts;
    for (const ShownText& t : english)
        englishTexts.insert(t.text);
    // The same in every language: names, the button that Qt also leaves as it is, and the
    // version line ("Version" is German and French as well).
    const std::set<QString> sameEverywhere = {kTitle, QStringLiteral("OK"),
                                              QStringLiteral("Version ") + TfrmAbout::Version()};

    for (const char* language : {"de", "fr"}) {
        SCOPED_TRACE(language);
        InstallTranslations({QString::fromLatin1(language)});
        ASSERT_EQ(UiLocale().language(), QLocale(QString::fromLatin1(language)).language());
        clipped.clear();
        const std::vector<ShownText> translated = everyText(clipped);
        for (const QString& button : clipped)
            ADD_FAILURE() << "text cut off: " << button.toStdString();
        // The same widgets show a text in every language.
        std::multiset<QString> englishPlaces, translatedPlaces;
        for (const ShownText& t : english)
            englishPlaces.insert(t.where);
        for (const ShownText& t : translated)
            translatedPlaces.insert(t.where);
        for (const QString& place : translatedPlaces)
            EXPECT_EQ(translatedPlaces.count(place), englishPlaces.count(place))
                << place.toStdString();
        for (const QString& place : englishPlaces)
            EXPECT_EQ(translatedPlaces.count(place), englishPlaces.count(place))
                << place.toStdString();
        for (const ShownText& t : translated) {
            if (sameEverywhere.count(t.text)) continue;
            EXPECT_EQ(englishTexts.count(t.text), 0u)
                << "untranslated: " << t.where.toStdString() << ": " << t.text.toStdString();
        }
        RemoveTranslations();
    }
}

TEST_F(TranslationsTest, TheFirstKnownLanguageOfTheSystemListIsTaken) {
    const struct {
        QStringList uiLanguages;
        const char* newCategory; // the tool tip "New Category" then reads so
    } cases[] = {
        {{"de-DE", "en-US"}, "Neue Kategorie"},
        {{"fr-CA"}, "Nouvelle catégorie"},
        {{"ja-JP", "fr-FR", "de"}, "Nouvelle catégorie"},
        {{"en-GB", "de-DE"}, "New Category"}, // English first: the source texts
        {{"ja-JP", "pt-BR"}, "New Category"},
        {{}, "New Category"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uiLanguages.join(QLatin1Char(' ')).toStdString());
        InstallTranslations({QStringLiteral("fr")}); // whatever was there before is replaced
        InstallTranslations(c.uiLanguages);
        EXPECT_EQ(QCoreApplication::translate("quantix::TFrmMain", "New Category"),
                  QString::fromUtf8(c.newCategory));
    }
    RemoveTranslations();
    EXPECT_EQ(QCoreApplication::translate("quantix::TFrmMain", "New Category"), "New Category");
}

TEST_F(TranslationsTest, QtsOwnButtonsFollowTheLanguage) {
    InstallTranslations({QStringLiteral("de")});
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    QString text = buttons.button(QDialogButtonBox::Cancel)->text();
    if (text.remove(QLatin1Char('&')) == QLatin1String("Cancel"))
        GTEST_SKIP() << "Qt's own translations are not installed (qt6-translations-l10n)";
    EXPECT_EQ(text, "Abbrechen");
}

// The boxes say their texts in the language of the window too: the warning before installing,
// the question before deleting the user's own category, and an evaluator error of the value
// field, which the core raises in English.
TEST_F(TranslationsTest, MessageBoxesSpeakTheLanguageOfTheWindow) {
    InstallTranslations({QStringLiteral("de")});
    addLength();
    // A unit the built-in Length lacks, so that deleting the category asks first.
    categories().CategoryAt(0).AddUnit("zz", "zorks", 7);
    startWithDialogs();
    ASSERT_FALSE(HasFatalFailure());

    boxes().warningAnswer = false; // Cancel: no install dialog
    window().SpeedButton6->trigger();
    ASSERT_EQ(boxes().entries.size(), 1u);
    EXPECT_EQ(boxes().entries[0].caption, "Warnung");
    EXPECT_TRUE(boxes().entries[0].text.startsWith("Wenn Sie Kategorien hinzufügen"))
        << boxes().entries[0].text.toStdString();

    boxes().clear();
    boxes().yesNoAnswer = false;
    window().SpeedButton2->trigger();
    ASSERT_EQ(boxes().entries.size(), 1u);
    EXPECT_EQ(boxes().entries[0].caption, "Kategorie löschen");
    EXPECT_EQ(boxes().entries[0].text, "Kategorie „Length“ samt Ihren eigenen Einheiten löschen?");

    boxes().clear();
    enterValue(QStringLiteral("1/0"));
    ASSERT_FALSE(boxes().entries.empty());
    EXPECT_EQ(boxes().entries[0].text, "Gleitkommadivision durch null.");
}

// The request, the two field names and the question of the unit dialog side by side in one
// size, in every language: whole at the dialog's own size, and all smaller together when the
// question needs it for a long symbol.
TEST_F(TranslationsTest, TheLabelsOfTheUnitDialogKeepOneSize) {
    for (const char* language : {"en", "de", "fr"}) {
        SCOPED_TRACE(language);
        for (const char* symbol : {"m", "WWWWWWWWWW"}) {
            SCOPED_TRACE(symbol);
            restart();
            InstallTranslations({QString::fromLatin1(language)});
            addCategory("Length", {{"ft", 0.3048L}, {symbol, 1}});
            startWithDialogs();
            ASSERT_FALSE(HasFatalFailure());
            window().CurrentCategory = 0;
            TFrmAddUnit& d = *m_addUnit;
            d.show();
            const std::vector<QLabel*> labels = {d.Label1, d.Label2, d.Label3, d.Label4};
            const int dialogSize = QFontInfo(d.font()).pixelSize();
            const int size = QFontInfo(d.Label2->font()).pixelSize();
            for (QLabel* label : labels) {
                SCOPED_TRACE(label->text().toStdString());
                EXPECT_EQ(QFontInfo(label->font()).pixelSize(), size);
                EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width());
            }
            if (std::string(symbol) == "m") {
                EXPECT_EQ(size, dialogSize);
                for (QLabel* label : labels)
                    EXPECT_TRUE(label->toolTip().isEmpty()) << label->toolTip().toStdString();
            } else {
                EXPECT_LT(size, dialogSize);
            }
            d.hide();
            RemoveTranslations();
        }
    }
}

// The lines of a label's text as it is drawn at its width.
QStringList drawnLines(const QLabel* label) {
    QTextDocument document;
    document.setDocumentMargin(0);
    document.setDefaultFont(label->font());
    QTextOption option = document.defaultTextOption();
    option.setWrapMode(QTextOption::WordWrap);
    document.setDefaultTextOption(option);
    if (label->textFormat() == Qt::PlainText)
        document.setPlainText(label->text());
    else
        document.setHtml(label->text());
    document.setTextWidth(label->contentsRect().width());
    document.size(); // lays the text out
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            lines << block.text().mid(line.textStart(), line.textLength()).trimmed();
        }
    }
    return lines;
}

// The about box's wrapped texts leave no word alone on a line ("um.") nor a short end on a
// long line ("à la fois."): every line at least half as wide as the longest. The address for
// problem reports is never split.
TEST_F(TranslationsTest, AboutBoxLinesHoldMoreThanOneWord) {
    for (const char* language : {"en", "de", "fr"}) {
        SCOPED_TRACE(language);
        InstallTranslations({QString::fromLatin1(language)});
        TfrmAbout about;
        about.show();
        auto* what = about.findChild<QLabel*>("what");
        auto* issues = about.findChild<QLabel*>("issues");
        ASSERT_TRUE(what && issues);
        const QStringList lines = drawnLines(what);
        ASSERT_FALSE(lines.isEmpty());
        const QFontMetrics metrics(what->font());
        int longest = 0;
        for (const QString& line : lines)
            longest = std::max(longest, metrics.horizontalAdvance(line));
        for (const QString& line : lines) {
            EXPECT_GE(line.split(QLatin1Char(' '), Qt::SkipEmptyParts).size(), 2)
                << lines.join(" | ").toStdString();
            EXPECT_GE(2 * metrics.horizontalAdvance(line), longest)
                << lines.join(" | ").toStdString();
        }
        const QStringList issueLines = drawnLines(issues);
        EXPECT_TRUE(std::any_of(issueLines.begin(), issueLines.end(), [](const QString& line) {
            return line.contains(TfrmAbout::IssuesUrl());
        })) << issueLines.join(" | ").toStdString();
        about.hide();
        RemoveTranslations();
    }
}

// What the core raises, caught here as the program's error display gets it.
std::string coreMessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        return e.what();
    }
    ADD_FAILURE() << "nothing was raised";
    return {};
}

TEST_F(TranslationsTest, CoreMessagesAreShownInGermanWithTheirParts) {
    // A rate file whose first line holds a symbol far too long.
    const std::string rateFolder = programDir();
    {
        QFile file(QString::fromStdString(CurrencyFilePath(rateFolder)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(300, 'X') + " Long 1.0\r\n");
    }
    std::deque<std::string> currencyOnly{"Currency"};
    TCategories cats;
    cats.AddCategory("Length");
    cats.CategoryAt(0).AddUnit("m", "meters", 1);
    const struct {
        std::string english; // as the core raises it
        const char* german;
    } cases[] = {
        {coreMessageOf([] { EvaluateExpression("1/0"); }), "Gleitkommadivision durch null"},
        {coreMessageOf([] { EvaluateExpression(""); }), "Die Eingabe darf nicht leer sein"},
        {coreMessageOf([] { EvaluateExpression("1)"); }), "Die Klammern passen nicht zusammen"},
        {coreMessageOf([&] { cats.AddCategory("Length"); }), "Length ist bereits vorhanden."},
        {coreMessageOf([&] { cats.CategoryAt(0).AddUnit("m", "metres", 1); }),
         "m ist bereits vorhanden. Das Kürzel einer Einheit muss eindeutig sein."},
        {coreMessageOf([] { throw EListError(7); }), "Listenindex außerhalb der Grenzen (7)"},
        {FileErrorText(ENOENT), "Datei nicht gefunden"},
        {coreMessageOf([&] { InstallCategories(cats, currencyOnly, rateFolder); }),
         "Zeile 1 der Kursdatei enthält ein Kürzel oder einen Namen mit mehr als 255 Zeichen."},
        {FileErrorText(12345), "E/A-Fehler 12345"},
        // A package that could not be read, named by the library.
        {"/tmp/a.qx: Invalid property value", "/tmp/a.qx: Ungültiger Eigenschaftswert"},
        {"/tmp/b.qx: Stream read error", "/tmp/b.qx: Lesefehler im Datenstrom"},
        // The word reader's line break is shown as one.
        {"Error on Line 3 Item 2\rA floating point number was expected but not found.",
         "Fehler in Zeile 3, Eintrag 2\nEine Gleitkommazahl wurde erwartet, aber nicht gefunden."},
        // A part that looks like a marker stays as it is.
        {"Cannot open file /tmp/%2 and %1.qx",
         "Die Datei /tmp/%2 and %1.qx kann nicht geöffnet werden"},
        // A message the list does not know is shown as the core wrote it.
        {"Something nobody translated", "Something nobody translated"},
    };
    InstallTranslations({QStringLiteral("de")});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.english);
        EXPECT_EQ(CoreMessage(c.english), QString::fromUtf8(c.german));
    }
    RemoveTranslations();
    for (const auto& c : cases)
        EXPECT_EQ(CoreMessage(c.english).toStdString(), c.english);
}

} // namespace
} // namespace quantix::test
