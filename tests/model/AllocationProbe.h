#pragma once

#include <cstddef>

namespace quantix::test {

// The largest single allocation through operator new since the last reset, so a test can show
// that a damaged length in a file never turns into a huge allocation.
void ResetLargestAllocation();
std::size_t LargestAllocation();

} // namespace quantix::test
