#include "ui/widgets/DataEdit.h"

#include "platform/Exception.h"
#include "tests/support/GuiFixture.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>
#include <vector>

namespace quantix::test {
namespace {

using Kind = MessageBoxRecorder::Kind;

constexpr Extended kExtendedMax = 1.18973149535723e4932L;
constexpr Extended kFactorMin = 3.4e-4932L;

// A window with a labelled field and a second widget to move the focus to.
class DataEditTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        m_window = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(m_window.get());
        label = new QLabel(m_window.get());
        field = new TDataEdit(m_window.get());
        other = new QLineEdit(m_window.get());
        layout->addWidget(label);
        layout->addWidget(field);
        layout->addWidget(other);
        ASSERT_TRUE(showAndActivate(m_window.get()));
    }
    void TearDown() override {
        m_window.reset();
        GuiTest::TearDown();
    }

    void setLimits(Extended min, Extended max, bool integerOnly = false) {
        field->setIntegerOnly(integerOnly);
        field->setMaxVal(max);
        field->setMinVal(min);
    }

    // Puts the focus in the field and types `text` into it, emptied first.
    void type(const QString& text) {
        moveFocus(field);
        field->clear();
        for (QChar c : text) {
            // QTest only maps ASCII to keys; other characters arrive as text, as from an
            // input method.
            if (c.unicode() < 0x80)
                QTest::keyClick(field, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c),
                                    Qt::NoModifier);
        }
    }
    void pressEnter() { QTest::keyClick(field, Qt::Key_Return); }
    void pressTab() { QTest::keyClick(field, Qt::Key_Tab); }

    // The information boxes shown so far, in order.
    std::vector<QString> informations() {
        std::vector<QString> texts;
        for (const auto& e : boxes().entries)
            if (e.kind == Kind::Information) texts.push_back(e.text);
        return texts;
    }

    QLabel* label = nullptr;
    TDataEdit* field = nullptr;
    QLineEdit* other = nullptr;

    struct ExitRow {
        const char* typed;
        const char* message; // empty: accepted
        const char* shown;
    };
    // Types each row and leaves the field, once by Tab and once by Enter.
    void checkExits(const std::vector<ExitRow>& rows);

private:
    std::unique_ptr<QWidget> m_window;
};

// ---- exit check ---------------------------------------------------------------------------

void DataEditTest::checkExits(const std::vector<ExitRow>& rows) {
    for (bool byEnter : {false, true}) {
        for (const ExitRow& row : rows) {
            SCOPED_TRACE(std::string(byEnter ? "Enter: " : "Tab: ") + row.typed);
            boxes().clear();
            type(QString::fromUtf8(row.typed));
            byEnter ? pressEnter() : pressTab();
            const bool accepted = *row.message == '\0';
            if (accepted) {
                EXPECT_TRUE(boxes().entries.empty());
            } else {
                ASSERT_EQ(boxes().entries.size(), 1u);
                EXPECT_EQ(boxes().entries[0].kind, Kind::Information);
                EXPECT_EQ(boxes().entries[0].text, QString::fromUtf8(row.message));
            }
            EXPECT_EQ(field->text(), QString::fromUtf8(row.shown));
            // A rejection brings the focus back; Enter never moves it.
            EXPECT_EQ(field->hasFocus(), byEnter || !accepted);
            EXPECT_EQ(other->hasFocus(), !byEnter && accepted);
            if (byEnter) {
                EXPECT_EQ(field->selectedText(), field->text());
            }
        }
    }
}

TEST_F(DataEditTest, WholeNumberFieldFromTwoToTen) {
    setLimits(2, 10, true);
    checkExits({
        {"20", "Entry must be less than or equal to 10", "10"},
        {"1", "Entry must be greater than or equal to 2", "2"},
        {"2.5", "Entry must be an integer.", "2.5"},
        {"abc", "Entry must be a valid integer.", "abc"},
        {"", "Entry must be a valid integer.", ""},
        {"3*3", "", "9"},
        {"10", "", "10"},
        {"2", "", "2"},
    });
}

