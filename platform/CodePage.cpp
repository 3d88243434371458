/*
 * Converts text between Windows-1252, Unicode and UTF-8, with a table for bytes 0x80..0x9F and
 * equal values elsewhere. The whole-text functions chain the single-character ones: AnsiToUtf8
 * maps each byte and appends its encoding, while Utf8ToAnsi decodes a code point, looks up its
 * byte and gives up at the first failure. Nothing is kept between calls.
 */
#include "platform/CodePage.h"

#include <array>

namespace quantix {

namespace {

// 0x80..0x9F; the rest of the code page maps one to one.
constexpr std::array<char16_t, 32> kHighTable = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98..9F
};

// The next code point of UTF-8 text at `i`, advancing `i`; empty for a malformed, overlong
// or surrogate sequence.
std::optional<char32_t> nextCodePoint(std::string_view text, std::size_t& i) {
    // The caller must make sure that `i` is inside the text.
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    int extra = 0;
    char32_t code = 0;
    // The high bits of the lead byte tell how many bytes follow; its low bits are the top of the
    // value.
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        code = lead & 0x07;
    } else {
        // A continuation byte without a lead, or a lead of 0xF8 and above.
        return std::nullopt;
    }
    for (int k = 0; k < extra; ++k) {
        if (i >= text.size()) return std::nullopt;
        const auto next = static_cast<unsigned char>(text[i++]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        // Each following byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC, the euro
        // sign.
        code = code << 6 | (next & 0x3F);
    }
    // Smallest value that needs each number of following bytes. C0 80 decodes to 0, below 0x80,
    // and is refused as overlong.
    constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return std::nullopt;
    return code;
}

} // namespace

char16_t AnsiToUnicode(unsigned char byte) {
    return byte >= 0x80 && byte <= 0x9F ? kHighTable[byte - 0x80] : char16_t(byte);
}

std::optional<unsigned char> UnicodeToAnsi(char32_t code) {
    // 0x80..0x9F must go through the table: U+0081 is found there, but U+0080 has no byte, since
    // 0x80 stands for the euro sign.
    if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<unsigned char>(code);
    for (std::size_t i = 0; i < kHighTable.size(); ++i) {
        if (kHighTable[i] == code) return static_cast<unsigned char>(0x80 + i);
    }
    return std::nullopt;
}

void AppendUtf8(std::string& out, char32_t code) {
    // The value is not checked here, so surrogates and values above 0x10FFFF are the caller's to
    // keep out. 0xE9 becomes C3 A9.
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | code >> 18);
        out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

std::string AnsiToUtf8(std::string_view bytes) {
    std::string out;
    // A lower bound only: a byte from 0x80 up grows to two or three.
    out.reserve(bytes.size());
    for (char c : bytes)
        AppendUtf8(out, AnsiToUnicode(static_cast<unsigned char>(c)));
    return out;
}

std::optional<std::string> Utf8ToAnsi(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    // nextCodePoint moves `i` past what it read, so the loop has no step of its own.
    for (std::size_t i = 0; i < text.size();) {
        const std::optional<char32_t> code = nextCodePoint(text, i);
        // One bad character refuses the whole text; empty input still gives an empty string, not
        // an empty optional.
        if (!code) return std::nullopt;
        const std::optional<unsigned char> byte = UnicodeToAnsi(*code);
        if (!byte) return std::nullopt;
        out += static_cast<char>(*byte);
    }
    return out;
}

} // namespace quantix
