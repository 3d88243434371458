/*
 * Checks the conversion between single-byte Windows text and QString in both directions. Every
 * byte must map to a character and back, while characters without a byte make toAnsi return no
 * value.
 */
#include "platform/gui/Ansi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quantix {
namespace {

TEST(Ansi, EveryByteSurvivesARoundTrip) {
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    const QString text = fromAnsi(all);
    // One UTF-16 unit for each byte, so no byte is dropped or widened into two.
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(toAnsi(text), all);
}

TEST(Ansi, CharactersOfTheCodePage) {
    struct Row {
        unsigned char byte;
        char16_t unicode;
    };
    // 0x81, 0x8D, 0x8F, 0x90 and 0x9D are undefined in the code page and map to the code point of
    // the same number.
    const std::vector<Row> rows = {
        {0x41, u'A'},   {0x80, 0x20AC}, {0x81, 0x0081}, {0x8A, 0x0160}, {0x8D, 0x008D},
        {0x8F, 0x008F}, {0x90, 0x0090}, {0x96, 0x2013}, {0x9D, 0x009D}, {0x9E, 0x017E},
        {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xB0, 0x00B0}, {0xB5, 0x00B5}, {0xFF, 0x00FF},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(int(row.byte));
        const std::string byte(1, static_cast<char>(row.byte));
        EXPECT_EQ(fromAnsi(byte), QString(QChar(row.unicode)));
        EXPECT_EQ(toAnsi(QString(QChar(row.unicode))), byte);
    }
}

TEST(Ansi, CharactersOutsideTheCodePageAreRefused) {
    // The characters the table puts at 0x80..0x9F sit elsewhere in Unicode; their own code
    // points 0x80..0x9F (except the five undefined bytes) have no byte.
    for (const QString& text :
         {QString(QChar(0x0080)), QString(QChar(0x0100)), QString(QChar(0x2219)),
          QStringLiteral("m\u00B2 \u03A9"), QString::fromUcs4(U"\U0001F600")}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(toAnsi(text), std::nullopt);
    }
    // Empty text converts to an empty string, which differs from the missing value of a refusal.
    EXPECT_EQ(toAnsi(QString()), std::string());
}

} // namespace
} // namespace quantix
