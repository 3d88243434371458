#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace quantix {

// The 80-bit x87 extended type: 64-bit significand with explicit integer bit, 15-bit exponent.
using Extended = long double;
static_assert(LDBL_MANT_DIG == 64, "Extended must be the 80-bit x87 format");
static_assert(LDBL_MAX_EXP == 16384, "Extended must have a 15-bit exponent");

// The largest value the numeric fields accept: the largest Extended to 15 significant digits,
// a little below LDBL_MAX.
constexpr Extended kMaxExtended = 1.18973149535723e4932L;

// Checked arithmetic. Faults are raised as EZeroDivide, EOverflow or EInvalidOp, decided from
// the operands and the result so the outcome never depends on the state of the FPU flags.
// Underflow and inexact results pass silently. A NaN or infinite operand propagates without
// an error, as on the x87 with quiet NaNs. The common case, a finite result, stays inline
// (xAdd, xSub, xMul, xDiv below).

// Checks the result r of an operation on the given finite-or-not operands: a NaN from non-NaN
// operands is an invalid operation, an infinity from finite operands an overflow.
Extended xCheck(Extended r, Extended a);
Extended xCheck(Extended r, Extended a, Extended b);

namespace detail {
// The faults of a division by zero; out of line.
Extended divideByZero(Extended a, Extended b);
} // namespace detail

inline Extended xAdd(Extended a, Extended b) {
    const Extended r = a + b;
    return __builtin_expect(std::isfinite(r), 1) ? r : xCheck(r, a, b);
}
inline Extended xSub(Extended a, Extended b) {
    const Extended r = a - b;
    return __builtin_expect(std::isfinite(r), 1) ? r : xCheck(r, a, b);
}
inline Extended xMul(Extended a, Extended b) {
    const Extended r = a * b;
    return __builtin_expect(std::isfinite(r), 1) ? r : xCheck(r, a, b);
}
inline Extended xDiv(Extended a, Extended b) {
    if (__builtin_expect(b == 0, 0)) return detail::divideByZero(a, b);
    const Extended r = a / b;
    return __builtin_expect(std::isfinite(r), 1) ? r : xCheck(r, a, b);
}

// Checked library functions.
Extended xLn(Extended x);     // 0: division by zero; negative: invalid
Extended xLog10(Extended x);  // likewise
Extended xSqrt(Extended x);   // negative: invalid
Extended xExp(Extended x);    // overflow
// Sine, cosine and tangent of an angle in radians, correctly rounded in all but the rarest
// cases and the same bits on every platform (the argument is reduced exactly, whatever the
// system's library would do). A NaN or infinite argument gives a NaN.
Extended xSin(Extended x);
Extended xCos(Extended x);
Extended xTan(Extended x);
// Truncation and rounding to a 32-bit signed integer; out of range is an invalid operation.
std::int32_t xTrunc32(Extended x);
std::int32_t xRound32(Extended x); // half to even

// 10-byte little-endian memory image of an Extended, as the package files store it.
inline void toBytes(Extended x, unsigned char out[10]) {
    std::memcpy(out, &x, 10); // x86-64 is little-endian; the bytes after the tenth are padding
}
inline Extended fromBytes(const unsigned char in[10]) {
#if defined(__GNUC__) && defined(__x86_64__)
    // Loaded straight from the bytes: copied into a variable first, the 10-byte load would wait
    // for the two partial stores (no store forwarding), which dominates reading a package.
    struct Bytes {
        unsigned char b[10];
    };
    Extended x;
    __asm__("fldt %1" : "=t"(x) : "m"(*reinterpret_cast<const Bytes*>(in)));
    return x;
#else
    Extended x = 0;
    std::memcpy(&x, in, 10);
    return x;
#endif
}

} // namespace quantix
