/*
 * Checks the conversions between Extended values and their texts in both directions. Reading is
 * held against tables and, for random digits, against strtold(); writing is held against tables
 * and, at 18 digits, against printf. The readers report success and hand out the value through a
 * reference, which several tests preset to 42 to see that a failure leaves it alone. The decimal
 * separator is shared state: the tables count on a point, and the checks that need a comma set it
 * first.
 */
#include "entry/NumberText.h"

#include "platform/Locale.h"
#include "tests/support/NumberTexts.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace quantix {
namespace {

using test::SeparatorGuard;
using test::show;

// ---------------------------------------------------------------------------------------------
// Reading

TEST(ReadDecimal, EntryForms) {
    struct Row {
        std::string text;
        bool ok;
        Extended value;
    };
    const std::vector<Row> rows = {
        {"1e3", true, 1000},
        {"1E-3", true, 0.001L},
        {"1e", true, 1}, // an exponent letter alone is exponent 0
        {"1e-", true, 1},
        {".", true, 0}, // a lone separator is 0
        {"-.", true, -0.0L},
        {".5", true, 0.5L},
        {"5.", true, 5},
        {"+2.5", true, 2.5L},
        {"-2.5e1", true, -25},
        {"0.1", true, 0.1L},
        {"000123.4500", true, 123.45L},
        {"1e0000000000000003", true, 1000}, // zeros keep the exponent below 500
        {"1e499", true, 1e499L},
        {"1e4999", false, 0},  // read up to 4999, beyond the range
        {"1e50000", false, 0}, // a digit past 500 is left over
        {"1e-4999", true, 0},
        {"1.1e4932", true, 1.1e4932L},
        {"1.2e4932", false, 0},
        {"", false, 0},
        {"-", false, 0},
        {"e5", false, 0},
        {"1,5", false, 0},
        {"1..5", false, 0},
        {"1e5x", false, 0},
        {" 1", false, 0},
        {"--1", false, 0},
        {"$ff", false, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        Extended value = 42;
        EXPECT_EQ(ReadDecimal(row.text, value), row.ok);
        EXPECT_EQ(show(value), show(row.ok ? row.value : 42.0L));
        // The sign is checked apart because -0 == 0 holds: "-." has to give a negative zero.
        EXPECT_EQ(std::signbit(value), row.ok && std::signbit(row.value));
    }
    // Set only after the table, whose rows need the point: there "1,5" is refused, here it is 1.5
    // and "1.5" is refused instead.
    SeparatorGuard comma(',');
    Extended value = 0;
    EXPECT_TRUE(ReadDecimal("1,5", value));
    EXPECT_EQ(value, 1.5L);
    EXPECT_FALSE(ReadDecimal("1.5", value));
}

// The digits are a 32-bit two's complement pattern: $7FFFFFFF is the largest value, and $80000000
// is already -2147483648. A ninth significant digit is refused, and so is a text without the
// leading $.
TEST(ReadHex, ThirtyTwoBitPatterns) {
    const std::vector<std::tuple<std::string, bool, Extended>> rows = {
        {"$ff", true, 255},
        {"$FF", true, 255},
        {"$7FFFFFFF", true, 2147483647.0L},
        {"$80000000", true, -2147483648.0L},
        {"$FFFFFFFF", true, -1},
        {"$00000000ff", true, 255}, // leading zeros do not count towards the 32 bits
        {"$100000000", false, 0},
        {"$", false, 0},
        {"$-1", false, 0},
        {"$fg", false, 0},
        {"ff", false, 0},
    };
    for (const auto& [text, ok, expected] : rows) {
        SCOPED_TRACE(text);
        Extended value = 42;
        EXPECT_EQ(ReadHex(text, value), ok);
        EXPECT_EQ(value, ok ? expected : 42.0L);
    }
}

// Integer and fraction digits with any exponent read as the C library reads the same digits
// without a point: correctly rounded, also where the quick path serves and past the range.
TEST(DecimalToExtended, CorrectlyRounded) {
    std::mt19937_64 random(4711);
    for (int i = 0; i < 4000; ++i) {
        std::string digits;
        // Every fiftieth number has 12000 to 12199 digits, while Extended ends near 10^4932, so it
        // overflows when the point stands far to the right.
        const int length = i % 50 == 0 ? 12000 + int(random() % 200) : 1 + int(random() % 30);
        for (int k = 0; k < length; ++k)
            digits += char('0' + random() % 10);
        const std::size_t point = random() % (digits.size() + 1);
        const long long exponent =
            i % 7 == 0 ? (long long)(random() % 10000) - 5000 : (long long)(random() % 60) - 30;
        const bool negative = random() % 2 == 0;
        const std::string reference = (negative ? "-" : "") + digits + "e" +
                                      std::to_string(exponent - (long long)(digits.size() - point));
        const Extended expected = std::strtold(reference.c_str(), nullptr);
        Extended value = 42;
        const bool ok = DecimalToExtended(negative, std::string_view(digits).substr(0, point),
                                          std::string_view(digits).substr(point), exponent, value);
        SCOPED_TRACE(reference.size() < 100 ? reference : reference.substr(0, 40) + "...");
        // Only overflow counts as failure; a value too small even for a denormal is read as zero
        // and succeeds.
        ASSERT_EQ(ok, !std::isinf(expected));
        if (!ok) continue;
        ASSERT_EQ(show(value), show(expected));
        ASSERT_TRUE(value == expected && std::signbit(value) == std::signbit(expected));
    }
}

TEST(DecimalToExtended, RangeEnds) {
    Extended value = 42;
    // The two extremes differ: upward the call fails and leaves 42 in place, downward it succeeds
    // with a zero that keeps its minus sign.
    EXPECT_FALSE(DecimalToExtended(false, "1", "", 1000000000000000000LL, value));
    EXPECT_EQ(value, 42);
    EXPECT_TRUE(DecimalToExtended(true, "1", "", -1000000000000000000LL, value));
    EXPECT_TRUE(value == 0 && std::signbit(value));
    EXPECT_TRUE(DecimalToExtended(false, "", "", 5000, value));
    EXPECT_TRUE(value == 0 && !std::signbit(value));
    // Just above the largest Extended: nearer to it than to the next power of two, or not.
    EXPECT_TRUE(DecimalToExtended(false, "118973149535723176504", "", 4912, value));
    EXPECT_EQ(value, LDBL_MAX);
    // LDBL_MAX is about 118973149535723176502.13e4912 and the step between neighbours there about
    // 6.45 in the same unit, so the halfway point lies near ...505.35. The number ending in 504
    // rounds down to LDBL_MAX, the one ending in 506 rounds up out of range.
    EXPECT_FALSE(DecimalToExtended(false, "118973149535723176506", "", 4912, value));
    EXPECT_TRUE(DecimalToExtended(false, "3", "", -4951, value));
    // The smallest denormal is about 3.65e-4951, and 3e-4951 is more than half of it, so it rounds
    // up to it and not down to zero.
    EXPECT_EQ(value, std::numeric_limits<Extended>::denorm_min());
    // Digits far beyond the range brought back by a negative exponent.
    EXPECT_TRUE(DecimalToExtended(false, "1" + std::string(6000, '0'), "", -6000, value));
    EXPECT_EQ(value, 1);
    // The fraction has 6002 digits, so the exponent 6002 brings its last two, 25, exactly in front
    // of the point.
    EXPECT_TRUE(DecimalToExtended(false, "", std::string(6000, '0') + "25", 6002, value));
    EXPECT_EQ(value, 25);
}

// ---------------------------------------------------------------------------------------------
// Writing

struct FormatCase {
    Extended value;
    // Significant digits, not decimals: the general form drops trailing zeros, the exponent form
    // keeps them.
    int digits;
    std::string general;
    std::string exponent;
};

TEST(NumberTexts, TableForms) {
    // The general form stays plain while the rounded number has at most the given digits before
    // the point and is at least 0.0001. Rounding comes first: 999999.7 at 6 digits becomes
    // 1000000, which has seven places, hence 1e6.
    const std::vector<FormatCase> cases = {
        {1, 6, "1", "1.00000e+0"},
        {0.3048L, 6, "0.3048", "3.04800e-1"},
        {1234.5678L, 6, "1234.57", "1.23457e+3"},
        {999999.7L, 6, "1e6", "1.00000e+6"},
        {1234567, 6, "1.23457e6", "1.23457e+6"},
        {0.0001L, 6, "0.0001", "1.00000e-4"},
        {0.0000123456L, 6, "1.23456e-5", "1.23456e-5"},
        {-2.5L, 6, "-2.5", "-2.50000e+0"},
        {0, 6, "0", "0.00000e+0"},
        {-0.0L, 6, "0", "0.00000e+0"},
        {1234, 2, "1.2e3", "1.2e+3"},
        {100, 2, "1e2", "1.0e+2"},
        {99, 2, "99", "9.9e+1"},
        {0.125L, 2, "0.13", "1.3e-1"}, // a half goes away from zero
        {-0.125L, 2, "-0.13", "-1.3e-1"},
        {0.285L, 2, "0.29", "2.9e-1"}, // 0.28499999... is first 0.285000000000000000
        {2.675L, 3, "2.68", "2.68e+0"},
        {9.9999999L, 6, "10", "1.00000e+1"},
        {0.000999999L, 3, "0.001", "1.00e-3"},
        {1e10L, 10, "1e10", "1.000000000e+10"},
        {9999999999.0L, 10, "9999999999", "9.999999999e+9"},
        {12345678901.0L, 10, "1.23456789e10", "1.234567890e+10"},
        {HUGE_VALL, 6, "INF", "INF"},
        {-HUGE_VALL, 6, "INF", "INF"},
        {NAN, 6, "NAN", "NAN"},
        {-1e-300L, 4, "-1e-300", "-1.000e-300"},
    };
    for (const FormatCase& c : cases) {
        SCOPED_TRACE(show(c.value) + " at " + std::to_string(c.digits));
        EXPECT_EQ(FormatGeneral(c.value, c.digits, 'e'), c.general);
        EXPECT_EQ(FormatExponent(c.value, c.digits), c.exponent);
    }
}

TEST(NumberTexts, EntryAndResultForms) {
    // Near the top, digits are cut where rounding would pass the largest Extended:
    // 1.18973149535723e4932 at 11 digits would become 1.1897314954E4932, which is out of range.
    // 1.18973149526e4932 still rounds up, since 1.1897314953E4932 fits.
    const std::vector<std::tuple<Extended, int, std::string>> cases = {
        {1.0L / 3, 11, "0.33333333333"},
        {2.0L / 3, 11, "0.66666666667"},
        {1e11L, 11, "1E11"},
        {99999999999.0L, 11, "99999999999"},
        {0.00001L, 11, "1E-5"},
        {0.0001L, 11, "0.0001"},
        // Never rounded past the largest Extended, so the text reads back.
        {1.18973149535723e4932L, 11, "1.1897314953E4932"},
        {LDBL_MAX, 9, "1.18973149E4932"},
        {3.4e-4932L, 11, "3.4E-4932"},
        {-1.18973149535723e4932L, 11, "-1.1897314953E4932"},
        {1.18973149526e4932L, 11, "1.1897314953E4932"},
        {LDBL_MAX, 15, "1.18973149535723E4932"},
        {1e15L, 15, "1E15"},
        {999999999999999.0L, 15, "999999999999999"},
        {123.5L, 15, "123.5"},
        {1.5e-7L, 15, "1.5E-7"},
        {1e20L, 15, "1E20"},
        {18446744073709551615.0L, 15, "1.84467440737096E19"},
        {1000000000000000005.0L, 15, "1E18"},
        {std::ldexp(1.0L, -16445), 15, "3.64519953188247E-4951"},
    };
    for (const auto& [value, digits, text] : cases) {
        EXPECT_EQ(FormatGeneral(value, digits, 'E'), text) << show(value) << " at " << digits;
    }

    SeparatorGuard comma(',');
    EXPECT_EQ(FormatGeneral(1.5L, 6, 'e'), "1,5");
    EXPECT_EQ(FormatGeneral(1.5e-7L, 15, 'E'), "1,5E-7");
    EXPECT_EQ(FormatExponent(1.5L, 6), "1,50000e+0");
    EXPECT_EQ(FormatExponent(0, 3), "0,00e+0");
}

// The 18-digit decimal behind every number text must be the nearest one, ties to even, as the C
// library writes it, over the whole range and especially where the quick integer paths serve.
TEST(NumberTexts, NearestEighteenDigitsAgreeWithPrintf) {
    std::mt19937_64 random(20240611);
    std::vector<Extended> values;
    for (int i = 0; i < 4000; ++i) {
        // Random significands at exponents across the whole range.
        const std::uint64_t bits = random() | (1ull << 63);
        // With the top bit set the values run from 2^-16380 to below 2^16380. They stay within the
        // normal numbers, so ldexp() loses no bits.
        const int exponent = int(random() % 32760) - 16380 - 63;
        values.push_back(std::ldexp(static_cast<Extended>(bits), exponent));
    }
    for (int i = 0; i < 4000; ++i) {
        // The range of ordinary entries.
        const std::uint64_t bits = random() | (1ull << 63);
        const int exponent = int(random() % 70) - 70;
        values.push_back(std::ldexp(static_cast<Extended>(bits), exponent));
    }
    // Every second value has 5 as its 19th digit: ...005 goes down to the even ...00, ...015 goes
    // up to ...02.
    for (std::uint64_t u = 1000000000000000000ull; u < 1000000000000000000ull + 200; u += 5)
        values.push_back(static_cast<Extended>(u)); // ties at the 19th digit
    // The bound leaves room below 2^64 = 18446744073709551616: the loop ends with u at ...1600,
    // and one step more would wrap around to a small number.
    for (std::uint64_t u = 18446744073709551000ull; u <= 18446744073709551550ull; u += 50)
        values.push_back(static_cast<Extended>(u));
    // The sum is exact, as even 2^59 + 0.5 needs only 61 bits. From k = 57 on the whole part has
    // 18 digits, which makes the half a tie.
    for (int k = 1; k < 60; ++k)
        values.push_back(std::ldexp(1.0L, k) + 0.5L);
    for (std::uint64_t n = 1234567890123456ull; n < 1234567890123456ull + 40; ++n) {
        // 19 significant digits ending in 5: ties at the 18th digit.
        values.push_back(static_cast<Extended>(n) + 0.125L * Extended(1 + 2 * (n % 4)));
        // Here 15 whole digits and four decimals make the 19: the first value is
        // 123456789012345.0625, which ties between ...062 and ...063 and goes to the even ...062.
        values.push_back(static_cast<Extended>(n / 10) + 0.0625L * Extended(1 + 2 * (n % 8)));
    }
    // nearest18() in NumberTextReferenceTest.cpp uses integer arithmetic for fractions from 0.01
    // to below 1e17; these values stand at the ends of that range and just under the lower one.
    values.push_back(0.01L);
    values.push_back(std::nextafter(0.01L, 0.0L));
    values.push_back(std::nextafter(1e17L, 0.0L));

    for (const Extended x : values) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.17Le", x);
        std::string digits;
        const char* p = buffer;
        for (; *p && *p != 'e'; ++p)
            if (*p >= '0' && *p <= '9') digits += *p;
        // printf writes one digit before the point, while RoundDecimal() means 0.ddd *
        // 10^Exponent, so its exponent is one higher: 1 is printed with e+00 and has Exponent 1.
        // The scan above skips the point, whichever character the locale uses.
        const int exponent = std::atoi(p + 1) + 1;
        // RoundDecimal() returns its digits without trailing zeros, whereas printf fills up to 18.
        while (!digits.empty() && digits.back() == '0')
            digits.pop_back();
        const RoundedDecimal r = RoundDecimal(x, 18);
        ASSERT_EQ(r.Digits, digits) << buffer;
        ASSERT_EQ(r.Exponent, exponent) << buffer;
        ASSERT_FALSE(r.Negative);
        ASSERT_TRUE(RoundDecimal(-x, 18).Negative);
    }
}

TEST(FormatValueTest, BothFormsWithSixDigits) {
    SetDecimalSeparator('.');
    struct Row {
        long double value;
        const char* general;
        const char* exponent;
    };
    const std::vector<Row> rows = {
        {1, "1", "1.00000e+0"},
        {0.3048L, "0.3048", "3.04800e-1"},
        {1234.5678L, "1234.57", "1.23457e+3"},
        {999999.7L, "1e6", "1.00000e+6"},
        {1234567, "1.23457e6", "1.23457e+6"},
        {0.0001L, "0.0001", "1.00000e-4"},
        {0.0000123456L, "1.23456e-5", "1.23456e-5"},
        {-2.5L, "-2.5", "-2.50000e+0"},
        {0, "0", "0.00000e+0"},
        {std::numeric_limits<long double>::infinity(), "INF", "INF"},
        {-std::numeric_limits<long double>::infinity(), "INF", "INF"},
        {std::numeric_limits<long double>::quiet_NaN(), "NAN", "NAN"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.general);
        // The last argument picks the form: false for the general one, true for the one with a
        // signed exponent and all six digits.
        EXPECT_EQ(FormatValue(row.value, 6, false), row.general);
        EXPECT_EQ(FormatValue(row.value, 6, true), row.exponent);
    }
}

TEST(FormatValueTest, UsesTheDecimalSeparator) {
    SetDecimalSeparator(',');
    EXPECT_EQ(FormatValue(0.3048L, 6, false), "0,3048");
    EXPECT_EQ(FormatValue(0.3048L, 6, true), "3,04800e-1");
    // The separator outlives the test, so it is put back by hand. EXPECT_EQ goes on after a
    // mismatch and still reaches this line; a failed ASSERT_EQ would return early and leave the
    // comma set for later tests.
    SetDecimalSeparator('.');
}

} // namespace
} // namespace quantix
