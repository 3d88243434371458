#pragma once

#include <cstdio>

namespace quantix {

// Whether the stream is a terminal, where output is written line by line as it comes.
bool IsTerminal(std::FILE* stream);

} // namespace quantix
