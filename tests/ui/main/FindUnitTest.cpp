// Finding a unit, copying the table and the keys of the commands, driven with real key events.

#include "model/Category.h"
#include "platform/gui/Printing.h"
#include "tests/ui/main/MainWindowFixture.h"
#include "ui/main/FindUnit.h"
#include "ui/main/FrmMain.h"
#include "ui/widgets/DataEdit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QSettings>
#include <QTest>
#include <QToolBar>
#include <QTreeView>
#include <QUrl>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quantix {
namespace {

// Counts pictures instead of printing them.
class CountingPrintTarget : public IPrintTarget {
public:
    // The arguments are ignored and the count is not reset between prints, so a test remembers the
    // number before it presses the key and expects one more afterwards.
    void PrintImage(const QImage&, qreal, qreal) override { ++pictures; }
    int pictures = 0;
};

// The tests keep one order of set-up: the categories are added first, begin() then starts the
// window on them, and press() and type() send keys to whatever has the focus. A test that needs a
// fresh program in each pass calls restart() before these steps.
class FindUnitTest : public test::MainWindowTest {
protected:
    // Length first (shown at the start), then Pressure with a hidden unit, then Speed.
    void addCatalogue() {
        // The tests rely on this order and on the positions within it: Length is category 0,
        // Pressure 1 and Speed 2; in Pressure the hidden at is unit 1 and psi is unit 3. A
        // category or unit put in between shifts the rows and indices they expect.
        addCategory("Length", {{"ft", "feet", 0.3048L},
                               {"m", "meters", 1},
                               {"fur", "furlongs", 201.168L},
                               {"km", "kilometers", 1000}});
        addCategory("Pressure", {{"Pa", "pascals", 1},
                                 {"at", "technical atmospheres", 98066.5L, true},
                                 {"bar", "bars", 1e5L},
                                 {"psi", "pounds/inch\xB2, lbf/in\xB2", 6894.757L}});
        addCategory("Speed", {{"m/s", "meters/second", 1}, {"knot", "knots", 0.514444L}});
    }

    // The window with its dialogs, printing to the counter.
    void begin() {
        // The print target is set on the window that has just been started, so a test that calls
        // restart() has to go through begin() again, or its new window would not print to the
        // counter.
        startWithDialogs();
        window().PrintTarget = &m_printer;
    }

    // A key as the user types it: to the widget that has the focus.
    static void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // The focus is looked up anew for each key, so once Ctrl+F has opened the popup the next
        // key goes to its field without the test naming it. A failed ASSERT here returns from this
        // helper but not from the test that called it.
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClick(focused, static_cast<Qt::Key>(key), modifiers);
    }
    // The text is sent one key at a time and is added to what the field already holds. A test that
    // wants to start afresh therefore clears the field or selects its text first.
    static void type(const QString& text) {
        QWidget* focused = QApplication::focusWidget();
        ASSERT_NE(focused, nullptr);
        QTest::keyClicks(focused, text);
    }

    FindUnitPopup* popup() { return window().FindPopup; }
    // The pointer is tested first because there may be no popup yet. matches() and currentMatch()
    // make no such test, so they are for use after the popup has been opened.
    bool popupOpen() { return popup() && popup()->isVisible(); }

    // Label and category of each match as the list shows them.
    QStringList matches() {
        QStringList out;
        // Each row becomes "label | category | mark", and an empty column still leaves its
        // separator: a shown unit reads "fur (furlongs) | Length | ", a hidden one ends in
        // "hidden". The closing row that counts further matches is a row of the model too and is
        // included.
        const QAbstractItemModel* model = popup()->list()->model();
        for (int r = 0; r < model->rowCount(); ++r)
            out << model->index(r, 0).data().toString() + " | " +
                       model->index(r, 1).data().toString() + " | " +
                       model->index(r, 2).data().toString();
        return out;
    }

    // The label is read from column 0 of the current row, whichever column is current. With no
    // current row the result is a null string.
    QString currentMatch() {
        const QModelIndex index = popup()->list()->currentIndex();
        return index.isValid() ? index.siblingAtColumn(0).data().toString() : QString();
    }

    // Every control that takes the focus, in the tab order.
    static constexpr std::size_t kPlaceCount = 6;
    // The pointers belong to the window that is running, so the list has to be fetched again after
    // a restart. kPlaceCount exists for the loop that restarts in each pass and so cannot hold on
    // to one list; it must be kept equal to the number of entries here.
    std::vector<std::pair<const char*, QWidget*>> places() {
        return {{"category list", window().LBCategories},
                {"value field", window().EntryValue},
                {"unit selector", window().EntryUnit},
                {"precision", window().EntryPrecision},
                {"table", window().Grid2},
                {"package selector", window().SelectPak}};
    }