TEST_F(DataEditTest, FactorField) {
    setLimits(kFactorMin, kExtendedMax);
    checkExits({
        {"0", "Entry must be greater than or equal to 3.4E-4932", "3.4E-4932"},
        {"-5", "Entry must be greater than or equal to 3.4E-4932", "3.4E-4932"},
        {"1/3", "", "0.33333333333"},
        {"1e11", "", "1E11"},
        {"0.00001", "", "1E-5"},
        {"2*(3", "Entry could not be evaluated", "2*(3"},
        {"", "Entry cannot be blank", ""},
        // Not storable in the code page: refused, never altered.
        {"2\u22193", "Entry could not be evaluated", "2\u22193"},
    });
}

// The limit's text is cut rather than rounded up past the largest Extended, so the field
// can read back what it shows.
TEST_F(DataEditTest, UpperLimitIsShownInElevenDigitsThatReadBack) {
    setLimits(-kExtendedMax, kExtendedMax);
    type("1.1897314953572317e4932");
    pressTab();
    ASSERT_EQ(informations().size(), 1u);
    EXPECT_EQ(informations()[0], "Entry must be less than or equal to 1.1897314953E4932");
    EXPECT_EQ(field->text(), "1.1897314953E4932");
    EXPECT_NO_THROW(field->Number());
}

// Failures that are not rejections go to the program's error display; the text stays as typed.
TEST_F(DataEditTest, OtherFailuresReachTheErrorDisplay) {
    struct Row {
        const char* typed;
        const char* onExitThrows; // nullptr: no handler
        const char* error;
    };
    const std::vector<Row> rows = {
        {"1/0", nullptr, "Floating point division by zero."},
        {"1/3", "Unit already exists", "Unit already exists."},
        // A full stop only after a character that sorts after '.'.
        {"1/3", "Stop!", "Stop!"},
        {"1/3", "Done.", "Done."},
        {"1/3", "(see above)", "(see above)"},
        {"1/3", "Unit 5", "Unit 5."},
        // Messages are Windows-1252 bytes (octal 260 is the degree sign).
        {"1/3", "Unit \260C exists", "Unit \u00B0C exists."},
    };
    setLimits(kFactorMin, kExtendedMax);
    for (bool byEnter : {false, true}) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(byEnter ? "Enter: " : "Tab: ") + row.typed + " " +
                         (row.onExitThrows ? row.onExitThrows : ""));
            field->OnExit = nullptr;
            if (row.onExitThrows)
                field->OnExit = [message = row.onExitThrows] { throw Exception(message); };
            boxes().clear();
            type(row.typed);
            byEnter ? pressEnter() : pressTab();
            ASSERT_EQ(boxes().entries.size(), 1u);
            EXPECT_EQ(boxes().entries[0].kind, Kind::Error);
            EXPECT_EQ(boxes().entries[0].caption, "Quantix");
            EXPECT_EQ(boxes().entries[0].text, QString::fromUtf8(row.error));
            EXPECT_EQ(field->text(), row.typed);
        }
    }
    field->OnExit = nullptr;
}

TEST_F(DataEditTest, HexTextsReadBackUnchanged) {
    setLimits(-kExtendedMax, kExtendedMax);
    field->setHex(true);
    const std::vector<std::pair<const char*, const char*>> rows = {
        {"255", "$00FF"}, {"-1", "$FFFFFFFF"}, {"2.5", "$0002"},
        {"3.5", "$0004"}, {"65536", "$10000"}, {"-2147483648", "$80000000"},
    };
    for (const auto& [typed, shown] : rows) {
        SCOPED_TRACE(typed);
        type(typed);
        pressTab();
        EXPECT_EQ(field->text(), shown);
        moveFocus(field);
        pressTab();
        EXPECT_EQ(field->text(), shown);
    }
    EXPECT_TRUE(boxes().entries.empty());

    // Beyond 32 bits there is no hexadecimal text: an arithmetic error, the text stays.
    type("2147483648");
    pressTab();
    ASSERT_EQ(boxes().entries.size(), 1u);
    EXPECT_EQ(boxes().entries[0].text, "Invalid floating point operation.");
    EXPECT_EQ(field->text(), "2147483648");
}

