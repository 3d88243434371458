#include "platform/WindowIcon.h"

#include "platform/Widgets.h"

#include <QApplication>
#include <QIcon>

#include <algorithm>

#if defined(QUANTIX_X11_ICON)
#include <QImage>
#include <QPlatformSurfaceEvent>
#include <QWindow>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <xcb/xcb.h>
#endif

namespace quantix {

#if defined(QUANTIX_X11_ICON)
namespace {

// Writes the icon property of each top-level window once its native window is made, before Qt
// shows it. The property holds, for each picture, its width and height and then its pixels as
// 32-bit ARGB numbers, which the pictures already are.
class X11WindowIcon : public QObject {
public:
    X11WindowIcon(xcb_connection_t* connection, const QString& pattern, const QList<int>& sizes)
        : QObject(QCoreApplication::instance()), m_connection(connection), m_pattern(pattern),
          m_sizes(sizes) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!watched->isWindowType()) return false;
        const auto* window = static_cast<QWindow*>(watched);
        // A window of widgets sets its icon again after its native window is made, which
        // removes the property when there is no icon for Qt to write: that is the moment.
        // Other windows are written when their native window is made.
        const bool now = event->type() == QEvent::WindowIconChange ||
                         (event->type() == QEvent::PlatformSurface &&
                          static_cast<QPlatformSurfaceEvent*>(event)->surfaceEventType() ==
                              QPlatformSurfaceEvent::SurfaceCreated &&
                          !watched->inherits("QWidgetWindow"));
        // A window given an icon of its own has it written by Qt.
        if (now && window->isTopLevel() && window->handle() && window->icon().isNull())
            write(static_cast<xcb_window_t>(window->winId()));
        return false;
    }

private:
    void write(xcb_window_t window) {
        const xcb_atom_t property = iconAtom();
        if (property == XCB_ATOM_NONE) return;
        const std::uint32_t longest = xcb_get_maximum_request_length(m_connection);
        std::uint8_t mode = XCB_PROP_MODE_REPLACE;
        for (const int side : m_sizes) {
            const QImage picture = readPicture(m_pattern.arg(side));
            if (picture.format() != QImage::Format_ARGB32) continue;
            const auto pixels = static_cast<std::uint32_t>(picture.width() * picture.height());
            if (pixels + 8 > longest) continue; // the request's own header is 6 units
            const std::uint32_t header[2] = {std::uint32_t(picture.width()),
                                             std::uint32_t(picture.height())};
            xcb_change_property(m_connection, mode, window, property, XCB_ATOM_CARDINAL, 32, 2,
                                header);
            mode = XCB_PROP_MODE_APPEND;
            xcb_change_property(m_connection, mode, window, property, XCB_ATOM_CARDINAL, 32, pixels,
                                picture.constBits());
        }
    }

    xcb_atom_t iconAtom() {
        if (m_atom != XCB_ATOM_NONE) return m_atom;
        static const char name[] = "_NET_WM_ICON";
        const xcb_intern_atom_cookie_t cookie =
            xcb_intern_atom(m_connection, 0, std::strlen(name), name);
        if (xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(m_connection, cookie, nullptr)) {
            m_atom = reply->atom;
            std::free(reply);
        }
        return m_atom;
    }

    xcb_connection_t* m_connection;
    QString m_pattern;
    QList<int> m_sizes;
    xcb_atom_t m_atom = XCB_ATOM_NONE;
};

} // namespace
#endif

void setProgramIcon(const QString& pattern, QList<int> sizes) {
    // Smallest first, the order Qt writes the sizes of an icon in.
    std::sort(sizes.begin(), sizes.end());
#if defined(QUANTIX_X11_ICON)
    if (auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>()) {
        if (xcb_connection_t* connection = x11->connection()) {
            qApp->installEventFilter(new X11WindowIcon(connection, pattern, sizes));
            return;
        }
    }
#endif
    QApplication::setWindowIcon(pictureFilesIcon(pattern, sizes));
}

} // namespace quantix
