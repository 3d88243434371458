#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quantix {

// A name a message quotes (a unit, a category, a currency code, an address) never takes more
// than this many characters of it: the box that shows it stays readable, and a name read from
// a file or a server cannot make the message as long as itself.
constexpr std::size_t kMaxQuotedName = 80;

// `name` as a message quotes it: unchanged up to kMaxQuotedName characters, else its first
// kMaxQuotedName - 1 characters and "…". For UTF-8 text, which is never cut inside a
// character (bytes that are no UTF-8 count as one character each).
std::string QuotedNameUtf8(std::string_view name);
// The same for Windows-1252 text (one byte a character; "…" is the byte 0x85).
std::string QuotedNameAnsi(std::string_view name);

} // namespace quantix
