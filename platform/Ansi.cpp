#include "platform/Ansi.h"

#include <array>

namespace quantix {

namespace {

// Windows-1252 0x80..0x9F. The five undefined bytes map to the C1 control of the same value,
// so every byte survives a round trip.
constexpr std::array<char16_t, 32> kHighTable = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98..9F
};

std::optional<unsigned char> encodeChar(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
    for (std::size_t i = 0; i < kHighTable.size(); ++i) {
        if (kHighTable[i] == c) return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

} // namespace

QString fromAnsi(const std::string& bytes) {
    QString result;
    result.reserve(static_cast<qsizetype>(bytes.size()));
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b <= 0x9F)
            result.append(QChar(kHighTable[b - 0x80]));
        else
            result.append(QChar(static_cast<char16_t>(b)));
    }
    return result;
}

std::optional<std::string> toAnsi(const QString& text) {
    std::string result;
    result.reserve(static_cast<std::size_t>(text.size()));
    // Surrogate halves never match, so characters beyond the BMP are refused.
    for (QChar c : text) {
        const auto b = encodeChar(c.unicode());
        if (!b) return std::nullopt;
        result.push_back(static_cast<char>(*b));
    }
    return result;
}

} // namespace quantix
