/*
 * Converts between the model's code page bytes and QString one character at a time, each character
 * standing for one byte.
 */
#include "platform/Ansi.h"

#include "platform/CodePage.h"

namespace quantix {

QString fromAnsi(const std::string& bytes) {
    QString result;
    result.reserve(static_cast<qsizetype>(bytes.size()));
    for (char ch : bytes) result.append(QChar(AnsiToUnicode(static_cast<unsigned char>(ch))));
    return result;
}

std::optional<std::string> toAnsi(const QString& text) {
    std::string result;
    result.reserve(static_cast<std::size_t>(text.size()));
    // Surrogate halves never match, so characters beyond the BMP are refused.
    for (QChar c : text) {
        const auto b = UnicodeToAnsi(c.unicode());
        // One character without a byte refuses the whole text, so no caller receives a shortened
        // one.
        if (!b) return std::nullopt;
        result.push_back(static_cast<char>(*b));
    }
    return result;
}

} // namespace quantix
