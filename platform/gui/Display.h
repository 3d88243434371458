#pragma once

#include <string>

namespace quantix {

// Why no window can be shown here, or empty when one can as far as can be told without
// starting the toolkit, which aborts the process when it finds no display. `platform` is the
// toolkit's platform choice (its -platform option or QT_QPA_PLATFORM), empty for the default;
// `x11Display` the toolkit's -display option, empty for $DISPLAY.
std::string MissingDisplay(const std::string& platform, const std::string& x11Display = {});

} // namespace quantix
