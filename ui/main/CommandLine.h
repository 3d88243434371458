#pragma once

#include <optional>

namespace quantix {

// The window program's arguments, read before the toolkit starts (it aborts without a
// display): --help and --version print and end, an unknown option or any other argument is a
// usage error, and a missing display is said in one line. The toolkit's own options
// (-platform, -style, ...) pass. Returns the exit status when the program is to end at once.
std::optional<int> HandleWindowArguments(int argc, char** argv);

} // namespace quantix
