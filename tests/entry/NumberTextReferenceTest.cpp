// The number texts and the evaluator's 15-digit rounding against the routines they replaced
// (kept below as they were: the nearest 18-digit decimal from printf's "%.17Le" where the
// integer arithmetic did not reach, the rounding of intermediate results through its digits),
// on a million values of every size, every binary exponent included.
#include "entry/NumberText.h"

#include "platform/Locale.h"
#include "tests/support/NumberTexts.h"

#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace quantix {
namespace {

namespace reference {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

constexpr std::array<std::uint64_t, 20> kPow10u = [] {
    std::array<std::uint64_t, 20> p{};
    std::uint64_t v = 1;
    for (auto& x : p) {
        x = v;
        v *= 10;
    }
    return p;
}();

// The nearest 18-digit decimal of a finite non-zero |x|: |x| ≈ 0.q × 10^exponent with
// 10^17 <= q < 10^18, ties to even as printf rounds them.
struct Decimal18 {
    std::uint64_t q;
    int exponent;
};

constexpr std::uint64_t k10e17 = 100000000000000000ull;
constexpr std::uint64_t k10e18 = 1000000000000000000ull;

int decimalLength(std::uint64_t u) {
    int n = 1;
    while (n < 20 && u >= kPow10u[std::size_t(n)])
        ++n;
    return n;
}

// Rounds u (with `length` digits, more than 18) to 18 digits, ties to even.
Decimal18 roundInteger(std::uint64_t u, int length) {
    const std::uint64_t p = kPow10u[std::size_t(length - 18)];
    std::uint64_t q = u / p;
    const std::uint64_t r = u % p;
    if (r > p / 2 || (r == p / 2 && (q & 1))) ++q;
    if (q == k10e18) return {k10e17, length + 1};
    return {q, length};
}

Decimal18 nearest18Slow(Extended a) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17Le", a);
    // d<point>ddddddddddddddddde<sign>ddd; the point depends on the process locale, so only
    // digits and the exponent are read.
    std::uint64_t q = 0;
    const char* p = buffer;
    for (; *p && *p != 'e'; ++p)
        if (isDigit(*p)) q = q * 10 + std::uint64_t(*p - '0');
    int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    return {q, exponent + 1};
}

Decimal18 nearest18(Extended a) {
    // a = m × 2^-s, read from the bits: converting to an integer type would reload the FPU
    // control word, which costs more than the rest of the conversion.
    std::uint64_t m;
    std::uint16_t signAndExponent;
    std::memcpy(&m, &a, sizeof m);
    std::memcpy(&signAndExponent, reinterpret_cast<const unsigned char*>(&a) + 8,
                sizeof signAndExponent);
    const int biased = signAndExponent & 0x7FFF;
    const int s = 16383 + 63 - biased;
    if (biased != 0 && s >= 0 && s < 64 && (m & ((std::uint64_t(1) << s) - 1)) == 0) {
        // A whole number below 2^64.
        const std::uint64_t u = m >> s;
        const int length = decimalLength(u);
        if (length <= 18) return {u * kPow10u[std::size_t(18 - length)], length};
        return roundInteger(u, length);
    }
    if (biased != 0 && a >= 0.01L && a < 1e17L) {
        // a × 10^j fits in 128 bits for j <= 19; s is 7..70 here.
        const int e2 = biased - 16383;             // 2^e2 <= a < 2^(e2+1)
        const int floorLog10 = (e2 * 78913) >> 18; // floor(e2·log10 2): log10 a or one less
        int j = 17 - floorLog10;
        for (int attempt = 0; attempt < 3 && j >= 1 && j <= 19; ++attempt) {
            const unsigned __int128 product =
                static_cast<unsigned __int128>(m) * kPow10u[std::size_t(j)];
            std::uint64_t q = static_cast<std::uint64_t>(product >> s);
            if (q < k10e17) {
                ++j;
                continue;
            }
            if (q >= k10e18) {
                --j;
                continue;
            }
            const unsigned __int128 half = static_cast<unsigned __int128>(1) << (s - 1);
            const unsigned __int128 rest = product & ((half << 1) - 1);
            if (rest > half || (rest == half && (q & 1))) ++q;
            if (q == k10e18) return {k10e17, 18 - j + 1};
            return {q, 18 - j};
        }
    }
    return nearest18Slow(a);
}

// The 18 leading digits of the largest Extended, 0.118973149535723176... x 10^4933.
constexpr std::uint64_t kLargestDigits = 118973149535723176ULL;

RoundedDecimal RoundDecimal(Extended x, int digits) {
    RoundedDecimal r;
    if (x == 0 || !std::isfinite(x)) return r;
    if (digits < 1) digits = 1;
    if (digits > 18) digits = 18;
    r.Negative = x < 0;
    const Decimal18 d = nearest18(std::fabs(x));
    std::uint64_t kept = d.q / kPow10u[std::size_t(18 - digits)];
    int exponent = d.exponent;
    // Rounding up must not pass the largest Extended, or the text could not be read back
    // (the entry field would show a limit it then rejects).
    const bool atTop =
        exponent == 4933 && kept == kLargestDigits / kPow10u[std::size_t(18 - digits)];
    if (digits < 18 && !atTop && (d.q / kPow10u[std::size_t(17 - digits)]) % 10 >= 5) {
        ++kept;
        if (kept == kPow10u[std::size_t(digits)]) {
            kept = kPow10u[std::size_t(digits - 1)];
            ++exponent;
        }
    }
    while (kept % 10 == 0)
        kept /= 10;
    r.Digits = std::to_string(kept);
    r.Exponent = exponent;
    return r;
}

std::string FormatGeneral(Extended x, int digits, char expLetter) {
    if (std::isinf(x)) return "INF";
    if (std::isnan(x)) return "NAN";
    const RoundedDecimal r = RoundDecimal(x, digits);
    if (r.Digits.empty()) return "0";
    const char separator = DecimalSeparator();
    const int k = static_cast<int>(r.Digits.size());
    const int e = r.Exponent;
    std::string out;
    if (r.Negative) out += '-';
    if (e >= -3 && e <= digits) {
        if (e > 0) {
            out.append(r.Digits, 0, std::size_t(std::min(e, k)));
            if (k < e) out.append(std::size_t(e - k), '0');
            if (k > e) {
                out += separator;
                out.append(r.Digits, std::size_t(e));
            }
        } else {
            out += '0';
            out += separator;
            out.append(std::size_t(-e), '0');
            out += r.Digits;
        }
        return out;
    }
    out += r.Digits[0];
    if (k > 1) {
        out += separator;
        out.append(r.Digits, 1);
    }
    out += expLetter;
    if (e - 1 < 0) out += '-';
    out += std::to_string(std::abs(e - 1));
    return out;
}

std::string FormatExponent(Extended x, int digits) {
    if (std::isinf(x)) return "INF";
    if (std::isnan(x)) return "NAN";
    if (digits < 1) digits = 1;
    const RoundedDecimal r = RoundDecimal(x, digits);
    std::string mantissa = r.Digits.empty() ? std::string("0") : r.Digits;
    mantissa.resize(std::size_t(digits), '0');
    const int e = r.Digits.empty() ? 0 : r.Exponent - 1;
    std::string out;
    if (r.Negative) out += '-';
    out += mantissa[0];
    if (digits > 1) {
        out += DecimalSeparator();
        out.append(mantissa, 1);
    }
    out += 'e';
    out += e < 0 ? '-' : '+';
    out += std::to_string(std::abs(e));
    return out;
}


// The evaluator's rounding of an intermediate result as it was: the 15 digits read back.
bool resultValue(Extended x, Extended& v) {
    if (!std::isfinite(x)) return false;
    const RoundedDecimal r = RoundDecimal(x, 15);
    return DecimalToExtended(r.Negative, {}, r.Digits, r.Exponent, v);
}

} // namespace reference

