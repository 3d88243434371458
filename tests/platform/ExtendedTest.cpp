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

constexpr char kZeroDivide[] = "Floating point division by zero";
constexpr char kOverflow[] = "Floating point overflow";
constexpr char kInvalid[] = "Invalid floating point operation";

TEST(ExtendedTest, CheckedOperationsRaiseTheProgramsErrors) {
    struct Row {
        const char* name;
        std::function<Extended()> op;
        const char* error; // nullptr: no error, result `want`
        Extended want = 0;
    };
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
            if (row.error) {
                EXPECT_STREQ(e.what(), row.error);
            }
        }
    }
}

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
    const std::vector<Row> rows = {
        {1.0L, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0xFF, 0x3F}},
        {60.0L, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x04, 0x40}},
        {-2.0L, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x00, 0xC0}},
        {0.0L, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00}},
        {kInf, {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0xFF, 0x7F}},
    };
    for (const Row& row : rows) {
        unsigned char out[10];
        toBytes(row.value, out);
        EXPECT_EQ(std::vector<unsigned char>(out, out + 10), row.bytes) << double(row.value);
        EXPECT_EQ(fromBytes(row.bytes.data()), row.value);
    }
    unsigned char out[10];
    toBytes(1.0L / 3, out);
    EXPECT_EQ(fromBytes(out), 1.0L / 3); // all 64 significand bits survive
}

} // namespace
} // namespace quantix
