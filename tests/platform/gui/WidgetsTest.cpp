// Centring a window on the screen by its outer size. The offscreen platform gives its windows a
// thin frame that is known only once they are shown, as a window manager does. The window icon
// read from its files on demand, and an icon built when first asked, give what an icon holding
// the pictures gives. Contrast measured as the accessibility guidelines do, and the light
// variant of a picture on a dark palette.

#include "platform/gui/Widgets.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace quantix {
namespace {

TEST(CentreOnScreen, ShownWindowIsCentredByItsFrameAndOpaque) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    for (const QSize size : {QSize(604, 275), QSize(201, 86)}) {
        SCOPED_TRACE(size.width());
        QWidget window;
        window.resize(size);
        centreOnScreen(&window);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(600);
        const QRect outer = window.frameGeometry();
        EXPECT_EQ(outer.topLeft(), QPoint(screen.width() / 2 - outer.width() / 2,
                                          screen.height() / 2 - outer.height() / 2));
        EXPECT_EQ(window.windowOpacity(), 1.0);
    }
}

// Exact sizes, sizes between two pictures (shrunk from the next larger), beyond the largest
// (never enlarged), not square, and the disabled look.
void expectSamePictures(const QIcon& got, const QIcon& want) {
    EXPECT_EQ(got.availableSizes(), want.availableSizes());
    struct Case {
        QSize size;
        QIcon::Mode mode;
    };
    for (const Case c : {Case{{16, 16}, QIcon::Normal}, Case{{128, 128}, QIcon::Normal},
                         Case{{20, 20}, QIcon::Normal}, Case{{100, 100}, QIcon::Normal},
                         Case{{300, 300}, QIcon::Normal}, Case{{48, 24}, QIcon::Normal},
                         Case{{32, 32}, QIcon::Disabled}}) {
        SCOPED_TRACE(QStringLiteral("%1x%2 mode %3")
                         .arg(c.size.width())
                         .arg(c.size.height())
                         .arg(int(c.mode))
                         .toStdString());
        EXPECT_EQ(got.actualSize(c.size, c.mode), want.actualSize(c.size, c.mode));
        const QImage wanted = want.pixmap(c.size, 1.0, c.mode).toImage();
        const QImage given = got.pixmap(c.size, 1.0, c.mode).toImage();
        ASSERT_FALSE(wanted.isNull());
        EXPECT_EQ(given.size(), wanted.size());
        // Compared as drawn: one side may keep the straight pixels the other holds
        // premultiplied, and turning those back to straight rounds faint ones.
        EXPECT_EQ(given.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  wanted.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
}

QIcon heldPictures() {
    QIcon held;
    for (int side : {16, 32, 64, 128})
        addPicture(held, QStringLiteral(":/icons/quantix-%1.argb32").arg(side));
    return held;
}

TEST(PictureFilesIcon, GivesThePicturesOfAnIconHoldingThem) {
    const QIcon held = heldPictures();
    ASSERT_FALSE(held.isNull());
    // Listed out of order: the engine sorts them.
    expectSamePictures(
        pictureFilesIcon(QStringLiteral(":/icons/quantix-%1.argb32"), {64, 16, 128, 32}), held);
}

// Figures the guidelines themselves give: black on white, the lightest grey that still passes
// for text on white, and one step lighter; a half-transparent colour counts as laid over.
TEST(ContrastRatio, MeasuresAsTheAccessibilityGuidelinesDo) {
    const struct {
        QColor colour, background;
        double ratio;
    } cases[] = {
        {Qt::black, Qt::white, 21.0},
        {Qt::white, Qt::black, 21.0},
        {QColor(0x76, 0x76, 0x76), Qt::white, 4.54},
        {QColor(0x77, 0x77, 0x77), Qt::white, 4.48},
        {QColor(0xbe, 0xbe, 0xbe), Qt::white, 1.86},
        {QColor(0, 0, 0, 128), Qt::white, 4.00}, // as #7f7f7f
        {QColor(0x3b, 0x6e, 0xa5), QColor(0x35, 0x35, 0x35), 2.31},
        {QColor(0x12, 0x34, 0x56), QColor(0x12, 0x34, 0x56), 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.colour.name(QColor::HexArgb).toStdString() + " on " +
                     c.background.name().toStdString());
        EXPECT_NEAR(contrastRatio(c.colour, c.background), c.ratio, 0.005);
    }
}

// Only as much of the second colour as the ratio needs; black or white where that is not
// enough.
TEST(MixedForContrast, TakesTheLeastMixThatReachesTheRatio) {
    const struct {
        QColor colour, towards, background;
        double ratio;
    } cases[] = {
        {QColor(0xbe, 0xbe, 0xbe), Qt::black, Qt::white, 4.5},
        {QColor(0, 0, 0, 128), Qt::black, Qt::white, 4.5},
        {QColor(238, 238, 236, 128), QColor(238, 238, 236), QColor(0x2d, 0x2d, 0x2d), 4.5},
        {QColor(0x80, 0x80, 0x80), QColor(0x90, 0x90, 0x90), Qt::white, 4.5}, // towards too pale
        {QColor(0x80, 0x80, 0x80), Qt::black, Qt::white, 7.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.colour.name(QColor::HexArgb).toStdString() + " on " +
                     c.background.name().toStdString());
        const QColor mixed = mixedForContrast(c.colour, c.towards, c.background, c.ratio);
        EXPECT_EQ(mixed.alpha(), 255);
        EXPECT_GE(contrastRatio(mixed, c.background), c.ratio);
        // Hardly more than needed: a 64th of the way from the colour to black or white moves the
        // ratio on white by less than 0.4 here.
        EXPECT_LT(contrastRatio(mixed, c.background), c.ratio + 0.4);
    }
    // Already enough: unchanged.
    EXPECT_EQ(mixedForContrast(Qt::black, Qt::white, Qt::white, 4.5), QColor(Qt::black));
}

// A picture with a light variant shows that one on a dark palette, and its own again on a light
// one; a picture without one is the same on either.
TEST(PictureIcon, ShowsTheLightVariantOnADarkPalette) {
    const QPalette before = QGuiApplication::palette();
    QPalette dark = before;
    dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    QPalette light = before;
    light.setColor(QPalette::Window, QColor(0xef, 0xef, 0xef));
    const auto drawn = [](const QString& path) {
        return pictureIcon(path).pixmap(16, 16).toImage().convertToFormat(
            QImage::Format_ARGB32_Premultiplied);
    };
    const QString about = QStringLiteral(":/icons/about.argb32pm");
    const QImage own = readPicture(about).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage variant = readPicture(QStringLiteral(":/icons/about-dark.argb32pm"))
                               .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ASSERT_FALSE(variant.isNull());
    ASSERT_NE(own, variant);
    const QString print = QStringLiteral(":/icons/print.argb32pm");
    ASSERT_FALSE(readPicture(print).isNull());

    QGuiApplication::setPalette(light);
    EXPECT_EQ(drawn(about), own);
    const QImage printLight = drawn(print);
    QGuiApplication::setPalette(dark);
    EXPECT_EQ(drawn(about), variant);
    EXPECT_EQ(drawn(print), printLight);
    // One icon follows a change of the palette.
    const QIcon icon = pictureIcon(about);
    QGuiApplication::setPalette(light);
    EXPECT_EQ(icon.pixmap(16, 16).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
              own);
    QGuiApplication::setPalette(before);
}

} // namespace
} // namespace quantix
