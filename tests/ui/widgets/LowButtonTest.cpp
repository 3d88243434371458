#include "ui/widgets/LowButton.h"

#include "tests/support/GuiFixture.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>

namespace quantix::test {
namespace {

// Where the text's pixels are: the button drawn with and without its text, compared.
QRect inkOfText(QPushButton& button) {
    const QString text = button.text();
    const QImage with = button.grab().toImage();
    button.setText(QString());
    const QImage without = button.grab().toImage();
    button.setText(text);
    QRect ink;
    for (int y = 0; y < with.height(); ++y) {
        for (int x = 0; x < with.width(); ++x) {
            if (with.pixel(x, y) != without.pixel(x, y)) ink |= QRect(x, y, 1, 1);
        }
    }
    return ink;
}

TEST(LowButtonTest, TextOfASixteenPixelButtonIsNotCutInAnyStyle) {
    QFont font = QApplication::font();
    font.setPixelSize(11);
    for (const QString& key : QStyleFactory::keys()) {
        for (const char* text : {"ADD ->", "<- DELETE"}) {
            SCOPED_TRACE((key + ": " + text).toStdString());
            QPushButton button(text);
            button.setAutoDefault(true); // as in a dialog
            button.setFont(font);
            button.setGeometry(0, 0, 75, 16);
            letTextFillButton(&button, QStyleFactory::create(key));
            const QRect whole = QFontMetrics(font).tightBoundingRect(text);
            const QRect ink = inkOfText(button);
            ASSERT_FALSE(ink.isEmpty());
            // Antialiasing may add or take a row; a cut takes the descenders and the feet.
            EXPECT_GE(ink.height(), whole.height() - 1);
            EXPECT_GE(ink.width(), whole.width() - 1);
            EXPECT_GT(ink.bottom(), 0);
            EXPECT_LT(ink.bottom(), button.height() - 1) << "the text reaches the frame";
        }
    }
}

} // namespace
} // namespace quantix::test
