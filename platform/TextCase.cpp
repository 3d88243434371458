#include "platform/TextCase.h"

namespace quantix {

namespace {

// Plain letter of each upper-case Windows-1252 letter from 0xC0 to 0xDF; 0 keeps the letter
// (Æ, Ð, Þ, ß and the multiplication sign have no plain form).
constexpr char kPlainLetters[] = "AAAAAA\0CEEEEIIII\0NOOOOO\0OUUUUY\0\0";

} // namespace

char AnsiUpperChar(char c) {
    auto u = static_cast<unsigned char>(c);
    if (u >= 'a' && u <= 'z') return static_cast<char>(u - 32);
    // Windows-1252 lower-case letters with an upper-case partner.
    if (u == 0x9A || u == 0x9C || u == 0x9E) return static_cast<char>(u - 16); // š œ ž
    if (u == 0xFF) return static_cast<char>(0x9F);                               // ÿ
    if (u >= 0xE0 && u <= 0xFE && u != 0xF7) return static_cast<char>(u - 32);  // à..þ except ÷
    return c;
}

std::string AnsiUpperCase(const std::string& text) {
    std::string out(text);
    for (char& c : out) c = AnsiUpperChar(c);
    return out;
}

int AnsiCompareText(const std::string& a, const std::string& b) {
    const std::size_t n = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < n; ++i) {
        auto ca = static_cast<unsigned char>(AnsiUpperChar(a[i]));
        auto cb = static_cast<unsigned char>(AnsiUpperChar(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

char AnsiFoldChar(char c) {
    const auto u = static_cast<unsigned char>(AnsiUpperChar(c));
    switch (u) {
    case 0x8A: return 'S'; // Š
    case 0x8E: return 'Z'; // Ž
    case 0x9F: return 'Y'; // Ÿ
    case 0xB2: return '2';
    case 0xB3: return '3';
    case 0xB9: return '1';
    default: break;
    }
    if (u >= 0xC0 && u <= 0xDF && kPlainLetters[u - 0xC0] != 0) return kPlainLetters[u - 0xC0];
    return static_cast<char>(u);
}

std::string AnsiFoldText(const std::string& text) {
    std::string out(text);
    for (char& c : out) c = AnsiFoldChar(c);
    return out;
}

bool AnsiSameText(const std::string& a, const std::string& b) {
    return a.size() == b.size() && AnsiCompareText(a, b) == 0;
}

} // namespace quantix
