#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

namespace quantix {

// The one crossing between the model's Windows-1252 bytes and Qt's text.
QString fromAnsi(std::string_view bytes);
// Empty optional when the text holds a character the code page cannot store.
std::optional<std::string> toAnsi(const QString& text);

} // namespace quantix
