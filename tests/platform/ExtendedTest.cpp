/*
 * Checks arithmetic on the Extended type: which operations raise EMathError and with what text,
 * how values are rounded to 32-bit integers, the ten-byte memory form, and the exact results of
 * sine, cosine and tangent. Most checks run from tables and compare without tolerance, so a
 * difference in the last bit fails.
 */
#include "platform/Extended.h"

#include "platform/Exception.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace quantix {
namespace {

constexpr Extended kMax = std::numeric_limits<Extended>::max();
constexpr Extended kInf = std::numeric_limits<Extended>::infinity();
constexpr Extended kNaN = std::numeric_limits<Extended>::quiet_NaN();

// Compared with what() character by character, so these must match the thrown texts exactly.
constexpr char kZeroDivide[] = "Floating point division by zero";
constexpr char kOverflow[] = "Floating point overflow";
constexpr char kInvalid[] = "Invalid floating point operation";

TEST(ExtendedTest, CheckedOperationsRaiseTheProgramsErrors) {
    struct Row {
        const char* name;
        // Wrapped in a function so that the operation runs inside the try block of the loop, not
        // while the table is being built.
        std::function<Extended()> op;
        const char* error; // nullptr: no error, result `want`
        Extended want = 0;
    };
    // An infinite or NaN result is an error when the operands were finite: max + max overflows,
    // but inf + 1 simply stays infinite. Invalid forms such as inf - inf are errors even with
    // infinite operands. In the xCheck rows the first argument is the result and the others are
    // the operands. For integers the range is tested after rounding: 2147483647.9 truncates to
    // 2147483647 and fits, while 2147483647.5 rounds to the even 2147483648 and is refused.
    const std::vector<Row> rows = {
        {"1 / 0", [] { return xDiv(1, 0); }, kZeroDivide},
        {"-1 / 0", [] { return xDiv(-1, 0); }, kZeroDivide},
        {"0 / 0", [] { return xDiv(0, 0); }, kInvalid},
        {"max / 0.5", [] { return xDiv(kMax, 0.5L); }, kOverflow},
        {"1 / 4", [] { return xDiv(1, 4); }, nullptr, 0.25L},
        {"inf / 0 stays infinite", [] { return xDiv(kInf, 0); }, nullptr, kInf},
        {"max + max", [] { return xAdd(kMax, kMax); }, kOverflow},
        {"-max - max", [] { return xSub(-kMax, kMax); }, kOverflow},
        {"max * 2", [] { return xMul(kMax, 2); }, kOverflow},
        {"inf - inf", [] { return xSub(kInf, kInf); }, kInvalid},
        {"0 * inf", [] { return xMul(0, kInf); }, kInvalid},
        {"inf + 1 propagates", [] { return xAdd(kInf, 1); }, nullptr, kInf},
        {"underflow is silent", [] { return xMul(1e-4000L, 1e-4000L); }, nullptr, 0},
        {"ln 0", [] { return xLn(0); }, kZeroDivide},
        {"ln -1", [] { return xLn(-1); }, kInvalid},
        {"ln 1", [] { return xLn(1); }, nullptr, 0},
        {"log10 0", [] { return xLog10(0); }, kZeroDivide},
        {"log10 -1", [] { return xLog10(-1); }, kInvalid},
        {"log10 100", [] { return xLog10(100); }, nullptr, 2},
        {"sqrt -1", [] { return xSqrt(-1); }, kInvalid},
        {"sqrt 2.25", [] { return xSqrt(2.25L); }, nullptr, 1.5L},
        {"exp 20000", [] { return xExp(20000); }, kOverflow},
        {"exp -20000", [] { return xExp(-20000); }, nullptr, 0},
        {"check inf from finite", [] { return xCheck(kInf, 1); }, kOverflow},
        {"check nan from finite", [] { return xCheck(kNaN, 1, 2); }, kInvalid},
        {"check inf from inf", [] { return xCheck(kInf, kInf); }, nullptr, kInf},
        {"trunc 2147483647.9", [] { return Extended(xTrunc32(2147483647.9L)); }, nullptr,
         2147483647},
        {"trunc -2147483648.9", [] { return Extended(xTrunc32(-2147483648.9L)); }, nullptr,
         -2147483648.0L},
        {"trunc 2^31", [] { return Extended(xTrunc32(2147483648.0L)); }, kInvalid},
        {"trunc nan", [] { return Extended(xTrunc32(kNaN)); }, kInvalid},
        {"round 2.5 to even", [] { return Extended(xRound32(2.5L)); }, nullptr, 2},
        {"round 3.5 to even", [] { return Extended(xRound32(3.5L)); }, nullptr, 4},
        {"round -2.5 to even", [] { return Extended(xRound32(-2.5L)); }, nullptr, -2},
        {"round past 2^31", [] { return Extended(xRound32(2147483647.5L)); }, kInvalid},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            const Extended result = row.op();
            EXPECT_EQ(row.error, nullptr) << "no error, result " << double(result);
            if (!row.error) {
                EXPECT_EQ(result, row.want);
            }
        } catch (const EMathError& e) {
            EXPECT_NE(row.error, nullptr) << e.what();
            // EXPECT_NE does not end the test, so the null case has to be kept away from the text
            // comparison.
            if (row.error) {
                EXPECT_STREQ(e.what(), row.error);
            }
        }
    }
}