// Leaving for another window, or the focus being cleared, is not leaving the field.
TEST_F(DataEditTest, OnlyAFocusMoveInsideTheWindowChecks) {
    setLimits(2, 10, true);
    type("abc");
    QWidget second;
    ASSERT_TRUE(showAndActivate(&second));
    second.close();
    field->clearFocus();
    EXPECT_TRUE(boxes().entries.empty());
    EXPECT_EQ(field->text(), "abc");
}

// With real boxes: the box taking the focus is not leaving the field, so one rejection shows
// one box, plain text, and the focus ends in the field.
TEST_F(DataEditTest, RealBoxIsNotLeavingTheField) {
    setLimits(2, 10, true);
    for (bool byEnter : {false, true}) {
        SCOPED_TRACE(byEnter ? "Enter" : "Tab");
        ASSERT_TRUE(showAndActivate(field->window()));
        SetMessageBoxes(nullptr);
        std::vector<QString> shown;
        whenModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->textFormat(), Qt::PlainText);
            shown.push_back(box->windowTitle() + ": " + box->text());
            box->button(QMessageBox::Ok)->click();
        });
        type("<b>1</b>");
        byEnter ? pressEnter() : pressTab();
        QCoreApplication::processEvents();
        SetMessageBoxes(&boxes());
        EXPECT_EQ(shown, std::vector<QString>{"Information: Entry must be a valid integer."});
        // The offscreen platform does not give the window back its activation; the field is
        // its focus widget, where the focus goes when it is active again.
        EXPECT_EQ(field->window()->focusWidget(), field);
        EXPECT_EQ(field->text(), "<b>1</b>");
    }
}

// Taking the focus back must not make the widget that had just received it check itself.
TEST_F(DataEditTest, TwoRejectingFieldsDoNotPullTheFocusBackAndForth) {
    auto* second = new TDataEdit(field->parentWidget());
    field->parentWidget()->layout()->addWidget(second);
    second->show();
    setLimits(2, 10, true);
    second->setText("xyz");
    type("abc");
    moveFocus(second);
    EXPECT_EQ(informations(), std::vector<QString>{"Entry must be a valid integer."});
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(second->text(), "xyz");
}

// ---- key treatment ------------------------------------------------------------------------

TEST_F(DataEditTest, TypingOverAWholeSelection) {
    setLimits(-kExtendedMax, kExtendedMax);
    const std::vector<std::pair<const char*, const char*>> rows = {
        {"+", "5+"}, {"-", "5-"}, {"/", "5/"}, {"*", "5*"}, {"^", "5^"}, {"=", "5="},
        {"%", "5%"}, {"7", "7"},  {"&", "&"},  {"|", "|"},  {"(", "("},
    };
    for (const auto& [typed, result] : rows) {
        SCOPED_TRACE(typed);
        field->setNumber(5);
        moveFocus(field);
        field->selectAll();
        QTest::keyClicks(field, typed);
        EXPECT_EQ(field->text(), result);
    }
    // An empty field counts as wholly selected.
    field->clear();
    QTest::keyClicks(field, "-5");
    EXPECT_EQ(field->text(), "-5");
    // With only part selected an operator replaces it.
    field->setText("123");
    field->setSelection(1, 1);
    QTest::keyClicks(field, "+");
    EXPECT_EQ(field->text(), "1+3");
}

// Entered from the keyboard the number stands selected, so typing starts a new entry; a click
// leaves the caret where it lands.
TEST_F(DataEditTest, EnteringByKeyboardSelectsTheNumber) {
    setLimits(-kExtendedMax, kExtendedMax);
    field->setNumber(36);
    for (Qt::FocusReason reason :
         {Qt::TabFocusReason, Qt::BacktabFocusReason, Qt::ShortcutFocusReason}) {
        SCOPED_TRACE(int(reason));
        moveFocus(other);
        field->deselect();
        moveFocus(field, reason);
        EXPECT_EQ(field->selectedText(), "36");
    }
    moveFocus(other);
    QTest::keyClick(other, Qt::Key_Backtab);
    ASSERT_TRUE(field->hasFocus());
    QTest::keyClicks(field, "7");
    EXPECT_EQ(field->text(), "7");
}