Extended fromParts(bool negative, int biased, std::uint64_t mantissa) {
    unsigned char raw[sizeof(Extended)] = {};
    std::memcpy(raw, &mantissa, 8);
    const std::uint16_t top = static_cast<std::uint16_t>((negative ? 0x8000 : 0) | biased);
    std::memcpy(raw + 8, &top, 2);
    Extended x;
    std::memcpy(&x, raw, sizeof x);
    return x;
}

bool sameBits(Extended a, Extended b) {
    return std::memcmp(&a, &b, 10) == 0;
}

// A million values: every binary exponent with its smallest, largest and a random significand,
// random bit patterns over the whole range, and many more of the sizes conversions meet.
std::vector<Extended> sampleValues() {
    std::vector<Extended> values;
    values.reserve(1000000);
    std::mt19937_64 random(20261224);
    const std::uint64_t top = std::uint64_t(1) << 63;
    for (int biased = 0; biased < 0x7FFF; ++biased) {
        const std::uint64_t base = biased == 0 ? 0 : top; // denormals have no integer bit
        values.push_back(fromParts(false, biased, base | 1));
        values.push_back(fromParts(true, biased, base | ~top));
        values.push_back(fromParts(biased % 2, biased, base | (random() & ~top)));
    }
    while (values.size() < 120000) // pseudo-denormals among them
        values.push_back(fromParts(random() & 1, int(random() % 0x7FFF), top | random()));
    std::uniform_real_distribution<long double> exponent(-40, 40);
    std::uniform_int_distribution<int> small(-100000, 100000);
    while (values.size() < 1000000) {
        switch (values.size() % 4) {
        case 0: // a magnitude anywhere from 1e-40 to 1e40
            values.push_back(std::pow(10.0L, exponent(random)) * ((random() & 1) ? -1 : 1));
            break;
        case 1: // decimals as people type them, and their products
            values.push_back(small(random) / 1000.0L);
            break;
        case 2:
            values.push_back(small(random) / 1000.0L * (small(random) / 7.0L));
            break;
        default: // halves and other ties of the decimal rounding
            values.push_back((small(random) + 0.5L) * std::pow(10.0L, int(random() % 30) - 15));
            break;
        }
    }
    for (Extended x : {0.0L, -0.0L, LDBL_MAX, -LDBL_MAX, LDBL_MIN, LDBL_TRUE_MIN, kMaxExtended,
                       HUGE_VALL, -HUGE_VALL, std::nanl("")})
        values.push_back(x);
    return values;
}

