#include "platform/gui/Widgets.h"

#include <QApplication>
#include <QFontDatabase>
#include <QOperatingSystemVersion>

#include <gtest/gtest.h>

#include <vector>

namespace quantix {
namespace {

TEST(DesignFontTest, MsSansSerifOnWindowsWhereItExistsElseTheApplicationFont) {
    struct Row {
        const char* name;
        bool windows;
        QStringList available;
        QString expected;
    };
    const std::vector<Row> rows = {
        {"Windows with the original",
         true,
         {"Tahoma", "MS Sans Serif", "Microsoft Sans Serif"},
         "MS Sans Serif"},
        {"Windows with the successor only",
         true,
         {"Microsoft Sans Serif", "Segoe UI"},
         "Microsoft Sans Serif"},
        {"Windows without either", true, {"Tahoma", "Segoe UI"}, ""},
        {"another system with the font", false, {"MS Sans Serif", "DejaVu Sans"}, ""},
        {"family names ignore letter case", true, {"ms sans serif"}, "MS Sans Serif"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(designFamily(row.windows, row.available), row.expected);
    }

    // This system's answer.
    const QString picked =
        designFamily(QOperatingSystemVersion::currentType() == QOperatingSystemVersion::Windows,
                     QFontDatabase::families());
    EXPECT_EQ(designFont().family(), picked.isEmpty() ? QApplication::font().family() : picked);
}

} // namespace
} // namespace quantix
