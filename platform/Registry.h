#pragma once

#include <optional>
#include <string>

namespace quantix {

// Windows only (the registry exists nowhere else): value `valueName` of the key
// HKEY_CURRENT_USER\<subKey> (an empty name: the key's default, unnamed value), as UTF-8, when
// it is a string: REG_SZ as stored, REG_EXPAND_SZ with its %variables% expanded. A missing key
// or value, or a value of any other type (REG_DWORD, REG_BINARY, REG_NONE, a list), gives
// nothing. The key is opened for reading only, never created, and only the user's own key
// counts: no machine-wide fallback. Names are UTF-8.
std::optional<std::string> ReadUserRegistryString(const std::string& subKey,
                                                  const std::string& valueName = {});

} // namespace quantix
