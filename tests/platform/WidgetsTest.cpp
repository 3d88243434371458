// Centring a window on the screen by its outer size. The offscreen platform gives its windows a
// thin frame that is known only once they are shown, as a window manager does.

#include "platform/Widgets.h"

#include <QGuiApplication>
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

} // namespace
} // namespace quantix
