#pragma once

#include <optional>

namespace quantix::bench {

// A fixture made on its first use and destroyed with its holder. The holders live in main():
// a window must go before the application does, and units before the pool they come from, which
// is made on the first unit; as function statics they went after both, and the benchmark
// programs crashed on their way out.
template <typename T> class OnFirstUse {
public:
    T& operator()() {
        if (!m_made) m_made.emplace();
        return *m_made;
    }

private:
    std::optional<T> m_made;
};

} // namespace quantix::bench
