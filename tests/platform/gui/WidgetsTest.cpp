// Centring a window on the screen by its outer size. The offscreen platform gives its windows a
// thin frame that is known only once they are shown, as a window manager does. The window icon
// read from its files on demand, and an icon built when first asked, give what an icon holding
// the pictures gives.

#include "platform/gui/Widgets.h"

#include <QGuiApplication>
#include <QIcon>
#include <QImage>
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

} // namespace
} // namespace quantix
