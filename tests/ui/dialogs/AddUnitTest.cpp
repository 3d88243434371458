/*
 * Checks the dialog that adds a unit to the current category, from its question text to the unit
 * stored in the catalogue. The fixture offers two cases: "Length" with a default unit that is not
 * its first, and "Empty", whose first unit is forced to factor 1. Tests choose a category by
 * index, type into the symbol, name and factor fields, press Enter, and then look at the category,
 * the dialog's visibility and the recorded message boxes. Refused input has to leave the category
 * unchanged and the dialog open.
 */
#include "ui/dialogs/AddUnit.h"

#include "model/Category.h"
#include "tests/support/GuiFixture.h"
#include "ui/widgets/DataEdit.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

namespace quantix::test {
namespace {

using Kind = MessageBoxRecorder::Kind;

// The symbol and name are bytes in the program's code page, not UTF-8, as the model stores them.
struct UnitRow {
    std::string symbol;
    std::string name;
    Extended factor;
};

class AddUnitTest : public GuiTest {
protected:
    // Length: in, ft with ft the default unit (not the first one).
    void SetUp() override {
        GuiTest::SetUp();
        categories.AddCategory("Length");
        TCategory& length = categories.CategoryAt(0);
        length.AddUnit("in", "inches", 1);
        length.AddUnit("ft", "feet", 12);
        length.SetDefaultUnit(1);
        // Index 1 has no units and is what open(1) uses to reach the first-unit case.
        categories.AddCategory("Empty");
        dialog = std::make_unique<TFrmAddUnit>(categories, current);
    }

    // The index is set before the dialog is shown because each showing reads it anew to choose the
    // question and the enabled fields. The dialog must be hidden when this is called.
    void open(int category) {
        current = category;
        ASSERT_TRUE(showAndActivate(dialog.get()));
    }

    // The field starts out as "1", so it is cleared first; otherwise typing "3" would add to that
    // text instead of replacing it.
    void setFactorText(const QString& text) {
        dialog->Edit2->clear();
        QTest::keyClicks(dialog->Edit2, text);
    }

    TCategory& length() { return categories.CategoryAt(0); }

