#pragma once

#include "platform/Extended.h"
#include "platform/Locale.h"

#include <cstdio>
#include <string>

namespace quantix::test {

// Sets the user's decimal separator for one test and restores the point.
class SeparatorGuard {
public:
    explicit SeparatorGuard(char separator) { SetDecimalSeparator(separator); }
    ~SeparatorGuard() { SetDecimalSeparator('.'); }
    SeparatorGuard(const SeparatorGuard&) = delete;
    SeparatorGuard& operator=(const SeparatorGuard&) = delete;
};

// Enough digits to tell any two Extended values apart in a failure message.
inline std::string show(Extended v) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.21Lg", v);
    return buffer;
}

} // namespace quantix::test