TEST_F(DataEditTest, EnterThenAnOperatorContinuesTheCalculation) {
    setLimits(-kExtendedMax, kExtendedMax);
    type("5");
    pressEnter();
    QTest::keyClicks(field, "*2");
    pressEnter();
    EXPECT_EQ(field->text(), "10");
    QTest::keyClicks(field, "3");
    EXPECT_EQ(field->text(), "3");
}

TEST_F(DataEditTest, EnterRunsKeyHandlerThenExitHandlerThenCheck) {
    setLimits(2, 10, true);
    std::vector<std::string> calls;
    field->OnKeyPress = [&](QChar& key) {
        if (key == QChar(13)) calls.push_back("key " + field->text().toStdString());
    };
    field->OnExit = [&] { calls.push_back("exit " + std::to_string(double(field->Number()))); };
    QSignalSpy returnPressed(field, &QLineEdit::returnPressed);
    type("3*4");
    pressEnter();
    EXPECT_EQ(calls, (std::vector<std::string>{"key 3*4", "exit 12.000000"}));
    EXPECT_EQ(field->text(), "10");
    EXPECT_EQ(field->selectedText(), "10");
    EXPECT_EQ(returnPressed.count(), 0);
}

TEST_F(DataEditTest, KeyHandlerMayChangeOrDropTheCharacter) {
    setLimits(-kExtendedMax, kExtendedMax);
    field->OnKeyPress = [](QChar& key) {
        if (key == 'x') key = '*';
        if (key == 'q') key = QChar();
    };
    field->setNumber(6);
    moveFocus(field);
    field->selectAll();
    QTest::keyClicks(field, "xq7");
    EXPECT_EQ(field->text(), "6*7");
    // A handler that turns a character into Enter makes it Enter.
    field->OnKeyPress = [](QChar& key) {
        if (key == '#') key = QChar(13);
    };
    QTest::keyClicks(field, "#");
    EXPECT_EQ(field->text(), "42");
    EXPECT_EQ(field->selectedText(), "42");
}

TEST_F(DataEditTest, FailingKeyHandlerStopsTheKey) {
    setLimits(-kExtendedMax, kExtendedMax);
    type("12");
    field->OnKeyPress = [](QChar&) { throw Exception("Refused"); };
    QTest::keyClicks(field, "3");
    pressEnter();
    EXPECT_EQ(field->text(), "12");
    ASSERT_EQ(boxes().entries.size(), 2u);
    EXPECT_EQ(boxes().entries[1].kind, Kind::Error);
    EXPECT_EQ(boxes().entries[1].text, "Refused.");
    field->OnKeyPress = nullptr;
}

// In a dialog an accepted Enter goes on to the default button; a rejected one does not.
TEST_F(DataEditTest, EnterInADialogPressesTheDefaultButtonOnlyWhenAccepted) {
    QDialog dialog;
    auto* layout = new QVBoxLayout(&dialog);
    auto* edit = new TDataEdit(&dialog);
    auto* ok = new QPushButton("OK", &dialog);
    layout->addWidget(edit);
    layout->addWidget(ok);
    ok->setDefault(true);
    edit->setMaxVal(10);
    edit->setMinVal(2);
    QSignalSpy clicked(ok, &QPushButton::clicked);
    ASSERT_TRUE(showAndActivate(&dialog));
    moveFocus(edit);

    edit->setText("20");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_EQ(edit->text(), "10");

    edit->setText("4");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(clicked.count(), 1);
}

// ---- number writers, limits, modes --------------------------------------------------------

TEST_F(DataEditTest, NewFieldShowsZero) {
    TDataEdit fresh;
    EXPECT_EQ(fresh.text(), "0");
    EXPECT_EQ(fresh.Number(), 0);
}

