#include "entry/NumberText.h"

#include "platform/Locale.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace quantix {

namespace {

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

// Powers of ten up to 10^27 are exact in the 64-bit significand (5^27 < 2^64).
constexpr int kMaxExactPow10 = 27;
constexpr std::array<Extended, kMaxExactPow10 + 1> kPow10x = [] {
    std::array<Extended, kMaxExactPow10 + 1> p{};
    Extended v = 1;
    for (auto& x : p) {
        x = v;
        v *= 10;
    }
    return p;
}();

// ---------------------------------------------------------------------------------------------
// Decimal to binary.

// Beyond this many significant digits only a sticky digit is kept: the halfway points between
// neighbouring Extended values have fewer than 11,500 significant digits, so a longer text
// rounds the same once cut and marked as inexact.
constexpr std::size_t kMaxSignificant = 12000;

// Correctly rounded value of 0.<digits> scaled: digits × 10^exp10. `digits` has no leading or
// trailing zeros (empty means zero). Returns false when the value is beyond the range.
bool decimalValue(bool negative, std::string_view digits, long long exp10, Extended& out) {
    if (digits.empty()) {
        out = negative ? -0.0L : 0.0L;
        return true;
    }
    const long long count = static_cast<long long>(digits.size());
    if (count <= 19 && exp10 >= -kMaxExactPow10 && exp10 <= kMaxExactPow10) {
        // Exact integer and exact power of ten: one rounding, as correct as the full reader.
        std::uint64_t m = 0;
        for (char c : digits)
            m = m * 10 + std::uint64_t(c - '0');
        Extended v = static_cast<Extended>(m);
        v = exp10 >= 0 ? v * kPow10x[std::size_t(exp10)] : v / kPow10x[std::size_t(-exp10)];
        out = negative ? -v : v;
        return true;
    }
    const long long top = count + exp10; // value lies in [10^(top-1), 10^top)
    if (top > LDBL_MAX_10_EXP + 1) return false;
    if (top < -4951) { // below half the smallest denormal
        out = negative ? -0.0L : 0.0L;
        return true;
    }
    // No decimal point in the text, so the reading does not depend on the process locale.
    std::string text;
    if (digits.size() > kMaxSignificant) {
        text.assign(digits.substr(0, kMaxSignificant));
        text += '1';
        exp10 += count - static_cast<long long>(kMaxSignificant) - 1;
    } else {
        text.assign(digits);
    }
    text += 'e';
    text += std::to_string(exp10);
    const Extended v = std::strtold(text.c_str(), nullptr);
    if (std::isinf(v)) return false;
    out = negative ? -v : v;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Binary to decimal.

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

} // namespace

// ---------------------------------------------------------------------------------------------

bool DecimalToExtended(bool negative, std::string_view intPart, std::string_view fracPart,
                       long long exponent, Extended& out) {
    // Any text's digits are far fewer, so a larger exponent is out of range or zero alike.
    constexpr long long kExponentLimit = 100000000000000000LL;
    exponent = std::clamp(exponent, -kExponentLimit, kExponentLimit);

    // Significant digits of integer and fraction part together, without the zeros at either end.
    long long exp10 = exponent - static_cast<long long>(fracPart.size());
    std::string_view digits;
    std::string joined;
    const auto firstNonZero = [](std::string_view s) { return s.find_first_not_of('0'); };
    const auto lastNonZero = [](std::string_view s) { return s.find_last_not_of('0'); };
    const std::size_t intFirst = firstNonZero(intPart);
    if (intFirst == std::string_view::npos) {
        // Only the fraction carries digits.
        const std::size_t first = firstNonZero(fracPart);
        if (first != std::string_view::npos) {
            const std::size_t last = lastNonZero(fracPart);
            digits = fracPart.substr(first, last - first + 1);
            exp10 += static_cast<long long>(fracPart.size() - 1 - last);
        }
    } else if (lastNonZero(fracPart) == std::string_view::npos) {
        // Only the integer part carries digits.
        const std::size_t last = lastNonZero(intPart);
        digits = intPart.substr(intFirst, last - intFirst + 1);
        exp10 += static_cast<long long>(fracPart.size() + intPart.size() - 1 - last);
    } else {
        const std::size_t last = lastNonZero(fracPart);
        joined.reserve(intPart.size() - intFirst + last + 1);
        joined.append(intPart.substr(intFirst));
        joined.append(fracPart.substr(0, last + 1));
        digits = joined;
        exp10 += static_cast<long long>(fracPart.size() - 1 - last);
    }
    return decimalValue(negative, digits, exp10, out);
}

bool ReadDecimal(std::string_view t, Extended& out) {
    const char separator = DecimalSeparator();
    const std::size_t n = t.size();
    std::size_t i = 0;
    bool negative = false;
    if (i < n && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
    const std::size_t intBegin = i;
    while (i < n && isDigit(t[i]))
        ++i;
    const std::size_t intEnd = i;
    std::size_t fracBegin = i, fracEnd = i;
    bool hasSeparator = false;
    if (i < n && t[i] == separator) {
        hasSeparator = true;
        fracBegin = ++i;
        while (i < n && isDigit(t[i]))
            ++i;
        fracEnd = i;
    }
    if (intEnd == intBegin && !hasSeparator) return false;
    long long exponent = 0;
    if (i < n && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (t[i] == '+' || t[i] == '-')) negativeExponent = t[i++] == '-';
        // A digit that would have to be read past 500 is left over and makes the text invalid.
        while (i < n && isDigit(t[i]) && exponent < 500)
            exponent = exponent * 10 + (t[i++] - '0');
        if (negativeExponent) exponent = -exponent;
    }
    if (i != n) return false;

    return DecimalToExtended(negative, t.substr(intBegin, intEnd - intBegin),
                             t.substr(fracBegin, fracEnd - fracBegin), exponent, out);
}

bool ReadHex(std::string_view t, Extended& out) {
    if (t.size() < 2 || t[0] != '$') return false;
    std::uint64_t v = 0;
    for (char c : t.substr(1)) {
        int d;
        if (isDigit(c))
            d = c - '0';
        else if (c >= 'a' && c <= 'f')
            d = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            d = c - 'A' + 10;
        else
            return false;
        v = v * 16 + std::uint64_t(d);
        if (v > 0xFFFFFFFFu) return false;
    }
    out = static_cast<std::int32_t>(static_cast<std::uint32_t>(v));
    return true;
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

std::string FormatValue(Extended value, int precision, bool exponentForm) {
    return exponentForm ? FormatExponent(value, precision) : FormatGeneral(value, precision, 'e');
}

} // namespace quantix