const std::vector<Extended>& samples() {
    static const std::vector<Extended> values = sampleValues();
    return values;
}

TEST(NumberTextReference, IntermediateResultsRoundAsThroughTheirText) {
    int mismatches = 0;
    for (Extended x : samples()) {
        Extended expected = 0, actual = 0;
        const bool expectedOk = reference::resultValue(x, expected);
        const bool actualOk = RoundToDigits(x, 15, actual);
        if (expectedOk != actualOk || (expectedOk && !sameBits(expected, actual))) {
            if (++mismatches <= 10)
                ADD_FAILURE() << test::show(x) << ": " << test::show(expected) << " expected, "
                              << test::show(actual) << " found";
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(NumberTextReference, TextsAreTheTextsOfBefore) {
    // Every digit count the program writes with: the table's precisions, the entry field's 11,
    // the evaluator's 15, and 18 (all digits of the nearest 18-digit decimal).
    const std::array<int, 12> digitCounts = {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15, 18};
    int mismatches = 0;
    const auto check = [&](const std::string& expected, const std::string& actual, Extended x) {
        if (expected != actual && ++mismatches <= 10)
            ADD_FAILURE() << test::show(x) << ": " << expected << " expected, " << actual
                          << " found";
    };
    std::size_t i = 0;
    for (Extended x : samples()) {
        // The general and the exponent form in turn, each with every digit count in turn.
        const int digits = digitCounts[(i / 2) % digitCounts.size()];
        if (i++ % 2 == 0) {
            check(reference::FormatGeneral(x, digits, 'e'), FormatGeneral(x, digits, 'e'), x);
        } else {
            char buffer[kNumberTextCapacity];
            check(reference::FormatExponent(x, digits),
                  std::string(buffer, FormatValueTo(buffer, x, digits, true)), x);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(NumberTextReference, TextsFollowTheSeparator) {
    const test::SeparatorGuard comma(',');
    for (Extended x : {0.5L, -1234.5678L, 1e-7L, 1e300L, 3e-4000L})
        for (int digits : {2, 6, 11, 15}) {
            EXPECT_EQ(FormatGeneral(x, digits, 'E'), reference::FormatGeneral(x, digits, 'E'));
            EXPECT_EQ(FormatExponent(x, digits), reference::FormatExponent(x, digits));
        }
}

} // namespace
} // namespace quantix
