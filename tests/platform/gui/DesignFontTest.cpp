#include "platform/gui/Widgets.h"

#include <QApplication>
#include <QFontDatabase>
#include <QOperatingSystemVersion>

#include <gtest/gtest.h>

#include <vector>

namespace quantix {
namespace {

TEST(DesignFontTest, TheSystemsMessageFontOnWindowsWhereQtCanDrawIt) {
    struct Row {
        const char* name;
        QString system; // the message-box face the system names; empty off Windows
        QStringList drawable;
        QString expected;
    };
    const std::vector<Row> rows = {
        {"Windows", "Segoe UI", {"Segoe UI", "Tahoma", "Microsoft Sans Serif"}, "Segoe UI"},
        {"Wine", "Tahoma", {"Tahoma", "DejaVu Sans"}, "Tahoma"},
        {"a face of the user's", "Verdana", {"Segoe UI", "Verdana"}, "Verdana"},
        // "MS Sans Serif" is a bitmap font: Qt lists it but draws another face in its place.
        {"a bitmap face", "MS Sans Serif", {"Tahoma"}, "Tahoma"},
        {"neither the system's nor a successor", "MS Sans Serif", {"Arial"}, ""},
        {"family names ignore letter case", "segoe ui", {"Segoe UI"}, "segoe ui"},
        {"another system, even with the faces", "", {"Segoe UI", "Tahoma"}, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(designFamily(row.system, row.drawable), row.expected);
    }
}

// This system's answer: on Windows a face Qt draws smoothly at 8 points, never a bitmap font;
// elsewhere the application's font at 11 pixels.
TEST(DesignFontTest, ThisSystemsFont) {
    const bool windows =
        QOperatingSystemVersion::currentType() == QOperatingSystemVersion::Windows;
    const QString system = systemMessageFontFamily();
    EXPECT_EQ(system.isEmpty(), !windows);
    const QFont font = designFont();
    if (windows) {
        EXPECT_EQ(font.pointSize(), 8);
        if (font.family() != QApplication::font().family())
            EXPECT_TRUE(QFontDatabase::isSmoothlyScalable(font.family()))
                << font.family().toStdString();
        EXPECT_NE(font.family(), "MS Sans Serif");
    } else {
        EXPECT_EQ(font.pixelSize(), 11);
        EXPECT_EQ(font.family(), QApplication::font().family());
    }
}

} // namespace
} // namespace quantix
