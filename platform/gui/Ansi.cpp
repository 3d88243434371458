#include "platform/gui/Ansi.h"

#include "platform/CodePage.h"

namespace quantix {

QString fromAnsi(std::string_view bytes) {
    // Latin-1 in one step; only 0x80..0x9F differ in the code page and are put right after.
    QString result = QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        if (b >= 0x80 && b < 0xA0) result[static_cast<qsizetype>(i)] = QChar(AnsiToUnicode(b));
    }
    return result;
}

std::optional<std::string> toAnsi(const QString& text) {
    std::string result;
    result.reserve(static_cast<std::size_t>(text.size()));
    // Surrogate halves never match, so characters beyond the BMP are refused.
    for (QChar c : text) {
        const auto b = UnicodeToAnsi(c.unicode());
        if (!b) return std::nullopt;
        result.push_back(static_cast<char>(*b));
    }
    return result;
}

} // namespace quantix
