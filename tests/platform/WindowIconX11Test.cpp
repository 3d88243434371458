// The window icon written straight to X11 windows: run under an X server of its own (see
// CMakeLists.txt), with the xcb platform.
#include "platform/Widgets.h"
#include "platform/WindowIcon.h"

#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include <xcb/xcb.h>

namespace quantix {
namespace {

const QString kPattern = QStringLiteral(":/icons/quantix-%1.argb32");

xcb_connection_t* connection() {
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The window's icon property as 32-bit numbers; empty when it has none.
std::vector<std::uint32_t> iconProperty(WId window) {
    xcb_connection_t* c = connection();
    static const char name[] = "_NET_WM_ICON";
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, std::strlen(name), name), nullptr);
    if (!atom) return {};
    const xcb_get_property_cookie_t cookie = xcb_get_property(
        c, 0, static_cast<xcb_window_t>(window), atom->atom, XCB_ATOM_CARDINAL, 0, 1 << 20);
    std::free(atom);
    std::vector<std::uint32_t> values;
    if (xcb_get_property_reply_t* reply = xcb_get_property_reply(c, cookie, nullptr)) {
        const auto* first = static_cast<const std::uint32_t*>(xcb_get_property_value(reply));
        if (reply->format == 32)
            values.assign(first, first + xcb_get_property_value_length(reply) / 4);
        std::free(reply);
    }
    return values;
}

TEST(WindowIconX11, EveryWindowHasTheIconQtWouldWriteAndOneOfItsOwnStaysQts) {
    if (!connection()) GTEST_SKIP() << "not on X11";
    // Qt's own writing of the same pictures, as the application's icon would give it.
    QWindow byQt;
    byQt.setIcon(pictureFilesIcon(kPattern, {16, 32, 64, 128}));
    byQt.create();
    const std::vector<std::uint32_t> expected = iconProperty(byQt.winId());
    // Each size as its width, its height and its pixels, smallest first.
    ASSERT_EQ(expected.size(), std::size_t(4 * 2 + 16 * 16 + 32 * 32 + 64 * 64 + 128 * 128));
    EXPECT_EQ(expected[0], 16u);
    EXPECT_EQ(expected[1], 16u);

    setProgramIcon(kPattern, {64, 16, 128, 32});
    EXPECT_TRUE(QApplication::windowIcon().isNull()); // nothing for Qt to copy

    QMainWindow main;
    QDialog dialog(&main);
    QWindow plain;
    plain.create();
    EXPECT_EQ(iconProperty(main.winId()), expected) << "main window";
    EXPECT_EQ(iconProperty(dialog.winId()), expected) << "dialog";
    EXPECT_EQ(iconProperty(plain.winId()), expected) << "window without widgets";
    main.show();
    dialog.show();
    QCoreApplication::processEvents();
    EXPECT_EQ(iconProperty(main.winId()), expected) << "shown";

    // An icon of the window's own is left to Qt, also when it is given later.
    const QIcon own = pictureFilesIcon(kPattern, {32});
    QWindow ownByQt;
    ownByQt.setIcon(own);
    ownByQt.create();
    QWidget mine;
    mine.setWindowIcon(own);
    EXPECT_EQ(iconProperty(mine.winId()), iconProperty(ownByQt.winId()));
    QWidget later;
    (void)later.winId();
    later.setWindowIcon(own);
    EXPECT_EQ(iconProperty(later.winId()), iconProperty(ownByQt.winId()));
}

} // namespace
} // namespace quantix
