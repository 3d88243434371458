#include "platform/TextCase.h"

namespace quantix {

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

bool AnsiSameText(const std::string& a, const std::string& b) {
    return a.size() == b.size() && AnsiCompareText(a, b) == 0;
}

} // namespace quantix
