#include "platform/QuotedName.h"

namespace quantix {

namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

} // namespace

std::string QuotedNameUtf8(std::string_view name) {
    // Where each of the first kMaxQuotedName characters begins; a name with more gets cut at
    // the start of its last allowed one.
    std::size_t characters = 0;
    std::size_t cut = name.size();
    for (std::size_t i = 0; i < name.size();) {
        if (characters == kMaxQuotedName - 1) cut = i;
        if (++characters > kMaxQuotedName) return std::string(name.substr(0, cut)) + "\xE2\x80\xA6";
        const auto lead = static_cast<unsigned char>(name[i]);
        std::size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // A lead byte without its continuation bytes counts alone.
        std::size_t k = 1;
        while (k < length && i + k < name.size() && isContinuation(name[i + k])) ++k;
        i += k;
    }
    return std::string(name);
}

std::string QuotedNameAnsi(std::string_view name) {
    if (name.size() <= kMaxQuotedName) return std::string(name);
    return std::string(name.substr(0, kMaxQuotedName - 1)) + '\x85';
}

} // namespace quantix