TEST_F(DataEditTest, WritingNumberClampsSilently) {
    setLimits(2, 10, true);
    const std::vector<std::pair<Extended, const char*>> rows = {
        {50, "10"}, {1, "2"}, {7, "7"}, {7.5, "7.5"}};
    for (const auto& [x, shown] : rows) {
        field->setNumber(x);
        EXPECT_EQ(field->text(), shown);
    }
    EXPECT_TRUE(boxes().entries.empty());
}

TEST_F(DataEditTest, LimitWriters) {
    // Raising the lower limit above the number raises the number.
    setLimits(2, 10);
    EXPECT_EQ(field->text(), "2");
    field->setNumber(8);
    // Lowering the upper limit below it lowers it.
    field->setMaxVal(5);
    EXPECT_EQ(field->text(), "5");
    // A limit past the other one stops there.
    field->setMaxVal(1);
    EXPECT_EQ(field->MaxVal(), 2);
    field->setMaxVal(10);
    field->setMinVal(20);
    EXPECT_EQ(field->MinVal(), 10);
    EXPECT_EQ(field->text(), "10");

    TDataEdit wide;
    wide.setMaxVal(1e10L);
    wide.setMinVal(-1e10L);
    wide.setNumber(5e9L);
    wide.setIntegerOnly(true);
    EXPECT_EQ(wide.MaxVal(), 2147483647);
    EXPECT_EQ(wide.MinVal(), -2147483648.0L);
    EXPECT_EQ(wide.text(), "2147483647");
    wide.setMaxVal(1e12L);
    EXPECT_EQ(wide.MaxVal(), 2147483647);
}

TEST_F(DataEditTest, LoadingStoresWithoutChecks) {
    TDataEdit loaded;
    loaded.BeginLoading();
    loaded.setIntegerOnly(true);
    loaded.setMaxVal(1e10L);
    loaded.setMinVal(2e10L);
    loaded.setNumber(1.0L / 3);
    loaded.EndLoading();
    EXPECT_EQ(loaded.MaxVal(), 1e10L);
    EXPECT_EQ(loaded.MinVal(), 2e10L);
    EXPECT_EQ(loaded.text(), "0.33333333333");
}

TEST_F(DataEditTest, LabelCaptionWithUnits) {
    struct Row {
        const char* units;
        int system;
        const char* caption;
    };
    const std::vector<Row> rows = {
        {"F/L2", 1, "Load (lbs/ft)"}, {"F/L2", 2, "Load (kN/m)"},
        {"F/L2", 3, "Load (F/L2)"},   {"", 1, "Load"},
        {"F2 F", 1, "Load (tons F)"}, {"F1/L1", 1, "Load (kips/in)"},
        {"F1/L1", 2, "Load (kN/mm)"}, {"F/L", 1, "Load (lbs/in)"},
        {"f/l", 2, "Load (f/l)"},     {"FL", 2, "Load (kNm)"},
        {"F/L2", 0, "Load (lbs/ft)"}, {"F/L2", 7, "Load (F/L2)"},
    };
    field->setEditLabel(label);
    field->setCaption("Load");
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.units) + " " + std::to_string(row.system));
        field->setUnitsString(row.units);
        field->setUnits(row.system);
        EXPECT_EQ(label->text(), row.caption);
    }
    field->setUnits(0);
    EXPECT_EQ(field->Units(), 1);
    field->setUnits(7);
    EXPECT_EQ(field->Units(), 3);
}

TEST_F(DataEditTest, LabelFollowsEnabledStateAndFocusesTheField) {
    field->setCaption("&Precision:");
    field->setEditLabel(label);
    EXPECT_EQ(label->buddy(), field);

    field->setEnabled(false);
    EXPECT_FALSE(label->isEnabled());
    field->setEnabled(true);
    EXPECT_TRUE(label->isEnabled());

    moveFocus(other);
    QTest::keyClick(other, Qt::Key_P, Qt::AltModifier);
    EXPECT_TRUE(field->hasFocus());
}

} // namespace
} // namespace quantix::test
