// Preloaded by startup.py: counts the bytes the heap hands out and reports the highest count
// at exit, so the peaks of Quantix and the bare window compare without the shared libraries.
#include <malloc.h>

#include <atomic>
#include <cstddef>
#include <cstdio>
#include <dlfcn.h>
#include <unistd.h>

namespace {

std::atomic<long long> g_now{0};
std::atomic<long long> g_peak{0};

void grow(void* p) {
    if (!p) return;
    const long long now = g_now += static_cast<long long>(malloc_usable_size(p));
    long long peak = g_peak.load();
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
    }
}

void shrink(void* p) {
    if (p) g_now -= static_cast<long long>(malloc_usable_size(p));
}

struct Report {
    ~Report() {
        char line[64];
        const int n = std::snprintf(line, sizeof line, "heap_peak=%lld\n", g_peak.load());
        if (n > 0) (void)!write(2, line, std::size_t(n));
    }
} g_report;

} // namespace

extern "C" {

extern void* __libc_malloc(std::size_t);
extern void* __libc_calloc(std::size_t, std::size_t);
extern void* __libc_realloc(void*, std::size_t);
extern void* __libc_memalign(std::size_t, std::size_t);
extern void __libc_free(void*);

void* malloc(std::size_t size) {
    void* p = __libc_malloc(size);
    grow(p);
    return p;
}

void* calloc(std::size_t count, std::size_t size) {
    void* p = __libc_calloc(count, size);
    grow(p);
    return p;
}

void* realloc(void* old, std::size_t size) {
    shrink(old);
    void* p = __libc_realloc(old, size);
    if (p)
        grow(p);
    else if (old && size != 0)
        grow(old); // failed: the old block stays
    return p;
}

void* memalign(std::size_t alignment, std::size_t size) {
    void* p = __libc_memalign(alignment, size);
    grow(p);
    return p;
}

int posix_memalign(void** out, std::size_t alignment, std::size_t size) {
    void* p = __libc_memalign(alignment, size);
    if (!p) return 12; // ENOMEM
    grow(p);
    *out = p;
    return 0;
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
    return memalign(alignment, size);
}

void free(void* p) {
    shrink(p);
    __libc_free(p);
}
}
