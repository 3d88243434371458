#pragma once

#include <cstddef>

namespace quantix::test {

// What the test program asked of operator new since the last reset, so a test can show that a
// damaged length in a file never turns into a huge allocation: the largest single request,
// and the bytes of all requests together (freed or not, so never less than the most held at
// once).
void ResetLargestAllocation(); // resets both
std::size_t LargestAllocation();
std::size_t AllocatedBytes();

} // namespace quantix::test