    CountingPrintTarget m_printer;
};

// ---------------------------------------------------------------------------------------------
// Find a unit

TEST_F(FindUnitTest, TypingNarrowsTheMatchesBestFirst) {
    addCatalogue();
    begin();
    press(Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(popupOpen());
    // The field takes the focus as the popup opens, which is what lets type() reach it. The ten
    // rows expected next are 4 + 4 + 2 units of the three categories, the hidden one included.
    EXPECT_EQ(QApplication::focusWidget(), popup()->field());
    // An empty field offers every unit.
    EXPECT_EQ(matches().size(), 10);

    type("psi");
    EXPECT_EQ(popup()->field()->text(), "psi");
    ASSERT_FALSE(matches().isEmpty());
    EXPECT_EQ(matches().front(), "psi (pounds/inch\u00B2, lbf/in\u00B2) | Pressure | ");
    EXPECT_EQ(currentMatch(), "psi (pounds/inch\u00B2, lbf/in\u00B2)");

    popup()->field()->clear();
    type("fur");
    EXPECT_EQ(matches(), QStringList{"fur (furlongs) | Length | "});

    // Symbols first, then words of names, then the rest; a hidden unit says so.
    popup()->field()->clear();
    type("AT");
    EXPECT_EQ(matches(), QStringList{"at (technical atmospheres) | Pressure | hidden"});
    popup()->field()->clear();
    type("Me");
    // "me" begins a word in "meters" and "meters/second" but stands inside "kilometers". So km
    // comes last, although its category precedes Speed: the kind of match counts before the order
    // of the catalogue.
    EXPECT_EQ(matches(), (QStringList{"m (meters) | Length | ", "m/s (meters/second) | Speed | ",
                                      "km (kilometers) | Length | "}));
}

// A typed quantity comes first, as one row that chooses category, unit and value at once.
TEST_F(FindUnitTest, ATypedQuantityChoosesCategoryUnitAndValue) {
    addCatalogue();
    // This becomes category 3. Its unit has the symbol kph, so the typed "km/h" must be recognised
    // as another spelling of it, and the plain Speed category, which has no such unit, must be
    // passed over.
    addCategory("Velocity (Speed)",
                {{"m/s", "meters/second", 1}, {"kph", "kilometers/hour", 1 / 3.6L}});
    begin();
    press(Qt::Key_F, Qt::ControlModifier);
    type("60 km/h");
    ASSERT_FALSE(matches().isEmpty());
    EXPECT_EQ(matches().front(), QString::fromUtf8("60 km/h \u2192 Velocity (Speed) |  | "));
    EXPECT_EQ(currentMatch(), QString::fromUtf8("60 km/h \u2192 Velocity (Speed)"));
    // No unit is named "60 km/h"; the line under the list tells what Enter does instead.
    EXPECT_EQ(popup()->findChild<QLabel*>(QStringLiteral("FindCount"))->text(),
              "Enter shows this quantity.");
    press(Qt::Key_Return);
    EXPECT_FALSE(popupOpen());
    ASSERT_EQ(window().LBCategories->currentRow(), 3);
    const TCategory& speed = categories().CategoryAt(3);
    EXPECT_EQ(speed.UnitAt(speed.InputUnit).Symbol, "kph");
    // The number is stored as typed together with its unit, not converted to the first unit of the
    // category: 60 stays 60 with kph as the input unit and does not become 16.67 m/s.
    EXPECT_EQ(speed.Value, 60);
    EXPECT_EQ(window().EntryValue->text(), "60");
}

TEST_F(FindUnitTest, UpAndDownMoveInTheListAndEnterChooses) {
    addCatalogue();
    begin();
    press(Qt::Key_F, Qt::ControlModifier);
    type("m");
    ASSERT_GE(matches().size(), 3);
    EXPECT_EQ(currentMatch(), "m (meters)");
    press(Qt::Key_Down);
    EXPECT_EQ(currentMatch(), "m/s (meters/second)");
    // From m/s one step down and one step up end on m/s again, which shows that both keys move by
    // a single row.
    press(Qt::Key_Down);
    press(Qt::Key_Up);
    EXPECT_EQ(currentMatch(), "m/s (meters/second)");
    // The keys moved the list, not the caret: typing goes on at the end.
    type("/");
    EXPECT_EQ(popup()->field()->text(), "m/");
    EXPECT_EQ(currentMatch(), "m/s (meters/second)");

    press(Qt::Key_Return);
    EXPECT_FALSE(popupOpen());
    EXPECT_EQ(window().LBCategories->currentRow(), 2);
    EXPECT_EQ(highlighted(), "m/s (meters/second)");
    EXPECT_EQ(window().StatusLinePanel->text(), "Speed, 1 m/s = 1 m/s");
    // A shown unit leaves the focus in the table, where its row is now highlighted. A hidden unit
    // has no row there, and AHiddenUnitBecomesTheEntryUnit expects the value field instead.
    EXPECT_EQ(QApplication::focusWidget(), window().Grid2);
}

// A long list holds its first matches and a last row with the count of the rest, which
// neither the keys nor a click choose.
TEST_F(FindUnitTest, ManyMatchesShowTheFirstAndCountTheRest) {
    std::vector<std::string> texts;
    for (int u = 0; u < 250; ++u) {
        texts.push_back("u" + std::to_string(u));
        texts.push_back("unit " + std::to_string(u));
    }
    // The c_str() pointers are taken in a second loop, once the vector of texts has stopped
    // growing; growth moves the strings and can leave earlier pointers dangling. Symbol and name
    // alternate, so unit 7 uses texts[14], "u7", and texts[15], "unit 7".
    std::vector<test::UnitSpec> units;
    for (int u = 0; u < 250; ++u)
        units.emplace_back(texts[2 * u].c_str(), texts[2 * u + 1].c_str(), 1.0L + u);
    addCategory("Many", units);
    addCatalogue();
    begin();
    press(Qt::Key_F, Qt::ControlModifier);
    type("u");
    QStringList shown = matches();
    // The 201 rows are 200 matches and the closing row. With 250 units of Many, fur and psi there
    // are 252 matches, so that row counts 252 - 200 = 52, while the label below the list gives the
    // full 252.
    ASSERT_EQ(shown.size(), 201);
    EXPECT_EQ(shown.front(), "u0 (unit 0) | Many | ");
    EXPECT_EQ(shown[199], "u199 (unit 199) | Many | ");
    EXPECT_EQ(shown.back(), "and 52 more |  | "); // u200-u249, fur and psi (pounds)
    const QAbstractItemModel* model = popup()->list()->model();
    EXPECT_FALSE(model->flags(model->index(200, 0)).testFlag(Qt::ItemIsEnabled));
    EXPECT_EQ(popup()->findChild<QLabel*>("FindCount")->text(), "252 units");

    // From the first match 199 steps reach u199. The remaining presses try to go on to the closing
    // row, and the current match must stay where it is.
    for (int i = 0; i < 210; ++i)
        press(Qt::Key_Down);
    EXPECT_EQ(currentMatch(), "u199 (unit 199)");
    const QRect more = popup()->list()->visualRect(model->index(200, 0));
    QTest::mouseClick(popup()->list()->viewport(), Qt::LeftButton, {}, more.center());
    EXPECT_TRUE(popupOpen());

    // Narrowed below the limit, the list holds every match again.
    type("1");
    shown = matches();
    EXPECT_EQ(shown.size(), 111); // u1, u10-u19, u100-u199
    EXPECT_EQ(popup()->findChild<QLabel*>("FindCount")->text(), "111 units");
    // The current row was u199, which still matches "u1", yet narrowing makes the first row
    // current again. Enter therefore chooses the exact symbol u1 and not the row reached before.
    press(Qt::Key_Return);
    EXPECT_FALSE(popupOpen());
    EXPECT_EQ(highlighted(), "u1 (unit 1)");
}

TEST_F(FindUnitTest, ChoosingSelectsTheCategoryAndHighlightsTheRowFromEveryPlace) {
    // A choice changes the category and the highlight, so each place gets a program of its own.
    // places() is called after begin() because its pointers must be those of the window of this
    // pass.
    for (std::size_t place = 0; place < kPlaceCount; ++place) {
        restart();
        addCatalogue();
        begin();
        const auto [name, widget] = places()[place];
        SCOPED_TRACE(name);
        moveFocus(widget);
        press(Qt::Key_F, Qt::ControlModifier);
        ASSERT_TRUE(popupOpen());
        type("psi");
        press(Qt::Key_Return);

        EXPECT_FALSE(popupOpen());
        EXPECT_EQ(window().LBCategories->currentRow(), 1);
        EXPECT_EQ(window().LastCategoryIndex, 1);
        EXPECT_EQ(highlighted(), "psi (pounds/inch\u00B2, lbf/in\u00B2)");
        EXPECT_EQ(categories().CategoryAt(1).SelectedUnit, 3);
        // Choosing a shown unit moves the highlight (SelectedUnit, now 3) and leaves the entry's
        // unit (InputUnit, still 0) alone. The line therefore converts from Pa to psi: 1 /
        // 6894.757 = 0.000145038.
        EXPECT_EQ(window().StatusLinePanel->text(), "Pressure, 1 Pa = 0.000145038 psi");
        // The package changes only as choosing the row would.
        EXPECT_EQ(categories().CategoryAt(1).InputUnit, 0);
        EXPECT_EQ(categories().Count(), 3);
        EXPECT_TRUE(boxes().entries.empty());
    }
}

TEST_F(FindUnitTest, AClickChoosesToo) {
    addCatalogue();
    begin();
    window().sbtnFind->trigger();
    ASSERT_TRUE(popupOpen());
    type("k");
    ASSERT_EQ(matches().size(), 2); // km, knot
    QTreeView* list = popup()->list();
    // visualRect() answers in coordinates of the viewport, so the click goes to the viewport and
    // not to the tree view itself. The second row is chosen because a click that merely took the
    // current first row would end at km.
    const QModelIndex second = list->model()->index(1, 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(second).center());
    EXPECT_FALSE(popupOpen());
    EXPECT_EQ(window().LBCategories->currentRow(), 2);
    EXPECT_EQ(highlighted(), "knot (knots)");
}

TEST_F(FindUnitTest, AHiddenUnitBecomesTheEntryUnit) {
    addCatalogue();
    begin();
    press(Qt::Key_F, Qt::ControlModifier);
    // The symbol is just "at", so "atm" is found through the start of "atmospheres" in the name.
    type("atm");
    ASSERT_EQ(matches(), QStringList{"at (technical atmospheres) | Pressure | hidden"});
    press(Qt::Key_Return);

    const TCategory& pressure = categories().CategoryAt(1);
    EXPECT_EQ(window().LBCategories->currentRow(), 1);
    EXPECT_EQ(pressure.InputUnit, 1);
    EXPECT_EQ(window().EntryUnit->currentIndex(), 1);
    EXPECT_EQ(window().EntryUnit->currentText(), "at (technical atmospheres)");
    // Still hidden, and the highlight stays where it was.
    EXPECT_TRUE(pressure.UnitAt(1).Hidden);
    EXPECT_EQ(pressure.SelectedUnit, 0);
    EXPECT_EQ(highlighted(), "Pa (pascals)");
    // The hidden unit is now the one converted from, while Pa stays the highlighted one converted
    // to, hence 98066.5 and not its inverse.
    EXPECT_EQ(window().StatusLinePanel->text(), "Pressure, 1 at = 98066.5 Pa");
    EXPECT_EQ(QApplication::focusWidget(), window().EntryValue);
}

TEST_F(FindUnitTest, EscapeClosesAndGivesTheFocusBack) {
    addCatalogue();
    begin();
    // One window serves all the places, unlike in the test of choosing: Escape must leave the
    // category and the highlight untouched, so each pass finds the state the previous one started
    // from.
    for (const auto& [name, widget] : places()) {
        SCOPED_TRACE(name);
        moveFocus(widget);
        press(Qt::Key_F, Qt::ControlModifier);
        ASSERT_TRUE(popupOpen());
        type("psi");
        press(Qt::Key_Escape);
        EXPECT_FALSE(popupOpen());
        EXPECT_EQ(QApplication::focusWidget(), widget);
        EXPECT_EQ(window().LBCategories->currentRow(), 0);
        EXPECT_EQ(highlighted(), "ft (feet)");
    }
    EXPECT_TRUE(boxes().entries.empty());
}

// A field being edited is left as on a click in the table before the choice: it keeps what
// was typed, or refuses it and stops the choice with the focus back in it.
TEST_F(FindUnitTest, AFieldBeingEditedIsLeftFirst) {
    struct Row {
        const char* name;
        bool precision; // the precision field, else the value field
        const char* typed;
        const char* refusal; // empty: taken
        const char* shownAfterRefusal = "";
    };
    // "2*3" is evaluated and kept as 6. "(2" cannot be evaluated and stays in the field as typed.
    // A precision of 15 is over the limit, so the field shows the limit, 10, after the message.
    const std::vector<Row> rows = {
        {"value", false, "2*3", ""},
        {"no number", false, "(2", "Entry could not be evaluated.", "(2"},
        {"precision", true, "4", ""},
        {"precision over its limit", true, "15", "Entry must be less than or equal to 10", "10"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        restart();
        addCatalogue();
        begin();
        TDataEdit* field = row.precision ? window().EntryPrecision : window().EntryValue;
        moveFocus(field);
        field->selectAll();
        type(row.typed);
        press(Qt::Key_F, Qt::ControlModifier);
        type("knot");
        press(Qt::Key_Return);
        if (*row.refusal) {
            EXPECT_EQ(window().LBCategories->currentRow(), 0);
            EXPECT_EQ(QApplication::focusWidget(), field);
            EXPECT_EQ(field->text(), row.shownAfterRefusal);
            // Exactly one message is expected, although the focus goes from the field to the popup
            // and back again: the same refusal must not be reported twice.
            ASSERT_EQ(boxes().entries.size(), 1u);
            EXPECT_EQ(boxes().lastText(), row.refusal);
        } else {
            // The typed value belongs to the category that is being left. 2*3 therefore ends up as
            // the value of Length, category 0, while the list already stands on Speed, row 2.
            EXPECT_EQ(window().LBCategories->currentRow(), 2);
            EXPECT_TRUE(boxes().entries.empty());
            if (row.precision)
                EXPECT_EQ(window().Precision, 4);
            else
                EXPECT_EQ(categories().CategoryAt(0).Value, 6);
        }
    }
}

TEST_F(FindUnitTest, LettersAreShortCutsOnlyWhileTheFieldIsClosed) {
    addCatalogue();
    begin();
    moveFocus(window().LBCategories);
    press(Qt::Key_N);
    EXPECT_TRUE(window().ExponentFormat);
    EXPECT_EQ(window().LBCategories->currentRow(), 0);

    press(Qt::Key_F, Qt::ControlModifier);
    // Each of these letters would show if it got through to the window: n would switch the
    // exponent format off again, d would hide the definitions and t would tick StayonTop2.
    type("ndt");
    EXPECT_EQ(popup()->field()->text(), "ndt");
    EXPECT_TRUE(window().ExponentFormat);
    EXPECT_TRUE(window().ShowDefinitions);
    EXPECT_FALSE(window().StayonTop2->isChecked());

    press(Qt::Key_Escape);
    press(Qt::Key_N);
    EXPECT_FALSE(window().ExponentFormat);
    press(Qt::Key_D);
    EXPECT_FALSE(window().ShowDefinitions);
}

TEST_F(FindUnitTest, TextTheCodePageCannotHoldMatchesNothing) {
    addCatalogue();
    begin();
    press(Qt::Key_F, Qt::ControlModifier);
    // A real key with a character outside the code page.
    QTest::sendKeyEvent(QTest::Click, popup()->field(), Qt::Key_unknown, QStringLiteral("\u03A9"),
                        Qt::NoModifier);
    // The field keeps the character as typed; it is the search that finds nothing. The label then
    // gives the reason instead of a count.
    EXPECT_EQ(popup()->field()->text(), QStringLiteral("\u03A9"));
    EXPECT_TRUE(matches().isEmpty());
    EXPECT_EQ(popup()->findChild<QLabel*>("FindCount")->text(), "No unit can hold that text.");
    press(Qt::Key_Return); // nothing to choose
    EXPECT_TRUE(popupOpen());
    EXPECT_EQ(window().LBCategories->currentRow(), 0);
}

// Micro typed as the Greek mu of a Greek keyboard finds the units written with the micro sign.
TEST_F(FindUnitTest, GreekMuFindsTheMicroSign) {
    // The hex escape ends before the m because m is no hex digit. A letter from a to f in that
    // place would be read as part of the number, and the literal would have to be split.
    addCategory("Length", {{"m", "meters", 1}, {"\xB5m", "micrometers", 1e-6L}});
    begin();
    press(Qt::Key_F, Qt::ControlModifier);
    // keyClicks() reduces characters to Latin-1, which has no Greek letters, so the event is sent
    // with its text given directly.
    QTest::sendKeyEvent(QTest::Click, popup()->field(), Qt::Key_unknown, QStringLiteral("\u03BC"),
                        Qt::NoModifier);
    // Two different characters are at work: the field goes on showing the typed U+03BC, while the
    // match and the highlighted row show the unit's own U+00B5. The search has to treat them as
    // equal without rewriting the field.
    EXPECT_EQ(popup()->field()->text(), QStringLiteral("\u03BC"));
    ASSERT_FALSE(matches().isEmpty());
    EXPECT_EQ(matches().front(), QStringLiteral("\u00B5m (micrometers) | Length | "));
    press(Qt::Key_Return);
    EXPECT_EQ(highlighted(), QStringLiteral("\u00B5m (micrometers)"));
}

TEST_F(FindUnitTest, TheFindButtonFollowsTheOthers) {
    for (bool withCalculator : {false, true}) {
        SCOPED_TRACE(withCalculator);
        restart();
        // The setting is written after the restart and before begin(), so that the window finds it
        // when it starts.
        if (withCalculator) settings()->setValue("Default", "xcalc");
        addCatalogue();
        begin();
        TFrmMain& w = window();
        QWidget* about = w.ToolBar1->widgetForAction(w.SpeedButton11);
        QWidget* find = w.ToolBar1->widgetForAction(w.sbtnFind);
        ASSERT_NE(find, nullptr);
        EXPECT_EQ(w.sbtnFind->toolTip(), "Find a Unit (Ctrl+F)");
        EXPECT_FALSE(w.sbtnFind->icon().isNull());
        EXPECT_EQ(find->size(), QSize(25, 25));
        // After the spacer, the calculator button when that is shown, and the rate button.
        EXPECT_EQ(find->x(), about->x() + 25 + 5 + (withCalculator ? 25 : 0) + 25);
        EXPECT_EQ(w.ToolBar1->actions().back(), w.sbtnFind);
        // Measured from the left edge of the about button, find stands at 25 + 5 + 25 = 55 without
        // the calculator button and at 80 with it. The package selector follows at 80, or at 110
        // with the extra gap of 5.
        EXPECT_EQ(w.SelectPak->x(), find->x() + 25 + (withCalculator ? 5 : 0));

        QTest::mouseClick(find, Qt::LeftButton);
        EXPECT_TRUE(popupOpen());
        press(Qt::Key_Escape);
    }
}

// ---------------------------------------------------------------------------------------------
// Copy Table

TEST_F(FindUnitTest, CopyTablePutsTextAndHtmlOnTheClipboardInBothForms) {
    // The hidden mi must be absent from both forms. The last unit has characters with a meaning in
    // HTML: the plain text holds them as they are, the HTML as entities. Its value is 0.3048 /
    // 1000 = 0.0003048.
    addCategory("Length", {{"ft", "feet", 0.3048L},
                           {"m", "meters", 1},
                           {"mi", "miles", 1609.344L, true},
                           {"<&>", "tags & \"quotes\"", 1000}});
    begin();
    struct Row {
        bool exponent;
        QString text;
        QString html;
    };
    const QString head =
        QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body><table><tr><th "
                       "colspan=\"2\">Length, 1 ft = ");
    const std::vector<Row> rows = {
        {false,
         "Length, 1 ft = 1 ft\nft (feet)\t1\nm (meters)\t0.3048\n"
         "<&> (tags & \"quotes\")\t0.0003048\n",
         head + "1 ft</th></tr><tr><td>ft (feet)</td><td>1</td></tr><tr><td>m (meters)</td>"
                "<td>0.3048</td></tr><tr><td>&lt;&amp;&gt; (tags &amp; &quot;quotes&quot;)</td>"
                "<td>0.0003048</td></tr></table></body></html>"},
        {true,
         "Length, 1 ft = 1.00000e+0 ft\nft (feet)\t1.00000e+0\nm (meters)\t3.04800e-1\n"
         "<&> (tags & \"quotes\")\t3.04800e-4\n",
         head + "1.00000e+0 ft</th></tr><tr><td>ft (feet)</td><td>1.00000e+0</td></tr><tr>"
                "<td>m (meters)</td><td>3.04800e-1</td></tr><tr><td>&lt;&amp;&gt; (tags "
                "&amp; &quot;quotes&quot;)</td><td>3.04800e-4</td></tr></table></body></html>"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.exponent);
        // The command flips the format, so it is triggered just when the state differs from the
        // one this row needs.
        if (window().ExponentFormat != row.exponent) window().SpeedButton7->trigger();
        for (QWidget* owner : {static_cast<QWidget*>(window().Grid2),
                               static_cast<QWidget*>(window().LBCategories)}) {
            SCOPED_TRACE(owner->objectName().toStdString());
            // Without clearing, the second control could pass on what the first one had copied.
            QGuiApplication::clipboard()->clear();
            moveFocus(owner);
            press(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
            const QMimeData* data = QGuiApplication::clipboard()->mimeData();
            ASSERT_NE(data, nullptr);
            EXPECT_EQ(data->text(), row.text);
            EXPECT_EQ(data->html(), row.html);
        }
    }
}

TEST_F(FindUnitTest, CopyTableIsNoKeyOfTheValueField) {
    addCatalogue();
    begin();
    // A known text is put there first, so that a copy of the table would be noticed as a change.
    QGuiApplication::clipboard()->setText("before");
    moveFocus(window().EntryValue);
    press(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
}

// ---------------------------------------------------------------------------------------------
// Keys of the commands

TEST_F(FindUnitTest, EveryNewKeyRunsItsCommandFromEveryControl) {
    struct Key {
        const char* command;
        int key;
        Qt::KeyboardModifiers modifiers;
        // What the command opens (answered by the test), or nothing for print and find.
        QString dialogTitle;
    };
    const std::vector<Key> keys = {
        {"print", Qt::Key_P, Qt::ControlModifier, {}},
        {"install", Qt::Key_I, Qt::ControlModifier, {}},
        {"about", Qt::Key_F1, Qt::NoModifier, "About Quantix"},
        {"find", Qt::Key_F, Qt::ControlModifier, {}},
        {"new category", Qt::Key_N, Qt::ControlModifier | Qt::ShiftModifier, "New Category"},
        {"new unit", Qt::Key_N, Qt::ControlModifier, "New Unit"},
    };
    addCatalogue();
    begin();
    boxes().warningAnswer = false; // the install command stops at its warning
    for (const Key& key : keys) {
        SCOPED_TRACE(key.command);
        for (const auto& [name, widget] : places()) {
            SCOPED_TRACE(name);
            moveFocus(widget);
            const QString fieldText = window().EntryValue->text();
            const int printed = m_printer.pictures;
            const std::size_t boxCount = boxes().entries.size();
            QString opened;
            if (!key.dialogTitle.isEmpty()) {
                // The answer is arranged before the key is pressed, because a modal dialog can
                // keep press() from returning until it is closed. The title is noted first, as the
                // proof of which dialog it was.
                whenModal([&opened](QWidget* dialog) {
                    opened = dialog->windowTitle();
                    dialog->close();
                });
            }
            press(key.key, key.modifiers);
            if (!key.dialogTitle.isEmpty()) {
                QTRY_COMPARE_WITH_TIMEOUT(opened, key.dialogTitle, 5000);
                // The closed dialog had taken the activation. The main window must be active again
                // before the next pass, since QApplication::focusWidget() gives the focus of the
                // active window and press() relies on it.
                window().activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
            }
            // The command is a C string, so one side is made a std::string; a plain == would
            // compare addresses.
            if (std::string(key.command) == "print") {
                EXPECT_EQ(m_printer.pictures, printed + 1);
            } else if (std::string(key.command) == "install") {
                ASSERT_EQ(boxes().entries.size(), boxCount + 1);
                EXPECT_EQ(boxes().entries.back().caption, "Warning");
            } else if (std::string(key.command) == "find") {
                EXPECT_TRUE(popupOpen());
                press(Qt::Key_Escape);
            }
            // The key was a command's, not typed into the field.
            EXPECT_EQ(window().EntryValue->text(), fieldText);
            EXPECT_EQ(categories().Count(), 3);
        }
    }
}

// The rate update's own tests run it against a server; here only that Ctrl+U reaches it from
// every control: a source file that is missing makes each run end in its message.
TEST_F(FindUnitTest, UpdateRatesKeyRunsFromEveryControl) {
    // The members save both variables when the object is made, which must be before the qputenv()
    // calls, and the destructor puts them back even when an ASSERT leaves the test early. A null
    // array means that the variable was not set, so it is removed again and not set to an empty
    // value.
    struct Source {
        QByteArray previous = qgetenv("QUANTIX_RATES_URL");
        QByteArray previousWorld = qgetenv("QUANTIX_WORLD_RATES_URL");
        ~Source() {
            if (previous.isNull())
                qunsetenv("QUANTIX_RATES_URL");
            else
                qputenv("QUANTIX_RATES_URL", previous);
            if (previousWorld.isNull())
                qunsetenv("QUANTIX_WORLD_RATES_URL");
            else
                qputenv("QUANTIX_WORLD_RATES_URL", previousWorld);
        }
    } source;
    const std::string missing = programDir() + "missing.xml";
    qputenv("QUANTIX_RATES_URL", QUrl::fromLocalFile(QString::fromStdString(missing)).toEncoded());
    // Both sources: the world feed is fetched beside the bank's.
    qputenv("QUANTIX_WORLD_RATES_URL",
            QUrl::fromLocalFile(QString::fromStdString(programDir() + "missing.json")).toEncoded());
    addCatalogue();
    begin();
    for (const auto& [name, widget] : places()) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(showAndActivate(m_window.get()));
        moveFocus(widget);
        const QString fieldText = window().EntryValue->text();
        // The messages of the previous control are dropped, so that the count of one awaited below
        // belongs to this key press. The wait is needed because the update may end after press()
        // has returned.
        boxes().clear();
        press(Qt::Key_U, Qt::ControlModifier);
        QTRY_COMPARE_WITH_TIMEOUT(boxes().entries.size(), std::size_t(1), 5000);
        EXPECT_TRUE(boxes().lastText().contains("missing.xml")) << boxes().lastText().toStdString();
        EXPECT_EQ(window().EntryValue->text(), fieldText);
    }
}

TEST_F(FindUnitTest, NewUnitKeyFollowsTheButtonsState) {
    addCategory("Temperature", {{"K", "kelvins", 1}, {"R", "rankines", 0.5555L}});
    begin();
    // The state is asserted first, since with the button enabled the key would rightly open a
    // dialog and the test would prove nothing.
    ASSERT_FALSE(window().SpeedButton3->isEnabled());
    moveFocus(window().Grid2);
    press(Qt::Key_N, Qt::ControlModifier);
    // No dialog opened (the watchdog would fail the test) and nothing changed.
    QTest::qWait(50);
    EXPECT_EQ(categories().CategoryAt(0).UnitCount(), 2);
}

TEST_F(FindUnitTest, TheValueFieldKeepsItsOwnEditingKeys) {
    addCatalogue();
    begin();
    TDataEdit* field = window().EntryValue;
    moveFocus(field);
    field->selectAll();
    type("12+3");
    press(Qt::Key_Home);
    press(Qt::Key_Delete);
    EXPECT_EQ(field->text(), "2+3");
    press(Qt::Key_A, Qt::ControlModifier);
    press(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "2+3");
    // End drops the selection made by Ctrl+A, so the paste is added behind "2+3" and gives
    // "2+32+3"; with the selection still there it would replace the text. Ctrl+Z then takes the
    // whole paste back in one step.
    press(Qt::Key_End);
    press(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field->text(), "2+32+3");
    press(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(field->text(), "2+3");
    // Plain letters of the other controls' short-cuts are typed.
    type("ndth");
    EXPECT_EQ(field->text(), "2+3ndth");
}

// With the X11 keys a line edit claims Ctrl+U (delete the line) for itself, which offscreen
// it does not; a control that claims every key stands in for it. The commands' keys still
// reach the window, any other key stays the control's.
TEST_F(FindUnitTest, CommandKeysWinOverALineEditThatClaimsThem) {
    class ClaimEveryKey : public QObject {
    public:
        // Qt sends ShortcutOverride to the focused control before it looks for a short-cut, and an
        // accepted event makes the key an ordinary one for that control. Returning false lets the
        // event travel on, so the field still handles it as usual.
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::ShortcutOverride) event->accept();
            return false;
        }
    } claim;
    addCatalogue();
    begin();
    for (QWidget* field : {static_cast<QWidget*>(window().EntryValue),
                           static_cast<QWidget*>(window().EntryPrecision)}) {
        SCOPED_TRACE(field->objectName().toStdString());
        field->installEventFilter(&claim);
        moveFocus(field);
        const QString text = qobject_cast<QLineEdit*>(field)->text();
        const int printed = m_printer.pictures;
        press(Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(m_printer.pictures, printed + 1);
        moveFocus(field);
        press(Qt::Key_F, Qt::ControlModifier);
        EXPECT_TRUE(popupOpen());
        press(Qt::Key_Escape);
        EXPECT_EQ(QApplication::focusWidget(), field);
        // Copy Table is the table's and the list's, not a command of the whole window.
        QGuiApplication::clipboard()->setText("before");
        press(Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), "before");
        // Neither the commands' keys nor the copy key may have left anything in the field,
        // although it claimed each of them.
        EXPECT_EQ(qobject_cast<QLineEdit*>(field)->text(), text);
        field->removeEventFilter(&claim);
    }
}

} // namespace
} // namespace quantix
