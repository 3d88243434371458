// The real message box as the program shows it: never wider than the screen, whatever the
// message quotes, and the whole text inside it; and its questions, driven by keys and the
// window's close as a user would.

#include "platform/gui/MessageBoxes.h"

#include "tests/support/GuiFixture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <vector>

namespace quantix {
namespace {

QString withoutBreaks(QString text) {
    text.remove(QChar(0x200B));
    return text;
}

TEST(MessageBoxes, NoBoxIsWiderThanTheScreenAndTheWholeTextShows) {
    const QString code(300, QLatin1Char('A'));
    QString path = QStringLiteral("/home");
    while (path.size() < 300) path += QStringLiteral("/Kursdaten");
    QString marks; // letters with a combining accent, and characters outside the 16-bit range
    for (int i = 0; i < 150; ++i)
        marks += QStringLiteral("e\u0301") + QString::fromUcs4(U"\U0001D11E");
    struct Case {
        const char* name;
        QString text;
    };
    const std::vector<Case> cases = {
        {"a code of 300 letters",
         "The currency rates were not updated. \"" + code +
             "\" is not a currency code of three capital letters. \"Currency.txt\" is unchanged."},
        {"a long path", "The file " + path + " cannot be read: File not found."},
        {"1,000 digits", "The rate of JPY, \"" + QString(1000, QLatin1Char('9')) + "\", is wrong."},
        {"accents and surrogates", "Delete the category \"" + marks + "\"?"},
        {"many short words", QStringLiteral("The rate of JPY is out of range. ").repeated(30)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::unique_ptr<QMessageBox> box =
            MakeMessageBox(nullptr, QMessageBox::Critical, QStringLiteral("Quantix"), c.text,
                           QMessageBox::Ok, QMessageBox::Ok);
        box->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(box.get()));
        const QRect screen = box->screen()->availableGeometry();
        EXPECT_LE(box->frameGeometry().width(), screen.width());
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        ASSERT_TRUE(ok);
        EXPECT_TRUE(screen.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size())))
            << "the button lies off the screen";

        // The label that holds the message shows all of it: no word wider than the label, and
        // room for every wrapped line.
        QLabel* label = nullptr;
        for (QLabel* candidate : box->findChildren<QLabel*>())
            if (withoutBreaks(candidate->text()) == c.text) label = candidate;
        ASSERT_TRUE(label) << "the text was changed";
        EXPECT_TRUE(label->wordWrap());
        EXPECT_LE(label->minimumSizeHint().width(), label->width());
        EXPECT_LE(label->heightForWidth(label->width()), label->height());
        EXPECT_TRUE(label->rect().contains(label->contentsRect()));
        box->hide();
    }
}

TEST(MessageBoxes, AQuotedNameIsCutToEightyCharacters) {
    EXPECT_EQ(QuotedName(QString(80, QLatin1Char('W'))), QString(80, QLatin1Char('W')));
    EXPECT_EQ(QuotedName(QString(300, QLatin1Char('W'))),
              QString(79, QLatin1Char('W')) + QChar(0x2026));
    // Counted in characters, not in the 16-bit units of the text.
    QString clefs;
    for (int i = 0; i < 81; ++i) clefs += QString::fromUcs4(U"\U0001D11E");
    EXPECT_EQ(QuotedName(clefs), clefs.left(79 * 2) + QChar(0x2026));
}

} // namespace
} // namespace quantix

namespace quantix::test {
namespace {

class RealMessageBoxTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        m_recorder = SetMessageBoxes(nullptr);
    }
    void TearDown() override {
        SetMessageBoxes(m_recorder);
        GuiTest::TearDown();
    }

private:
    IMessageBoxes* m_recorder = nullptr;
};

// After a failed save only Retry or Discard ends the question: a stray Escape or a close of
// the box must not throw the changes away, nor take the save for done.
TEST_F(RealMessageBoxTest, RetryOrDiscardMustBeChosen) {
    enum class Choice { Enter, ClickRetry, ClickDiscard };
    struct Row {
        const char* what;
        Choice choice;
        bool retry;
    };
    const Row rows[] = {
        {"Enter takes the default", Choice::Enter, true},
        {"Retry clicked", Choice::ClickRetry, true},
        {"Discard clicked", Choice::ClickDiscard, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        QString text;
        whenModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            text = box->text();
            EXPECT_EQ(box->icon(), QMessageBox::Warning);
            EXPECT_EQ(box->windowTitle(), "Quantix");
            ASSERT_TRUE(QTest::qWaitForWindowActive(box));
            QTest::keyClick(box, Qt::Key_Escape);
            EXPECT_TRUE(box->isVisible()) << "Escape answered";
            box->windowHandle()->close();
            EXPECT_TRUE(box->isVisible()) << "closing answered";
            switch (row.choice) {
            case Choice::Enter:
                QTest::keyClick(box, Qt::Key_Return);
                break;
            case Choice::ClickRetry:
                QTest::mouseClick(box->button(QMessageBox::Retry), Qt::LeftButton);
                break;
            case Choice::ClickDiscard:
                QTest::mouseClick(box->button(QMessageBox::Discard), Qt::LeftButton);
                break;
            }
        });
        EXPECT_EQ(MessageBoxes().WarningRetryDiscard(nullptr, "Quantix", "Could not save."),
                  row.retry);
        EXPECT_EQ(text, "Could not save.");
    }
}

} // namespace
} // namespace quantix::test