// Kept apart from the table because NaN never compares equal, not even to itself. An EMathError
// thrown here would fail the test, so xDiv(kNaN, 0) must not report a division by zero.
TEST(ExtendedTest, NaNOperandsPropagateWithoutError) {
    EXPECT_TRUE(std::isnan(xAdd(kNaN, 1)));
    EXPECT_TRUE(std::isnan(xDiv(kNaN, 0)));
    EXPECT_TRUE(std::isnan(xLn(kNaN)));
}

TEST(ExtendedTest, ByteImageIsTheTenByteMemoryForm) {
    struct Row {
        Extended value;
        std::vector<unsigned char> bytes;
    };
    // The low byte comes first: eight bytes of significand with its leading 1 stored, then two
    // bytes of sign and exponent, biased by 16383. For example, 60 is 1.875 * 2^5, so the
    // significand starts at 0xF0 and the exponent is 16383 + 5 = 0x4004, stored as 04 40. For -2
    // the sign bit turns 0x4000 into 0xC000.
    const std::vector<Row> rows = {
        {1.0L, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0xFF, 0x3F}},
        {60.0L, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x04, 0x40}},
        {-2.0L, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x00, 0xC0}},
        {0.0L, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {kInf, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0xFF, 0x7F}},
    };
    for (const Row& row : rows) {
        // Ten bytes whatever sizeof(Extended) is, since compilers may pad the type.
        unsigned char out[10];
        toBytes(row.value, out);
        EXPECT_EQ(std::vector<unsigned char>(out, out + 10), row.bytes) << double(row.value);
        EXPECT_EQ(fromBytes(row.bytes.data()), row.value);
    }
    unsigned char out[10];
    // One third has no finite binary form, so it fills the low significand bytes that are zero in
    // the table above.
    toBytes(1.0L / 3, out);
    EXPECT_EQ(fromBytes(out), 1.0L / 3); // all 64 significand bits survive
}

// Correctly rounded values from a 20,000-bit reference. The system's long-double library may
// not give them (MinGW's uses the x87 reduction and is off by many units for large arguments);
// these must, on every platform, to the last bit.
TEST(ExtendedTest, SineCosineAndTangentAreCorrectlyRoundedEverywhere) {
    struct Row {
        const char* name;
        // Written as hexadecimal literals, which give the bits directly without any decimal
        // rounding.
        Extended x, sin, cos, tan;
    };
    // The "pi" row holds the nearest representable value, slightly above the true pi, so its sine
    // is a tiny negative number and not zero. Just below pi/2 the cosine is equally tiny and the
    // tangent huge. For 2^-40 the cubic term of the sine is too small to change the last bit, so
    // the result equals the argument.
    const std::vector<Row> rows = {
        {"0.5", 0x8p-4L, 0xf.57743a2582f7f44p-5L, 0xe.0a94032dbea7ceep-4L, 0x8.bda7adf9a3a5219p-4L},
        {"30", 0xfp+1L, -0xf.cefa3f8e481e55ep-4L, 0x9.df4179282d29126p-6L, -0xc.cf87921349e19bap-1L},
        {"-30", -0xfp+1L, 0xf.cefa3f8e481e55ep-4L, 0x9.df4179282d29126p-6L, 0xc.cf87921349e19bap-1L},
        {"pi", 0xc.90fdaa22168c235p-2L, -0xe.ce675d1fc8f8cbbp-68L, -0x8p-3L, 0xe.ce675d1fc8f8cbbp-68L},
        {"just below pi/2", 0xc.90fdaa22168c234p-3L, 0x8p-3L, 0xc.4c6628b80dc1cd1p-67L,
         0xa.686780675d73f75p+60L},
        {"355, near 113 pi", 0xb.18p+5L, -0xf.cde8183e8ef14edp-19L, -0xf.ffffffe0c725f3dp-4L,
         0xf.cde8185d660b0bep-19L},
        {"1e22", 0x8.78678326eac9p+70L, -0xd.a29d5bb5f9cb87dp-4L, 0x8.5f167780e479c9ap-4L,
         -0xd.07bce0db592bba5p-3L},
        {"1e300", 0xb.f21e44003acdd2dp+993L, 0xb.5412e861ddef8ecp-4L, -0xb.4c8a3d095a93267p-4L,
         -0x8.05558d665b191bcp-3L},
        {"near the largest", 0xf.de7f18a68067525p+16380L, 0xa.953b2d562af1257p-5L,
         -0xf.1984b6f4a35069ep-4L, -0xb.36c4e3dd269d4d8p-5L},
        {"1e-5", 0xa.7c5ac471b478423p-20L, 0xa.7c5ac470f450f0ep-20L, 0xf.fffffffc906404cp-4L,
         0xa.7c5ac47334c6e4cp-20L},
        {"tiny", 0x1p-40L, 0x1p-40L, 1, 0x1p-40L},
        {"zero", 0, 0, 1, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(xSin(row.x), row.sin);
        EXPECT_EQ(xCos(row.x), row.cos);
        EXPECT_EQ(xTan(row.x), row.tan);
    }
    // Unlike xLn(-1), these return NaN for an infinite argument and raise nothing.
    for (Extended bad : {kNaN, kInf, -kInf}) {
        EXPECT_TRUE(std::isnan(xSin(bad)));
        EXPECT_TRUE(std::isnan(xCos(bad)));
        EXPECT_TRUE(std::isnan(xTan(bad)));
    }
}

} // namespace
} // namespace quantix
