#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quantix {

// Windows-1252, the code page of every text the model holds. The five bytes the code page
// leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the C1 control of the same value,
// so every byte survives a round trip through Unicode.
char16_t AnsiToUnicode(unsigned char byte);
// The byte of a character, or nothing when the code page cannot store it.
std::optional<unsigned char> UnicodeToAnsi(char32_t code);

// Appends one character in UTF-8, the encoding of file names inside the program.
void AppendUtf8(std::string& out, char32_t code);

// Model text as UTF-8 for a terminal, and UTF-8 from a terminal as model text. The latter is
// empty when the text is no valid UTF-8 or holds a character the code page cannot store.
std::string AnsiToUtf8(std::string_view bytes);
std::optional<std::string> Utf8ToAnsi(std::string_view text);

} // namespace quantix
