/*
 * Turns invalid, overflowing and zero-dividing operations into exceptions by looking at operands
 * and results. The logarithms and the root test their domain first, then pass the result through
 * xCheck, which lets NaN and infinite operands propagate.
 */
#include "platform/Extended.h"

#include "platform/Exception.h"

#include <cmath>
#include <cstring>

namespace quantix {

Extended xCheck(Extended r, Extended a) {
    if (std::isnan(r) && !std::isnan(a)) throw EInvalidOp();
    if (std::isinf(r) && std::isfinite(a)) throw EOverflow();
    return r;
}

Extended xCheck(Extended r, Extended a, Extended b) {
    if (std::isnan(r) && !std::isnan(a) && !std::isnan(b)) throw EInvalidOp();
    if (std::isinf(r) && std::isfinite(a) && std::isfinite(b)) throw EOverflow();
    return r;
}

namespace detail {

Extended divideByZero(Extended a, Extended b) {
    // Only a finite dividend faults: an infinity over zero stays infinite, a NaN stays NaN.
    if (std::isfinite(a)) {
        if (a == 0) throw EInvalidOp(); // 0/0
        throw EZeroDivide();
    }
    return xCheck(a / b, a, b);
}

} // namespace detail

Extended xLn(Extended x) {
    // Negative zero compares equal to 0 and faults here too; a NaN fails both tests and comes back
    // as NaN.
    if (x == 0) throw EZeroDivide();
    if (x < 0) throw EInvalidOp();
    return xCheck(std::log(x), x);
}

Extended xLog10(Extended x) {
    if (x == 0) throw EZeroDivide();
    if (x < 0) throw EInvalidOp();
    return xCheck(std::log10(x), x);
}

Extended xSqrt(Extended x) {
    if (x < 0) throw EInvalidOp();
    return xCheck(std::sqrt(x), x);
}

Extended xExp(Extended x) { return xCheck(std::exp(x), x); }

std::int32_t xTrunc32(Extended x) {
    // The bounds are open and one beyond the integer range, because the fraction is dropped:
    // -2147483648.5 still gives -2147483648. Negating the test also refuses NaN.
    if (!(x > -2147483649.0L && x < 2147483648.0L)) throw EInvalidOp();
    return static_cast<std::int32_t>(x);
}

std::int32_t xRound32(Extended x) {
    Extended r = std::nearbyint(x); // default rounding mode: half to even
    // Checked after rounding: 2147483647.5 becomes 2147483648 and is refused.
    if (!(r >= -2147483648.0L && r <= 2147483647.0L)) throw EInvalidOp();
    return static_cast<std::int32_t>(r);
}

} // namespace quantix
