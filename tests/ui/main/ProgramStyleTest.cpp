// The program's style over the desktop's: combo boxes look the same and leave no pictures of
// themselves in the pixmap cache; the tool-bar extension button's pictures are Qt's own.

#include <QApplication>
#include <QComboBox>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QPixmapCache>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTest>

#include <gtest/gtest.h>

#include <cstddef>
#include <memory>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace quantix {
namespace {

// Bytes the heap has handed out and not had back; nothing where the C library cannot tell.
std::ptrdiff_t heapInUse() {
#if defined(__GLIBC__)
    return static_cast<std::ptrdiff_t>(mallinfo2().uordblks);
#else
    return 0;
#endif
}

// The desktop's style that the program's style is laid over.
QString desktopStyleName() {
    const auto* style = qobject_cast<QProxyStyle*>(QApplication::style());
    return style ? style->baseStyle()->name() : QString();
}

TEST(ProgramStyle, ComboBoxLooksAsUnderTheDesktopStyleAndLeavesNoPictureCached) {
    const QString base = desktopStyleName();
    ASSERT_FALSE(base.isEmpty());
    if (base.compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0)
        GTEST_SKIP() << "only Fusion keeps pictures of combo boxes; the style here is "
                     << base.toStdString();
    const std::unique_ptr<QStyle> desktop(QStyleFactory::create(base));

    struct Case {
        const char* name;
        bool enabled;
        bool frame;
        Qt::LayoutDirection direction;
        bool editable;
        bool ownTextColour;   // button text unlike window text: the arrow takes the former
        bool focused = false; // by the keyboard, which draws the focus outline
    };
    for (const Case c : {Case{"enabled", true, true, Qt::LeftToRight, false, false},
                         Case{"disabled", false, true, Qt::LeftToRight, false, false},
                         Case{"frameless", true, false, Qt::LeftToRight, false, false},
                         Case{"right to left", true, true, Qt::RightToLeft, false, false},
                         Case{"editable", true, true, Qt::LeftToRight, true, false},
                         Case{"button text colour", true, true, Qt::LeftToRight, false, true},
                         Case{"focused", true, true, Qt::LeftToRight, false, false, true}}) {
        SCOPED_TRACE(c.name);
        QComboBox box;
        box.addItems({QStringLiteral("metre"), QStringLiteral("foot")});
        box.setEnabled(c.enabled);
        box.setFrame(c.frame);
        box.setLayoutDirection(c.direction);
        box.setEditable(c.editable);
        if (c.ownTextColour) {
            QPalette palette = box.palette();
            palette.setColor(QPalette::ButtonText, Qt::darkRed);
            box.setPalette(palette);
        }
        if (c.focused) {
            box.show();
            box.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
            box.setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(box.hasFocus());
        }
        box.resize(180, 22);

        box.grab(); // fonts, gradients and the arrow, which stay
        QPixmapCache::clear();
        const std::ptrdiff_t before = heapInUse();
        const QImage mine = box.grab().toImage();
        // The grab itself is one picture of the box, and small pieces such as the arrow are
        // cached again (some 8 KB in all); Fusion alone would keep two more whole pictures.
        const std::ptrdiff_t picture = 180 * 22 * 4;
        EXPECT_LT(heapInUse() - before, 2 * picture);

        box.setStyle(desktop.get());
        const QImage theirs = box.grab().toImage();
        EXPECT_EQ(mine, theirs);
        box.setStyle(nullptr);
    }
}

// The box's body is drawn from a narrow picture of it; every width and height looks the same.
TEST(ProgramStyle, ComboBoxOfAnySizeLooksAsUnderTheDesktopStyle) {
    ASSERT_FALSE(desktopStyleName().isEmpty());
    const std::unique_ptr<QStyle> desktop(QStyleFactory::create(desktopStyleName()));
    QComboBox box;
    box.addItem(QStringLiteral("metre"));
    for (const QSize size : {QSize(20, 22), QSize(32, 22), QSize(33, 22), QSize(40, 22),
                             QSize(57, 17), QSize(97, 30), QSize(301, 22), QSize(640, 45)}) {
        SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height());
        box.resize(size);
        ASSERT_EQ(box.size(), size);
        box.setStyle(nullptr);
        const QImage mine = box.grab().toImage();
        box.setStyle(desktop.get());
        EXPECT_EQ(mine, box.grab().toImage());
    }
    box.setStyle(nullptr);
}

TEST(ProgramStyle, ToolBarExtensionPicturesAreQtsOwn) {
    ASSERT_FALSE(desktopStyleName().isEmpty());
    const std::unique_ptr<QStyle> desktop(QStyleFactory::create(desktopStyleName()));
    for (const auto picture :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        SCOPED_TRACE(int(picture));
        const QIcon mine = QApplication::style()->standardIcon(picture);
        const QIcon theirs = desktop->standardIcon(picture);
        ASSERT_FALSE(theirs.isNull());
        EXPECT_EQ(mine.availableSizes(), theirs.availableSizes());
        for (const QSize size : {QSize(8, 8), QSize(16, 16), QSize(14, 14), QSize(32, 32)}) {
            SCOPED_TRACE(size.width());
            EXPECT_EQ(mine.actualSize(size), theirs.actualSize(size));
            EXPECT_EQ(mine.pixmap(size, 1.0).toImage().convertToFormat(QImage::Format_ARGB32),
                      theirs.pixmap(size, 1.0).toImage().convertToFormat(QImage::Format_ARGB32));
        }
    }
}

} // namespace
} // namespace quantix
