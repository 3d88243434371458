#pragma once

#include <string>

namespace quantix {

// The folder of the running executable, ending with '/'; empty when it cannot be found.
std::string ExecutableDir();

// The per-user data folder the window program falls back on ("~/.local/share/Quantix/", or
// under $XDG_DATA_HOME), ending with '/'; empty when the user has no home folder.
std::string UserDataDir();

} // namespace quantix