    TCategories categories;
    int current = 0;
    std::unique_ptr<TFrmAddUnit> dialog;
};

TEST_F(AddUnitTest, QuestionNamesTheDefaultUnitOrTheEmptyCategory) {
    struct Row {
        std::string category;
        std::vector<UnitRow> units;
        int defaultUnit;
        QString question;
    };
    // The model strings are single bytes while the expected questions are Unicode: "\xB5m" has to
    // appear as "µm" and "L\xE4nge" as "Länge". The first row makes the second unit the default,
    // so a question naming the first unit would fail.
    const std::vector<Row> rows = {
        {"Length", {{"in", "inches", 1}, {"ft", "feet", 12}}, 1, "How many ft equal this unit?"},
        {"Small",
         {{"\xB5m", "micrometers", 1}},
         0,
         QString::fromUtf8("How many µm equal this unit?")},
        {"L\xE4nge", {}, 0, QString::fromUtf8("(This is the default unit for Länge.)")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.category);
        TCategories catalogue;
        catalogue.AddCategory(row.category);
        TCategory& k = catalogue.CategoryAt(0);
        for (const UnitRow& u : row.units)
            k.AddUnit(u.symbol, u.name, u.factor);
        // A category without units has no index that could be made the default.
        if (!row.units.empty()) k.SetDefaultUnit(row.defaultUnit);
        int index = 0;
        // A separate dialog is built for each row on the local catalogue and index, which are
        // declared before it and so outlive it.
        TFrmAddUnit frm(catalogue, index);
        ASSERT_TRUE(showAndActivate(&frm));
        EXPECT_EQ(frm.Label2->text(), row.question);
        // Category and unit names are the user's text; as plain text, a name that looks like
        // markup is shown as typed.
        EXPECT_EQ(frm.Label2->textFormat(), Qt::PlainText);
    }
}

// System fonts are wider than the design font: a one-line label shrinks its font until the text
// fits, and a text too long even then is elided with the whole of it in the tool tip.
TEST_F(AddUnitTest, OneLineLabelsShowTheirWholeText) {
    // Measures with the label's present font, so a text that fits only after the font was reduced
    // counts as fitting.
    const auto fits = [](const QLabel* label) {
        return QFontMetrics(label->font()).horizontalAdvance(label->text()) <= label->width();
    };
    open(1);
    EXPECT_TRUE(fits(dialog->Label1));
    EXPECT_EQ(dialog->Label1->text(), "Please enter a new unit name.");
    EXPECT_TRUE(fits(dialog->Label2));
    EXPECT_EQ(dialog->Label2->text(), "(This is the default unit for Empty.)");
    dialog->hide(); // an empty category's dialog refuses to close

    // Eighty wide letters cannot fit even in the reduced font, which forces the elided text and
    // its tool tip. The category is the third one, hence open(2).
    const std::string longName(80, 'W');
    categories.AddCategory(longName);
    open(2);
    EXPECT_TRUE(fits(dialog->Label2));
    EXPECT_EQ(dialog->Label2->toolTip(),
              QString::fromStdString("(This is the default unit for " + longName + ".)"));
    dialog->hide();

    // A short text again gets the dialog's own font and no tool tip.
    open(0);
    // The same label was shrunk by the showing before, so this proves that the reduction does not
    // carry over.
    EXPECT_EQ(dialog->Label2->font().pixelSize(), dialog->font().pixelSize());
    EXPECT_TRUE(dialog->Label2->toolTip().isEmpty());
}

TEST_F(AddUnitTest, YardWithFactorThreeShowsAThirdOfTheValueInFeet) {
    open(0);
    QTest::keyClicks(dialog->Edit1, "yd");
    QTest::keyClicks(dialog->Edit3, "yards");
    setFactorText("3");
    QTest::keyClick(dialog->Edit2, Qt::Key_Return);

    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    ASSERT_EQ(length().UnitCount(), 3);
    // New units are appended, so after "in" and "ft" the yard is at index 2.
    const TUnit& yd = length().UnitAt(2);
    EXPECT_EQ(yd.Symbol, "yd");
    EXPECT_EQ(yd.Name, "yards");
    EXPECT_EQ(yd.Factor, 3.0L);
    length().InputUnit = 1; // ft
    length().Value = 1;
    // The factor entered is the number of default units in the new one: 1 ft divided by 3 ft per
    // yard gives 1/3. The 12 given to "ft" in SetUp has no part in the result.
    EXPECT_EQ(length().ConvertTo(2), 1.0L / 3.0L);
    EXPECT_TRUE(boxes().entries.empty());
}

TEST_F(AddUnitTest, EmptyCategoryCannotBeCancelledAndItsUnitGetsFactorOne) {
    open(1);
    EXPECT_FALSE(dialog->Button2->isEnabled());
    EXPECT_FALSE(dialog->Edit2->isEnabled());
    // The first unit becomes the default and is measured against itself, so its factor is fixed at
    // 1 and the field is disabled.
    EXPECT_EQ(dialog->Edit2->text(), "1");

    // Three ways out are tried, Escape in a field, Escape on the dialog and a direct reject(), and
    // each must be refused while the category has no unit.
    QTest::keyClick(dialog->Edit1, Qt::Key_Escape);
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    dialog->reject();
    EXPECT_TRUE(dialog->isVisible());

    QTest::keyClicks(dialog->Edit1, "m");
    QTest::keyClick(dialog->Edit1, Qt::Key_Return);
    EXPECT_FALSE(dialog->isVisible());
    const TCategory& k = categories.CategoryAt(1);
    ASSERT_EQ(k.UnitCount(), 1);
    EXPECT_EQ(k.UnitAt(0).Factor, 1.0L);
    EXPECT_EQ(k.DefaultUnit, 0);
}

TEST_F(AddUnitTest, EachShowingStartsAfresh) {
    // This showing comes first on purpose: it disables the factor field and Cancel, and the next
    // one has to enable both again.
    open(1); // empty category: the factor field is disabled
    QTest::keyClicks(dialog->Edit1, "m");
    QTest::keyClick(dialog->Edit1, Qt::Key_Return);
    ASSERT_FALSE(dialog->isVisible());

    open(0);
    EXPECT_TRUE(dialog->Edit2->isEnabled());
    EXPECT_TRUE(dialog->Button2->isEnabled());
    // All three fields are filled and then cancelled, so the last showing would reveal any text
    // left over.
    QTest::keyClicks(dialog->Edit1, "yd");
    QTest::keyClicks(dialog->Edit3, "yards");
    setFactorText("3");
    QTest::keyClick(dialog->Edit1, Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(length().UnitCount(), 2);

    open(0);
    EXPECT_TRUE(dialog->Edit1->text().isEmpty());
    EXPECT_TRUE(dialog->Edit3->text().isEmpty());
    EXPECT_EQ(dialog->Edit2->text(), "1");
    EXPECT_FALSE(dialog->Button1->isEnabled());
    EXPECT_TRUE(dialog->Edit1->hasFocus());
}

TEST_F(AddUnitTest, AddNeedsASymbol) {
    open(0);
    QTest::keyClicks(dialog->Edit3, "yards");
    EXPECT_FALSE(dialog->Button1->isEnabled());
    // Enter is tried in the name and factor fields with the symbol missing; it must neither add a
    // unit nor bring up a message.
    QTest::keyClick(dialog->Edit3, Qt::Key_Return);
    QTest::keyClick(dialog->Edit2, Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(length().UnitCount(), 2);

    QTest::keyClicks(dialog->Edit1, "yd");
    EXPECT_TRUE(dialog->Button1->isEnabled());
    // One Backspace for each letter of "yd"; Add goes off again when the symbol is empty.
    QTest::keyClick(dialog->Edit1, Qt::Key_Backspace);
    QTest::keyClick(dialog->Edit1, Qt::Key_Backspace);
    EXPECT_FALSE(dialog->Button1->isEnabled());
    QTest::keyClick(dialog->Edit1, Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(length().UnitCount(), 2);
    EXPECT_TRUE(boxes().entries.empty());
}

TEST_F(AddUnitTest, SymbolsAreUniqueByExactBytes) {
    struct Row {
        QString symbol;
        bool added;
    };
    // Case and a leading space make a different symbol, so only the exact "ft" clashes with the
    // unit from SetUp.
    const std::vector<Row> rows = {{"ft", false}, {"FT", true}, {" ft", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.symbol.toStdString());
        boxes().clear();
        open(0);
        // Accepted rows leave their unit in the category, so the count is read anew each time: it
        // is 2 for "ft" and "FT", and 3 for " ft".
        const int before = length().UnitCount();
        QTest::keyClicks(dialog->Edit1, row.symbol);
        QTest::keyClicks(dialog->Edit3, "feet again");
        setFactorText("2");
        QTest::keyClick(dialog->Edit1, Qt::Key_Return);

        if (row.added) {
            EXPECT_FALSE(dialog->isVisible());
            EXPECT_EQ(length().UnitCount(), before + 1);
            EXPECT_TRUE(boxes().entries.empty());
        } else {
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(length().UnitCount(), before);
            ASSERT_EQ(boxes().entries.size(), 1u);
            EXPECT_EQ(boxes().entries[0].kind, Kind::Error);
            EXPECT_EQ(boxes().entries[0].caption, "Quantix");
            EXPECT_EQ(boxes().entries[0].text,
                      "ft already exists. A unit's symbol must be unique.");
            // After the refusal all three fields keep what was typed, so the user can correct the
            // symbol alone.
            EXPECT_EQ(dialog->Edit1->text(), row.symbol);
            EXPECT_EQ(dialog->Edit3->text(), "feet again");
            EXPECT_EQ(dialog->Edit2->text(), "2");
            // Cancel hides the dialog, so the next row's open() is a new showing.
            dialog->Button2->click();
        }
    }
}

TEST_F(AddUnitTest, FactorOutsideTheLimitsIsSetToTheLimitAndNothingIsAdded) {
    struct Row {
        QString factor;
        bool enterInFactorField; // otherwise Enter in the symbol field
        QString shown;
        QString message;
    };
    const QString below = "Entry must be greater than or equal to 3.4E-4932";
    // The last row is an expression whose value is 0, so the limit applies to the evaluated result
    // and not to the text. The first two rows differ only in the field that receives Enter.
    const std::vector<Row> rows = {
        {"0", true, "3.4E-4932", below},
        {"0", false, "3.4E-4932", below},
        {"-5", false, "3.4E-4932", below},
        {"1-1", false, "3.4E-4932", below},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.factor.toStdString() + (row.enterInFactorField ? " in factor" : ""));
        boxes().clear();
        open(0);
        QTest::keyClicks(dialog->Edit1, "yd");
        setFactorText(row.factor);
        // The cast makes QWidget* the type of the whole conditional, so either field can receive
        // the key.
        QTest::keyClick(row.enterInFactorField ? static_cast<QWidget*>(dialog->Edit2)
                                               : dialog->Edit1,
                        Qt::Key_Return);

        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(length().UnitCount(), 2);
        // The field now shows the limit itself, yet the unit is not added by the same Enter: the
        // user sees the changed value first.
        EXPECT_EQ(dialog->Edit2->text(), row.shown);
        // Exactly one box is expected, so a single Enter must not report the same limit twice.
        ASSERT_EQ(boxes().entries.size(), 1u);
        EXPECT_EQ(boxes().entries[0].kind, Kind::Information);
        EXPECT_EQ(boxes().entries[0].text, row.message);
        dialog->Button2->click();
    }
}

TEST_F(AddUnitTest, FactorMayBeAnExpression) {
    for (bool enterInFactorField : {true, false}) {
        SCOPED_TRACE(enterInFactorField ? "Enter in factor" : "Enter in symbol");
        open(0);
        // Both passes add to the same category, where symbols must be unique, so each needs its
        // own.
        const std::string symbol = enterInFactorField ? "mm1" : "mm2";
        QTest::keyClicks(dialog->Edit1, QString::fromStdString(symbol));
        setFactorText("12*25.4");
        QTest::keyClick(enterInFactorField ? static_cast<QWidget*>(dialog->Edit2) : dialog->Edit1,
                        Qt::Key_Return);
        ASSERT_FALSE(dialog->isVisible());
        const TUnit& added = length().UnitAt(length().UnitCount() - 1);
        EXPECT_EQ(added.Symbol, symbol);
        // 12*25.4 is 304.8, but 25.4 has no exact binary form, so the result is compared within a
        // tolerance.
        EXPECT_NEAR(static_cast<double>(added.Factor), 304.8, 1e-12);
    }
    EXPECT_TRUE(boxes().entries.empty());
}

TEST_F(AddUnitTest, InvalidFactorTextIsReportedByTheErrorDisplay) {
    open(0);
    QTest::keyClicks(dialog->Edit1, "yd");
    // The parenthesis is never closed, so there is no value to hold against the limits.
    setFactorText("2*(3");
    QTest::keyClick(dialog->Edit1, Qt::Key_Return);

    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(length().UnitCount(), 2);
    // Unlike a value outside the limits, text that cannot be evaluated stays as typed.
    EXPECT_EQ(dialog->Edit2->text(), "2*(3");
    ASSERT_EQ(boxes().entries.size(), 1u);
    EXPECT_EQ(boxes().entries[0].kind, Kind::Error);
    EXPECT_TRUE(boxes().entries[0].text.startsWith("Entry could not be evaluated"));
}

TEST_F(AddUnitTest, TextsAreStoredInTheCodePageOrRefused) {
    // For an accepted row the stored fields hold the expected code page bytes; for a refused row
    // only `messagePart` is compared.
    struct Row {
        QString symbol;
        QString name;
        bool added;
        std::string storedSymbol;
        std::string storedName;
        QString messagePart; // of the refusal
    };
    // "µ" and "€" each have one byte in the code page, \xB5 and \x80. "Ω" and the emoji have none;
    // the emoji also takes two UTF-16 units in a QString, and the message has to name it as one
    // character. One refused row has the bad character in the symbol, the other in the name.
    const std::vector<Row> rows = {
        {QString::fromUtf8("µm"),
         QString::fromUtf8("micrometers €"),
         true,
         "\xB5m",
         "micrometers \x80",
         {}},
        {QString::fromUtf8("Ω"),
         "ohm",
         false,
         {},
         {},
         QString::fromUtf8("symbol contains the character \"Ω\"")},
        {"x",
         QString::fromUtf8("x \xF0\x9F\x98\x80"),
         false,
         {},
         {},
         QString::fromUtf8("definition contains the character \"\xF0\x9F\x98\x80\"")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.symbol.toStdString());
        boxes().clear();
        open(0);
        const int before = length().UnitCount();
        // Characters beyond Latin-1 cannot be typed through QTest; set them as an input method
        // would.
        dialog->Edit1->setText(row.symbol);
        dialog->Edit3->setText(row.name);
        // A valid factor, so a refusal can only come from the texts.
        setFactorText("2");
        QTest::keyClick(dialog->Edit1, Qt::Key_Return);

        if (row.added) {
            EXPECT_FALSE(dialog->isVisible());
            ASSERT_EQ(length().UnitCount(), before + 1);
            // `before` is the old count and therefore the index of the unit just appended.
            EXPECT_EQ(length().UnitAt(before).Symbol, row.storedSymbol);
            EXPECT_EQ(length().UnitAt(before).Name, row.storedName);
            EXPECT_TRUE(boxes().entries.empty());
        } else {
            EXPECT_TRUE(dialog->isVisible());
            EXPECT_EQ(length().UnitCount(), before);
            ASSERT_EQ(boxes().entries.size(), 1u);
            EXPECT_EQ(boxes().entries[0].kind, Kind::Information);
            EXPECT_TRUE(boxes().entries[0].text.contains(row.messagePart))
                << boxes().entries[0].text.toStdString();
            EXPECT_EQ(dialog->Edit1->text(), row.symbol);
            dialog->Button2->click();
        }
    }
}

} // namespace
} // namespace quantix::test
