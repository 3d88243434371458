#include "AllocationProbe.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::size_t> g_largest{0};
std::atomic<std::size_t> g_total{0};
}

// Replaces the global allocation functions of the test program to watch request sizes.
void* operator new(std::size_t size) {
    std::size_t seen = g_largest.load(std::memory_order_relaxed);
    while (size > seen && !g_largest.compare_exchange_weak(seen, size)) {
    }
    g_total.fetch_add(size, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// The library's own nothrow form would not pair with the deletes below under the address
// sanitizer (std::stable_sort's buffer comes from it).
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return operator new(size);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace quantix::test {

void ResetLargestAllocation() {
    g_largest = 0;
    g_total = 0;
}
std::size_t LargestAllocation() { return g_largest.load(); }
std::size_t AllocatedBytes() { return g_total.load(); }

} // namespace quantix::test
