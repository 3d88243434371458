#pragma once

#include <cfloat>
#include <cstdint>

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
// an error, as on the x87 with quiet NaNs.
Extended xAdd(Extended a, Extended b);
Extended xSub(Extended a, Extended b);
Extended xMul(Extended a, Extended b);
Extended xDiv(Extended a, Extended b);

// Checks the result r of an operation on the given finite-or-not operands: a NaN from non-NaN
// operands is an invalid operation, an infinity from finite operands an overflow.
Extended xCheck(Extended r, Extended a);
Extended xCheck(Extended r, Extended a, Extended b);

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
void toBytes(Extended x, unsigned char out[10]);
Extended fromBytes(const unsigned char in[10]);

} // namespace quantix
