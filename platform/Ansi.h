#pragma once

#include <QString>

#include <optional>
#include <string>

namespace quantix {

// The one crossing between the model's Windows-1252 bytes and Qt's text.
QString fromAnsi(const std::string& bytes);
// Empty optional when the text holds a character the code page cannot store.
std::optional<std::string> toAnsi(const QString& text);

} // namespace quantix
