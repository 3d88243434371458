// Centring a window on the screen by its outer size. The offscreen platform gives its windows a
// thin frame that is known only once they are shown, as a window manager does. The window icon
// read from its files on demand gives what an icon holding the pictures gives.

#include "platform/Widgets.h"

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

TEST(PictureFilesIcon, GivesThePicturesOfAnIconHoldingThem) {
    const QString pattern = QStringLiteral(":/icons/quantix-%1.png");
    QIcon held;
    for (int side : {16, 32, 64, 128})
        addPicture(held, pattern.arg(side));
    ASSERT_FALSE(held.isNull());
    // Listed out of order: the engine sorts them.
    const QIcon onDemand = pictureFilesIcon(pattern, {64, 16, 128, 32});
    EXPECT_EQ(onDemand.availableSizes(), held.availableSizes());
    // Exact sizes, sizes between two pictures (shrunk from the next larger), beyond the largest
    // (never enlarged), not square, and the disabled look.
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
        EXPECT_EQ(onDemand.actualSize(c.size, c.mode), held.actualSize(c.size, c.mode));
        const QImage want = held.pixmap(c.size, 1.0, c.mode).toImage();
        const QImage got = onDemand.pixmap(c.size, 1.0, c.mode).toImage();
        ASSERT_FALSE(want.isNull());
        EXPECT_EQ(got.size(), want.size());
        EXPECT_EQ(got.convertToFormat(QImage::Format_ARGB32),
                  want.convertToFormat(QImage::Format_ARGB32));
    }
}

} // namespace
} // namespace quantix
