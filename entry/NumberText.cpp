#include "entry/NumberText.h"

#include "platform/Locale.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace quantix {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// base^0 .. base^(N-1).
template <std::size_t N> constexpr std::array<std::uint64_t, N> powers(std::uint64_t base) {
    std::array<std::uint64_t, N> p{};
    std::uint64_t v = 1;
    for (auto& x : p) {
        x = v;
        v *= base;
    }
    return p;
}

constexpr std::array<std::uint64_t, 20> kPow10u = powers<20>(10);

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

// ---------------------------------------------------------------------------------------------
// Exact arithmetic on large integers, for the values whose decimal form needs more than 128 bits
// (magnitudes below about 1e-10 or above about 1e44). Little-endian 64-bit limbs, no leading
// zero limbs.
class BigNum {
public:
    explicit BigNum(std::uint64_t v = 0) {
        if (v) m_d.push_back(v);
    }
    void mulSmall(std::uint64_t f) {
        unsigned __int128 carry = 0;
        for (std::uint64_t& x : m_d) {
            const unsigned __int128 p = static_cast<unsigned __int128>(x) * f + carry;
            x = static_cast<std::uint64_t>(p);
            carry = p >> 64;
        }
        if (carry) m_d.push_back(static_cast<std::uint64_t>(carry));
    }
    void mulPow10(int n) {
        for (; n >= 19; n -= 19)
            mulSmall(kPow10u[19]);
        if (n > 0) mulSmall(kPow10u[std::size_t(n)]);
    }
    void shiftLeft(int bits) {
        if (m_d.empty() || bits == 0) return;
        const std::size_t words = std::size_t(bits / 64);
        const int b = bits % 64;
        if (b) {
            std::uint64_t carry = 0;
            for (std::uint64_t& x : m_d) {
                const std::uint64_t next = x >> (64 - b);
                x = (x << b) | carry;
                carry = next;
            }
            if (carry) m_d.push_back(carry);
        }
        m_d.insert(m_d.begin(), words, 0);
    }
    void shiftRight1() {
        for (std::size_t i = 0; i < m_d.size(); ++i) {
            m_d[i] >>= 1;
            if (i + 1 < m_d.size()) m_d[i] |= m_d[i + 1] << 63;
        }
        trim();
    }
    int bitLength() const {
        if (m_d.empty()) return 0;
        return int(m_d.size() - 1) * 64 + (64 - __builtin_clzll(m_d.back()));
    }
    bool isZero() const { return m_d.empty(); }
    // The bits from `pos` upwards (at most 64 of them) and whether any bit below `pos` is set.
    std::uint64_t bitsFrom(int pos, bool& lowerSet) const {
        const std::size_t w = std::size_t(pos / 64);
        const int b = pos % 64;
        lowerSet = false;
        for (std::size_t i = 0; i < w && i < m_d.size() && !lowerSet; ++i)
            lowerSet = m_d[i] != 0;
        if (w < m_d.size() && b && (m_d[w] & ((std::uint64_t(1) << b) - 1))) lowerSet = true;
        std::uint64_t v = w < m_d.size() ? m_d[w] >> b : 0;
        if (b && w + 1 < m_d.size()) v |= m_d[w + 1] << (64 - b);
        return v;
    }
    bool bit(int pos) const {
        const std::size_t w = std::size_t(pos / 64);
        return w < m_d.size() && ((m_d[w] >> (pos % 64)) & 1);
    }
    friend int compare(const BigNum& a, const BigNum& b) {
        if (a.m_d.size() != b.m_d.size()) return a.m_d.size() < b.m_d.size() ? -1 : 1;
        for (std::size_t i = a.m_d.size(); i-- > 0;)
            if (a.m_d[i] != b.m_d[i]) return a.m_d[i] < b.m_d[i] ? -1 : 1;
        return 0;
    }
    // *this -= b, where b <= *this.
    void subtract(const BigNum& b) {
        std::uint64_t borrow = 0;
        for (std::size_t i = 0; i < m_d.size(); ++i) {
            const std::uint64_t bi = i < b.m_d.size() ? b.m_d[i] : 0;
            const std::uint64_t d1 = m_d[i] - bi;
            const std::uint64_t b1 = m_d[i] < bi;
            m_d[i] = d1 - borrow;
            borrow = b1 | (d1 < borrow);
        }
        trim();
    }

private:
    void trim() {
        while (!m_d.empty() && m_d.back() == 0)
            m_d.pop_back();
    }
    std::vector<std::uint64_t> m_d;
};

// n / d for a quotient below 2^64; n becomes the remainder.
std::uint64_t divideSmallQuotient(BigNum& n, const BigNum& d) {
    const int shift = n.bitLength() - d.bitLength();
    if (shift < 0) return 0;
    BigNum shifted = d;
    shifted.shiftLeft(shift);
    std::uint64_t q = 0;
    for (int i = shift; i >= 0; --i) {
        if (compare(n, shifted) >= 0) {
            n.subtract(shifted);
            q |= std::uint64_t(1) << i;
        }
        if (i > 0) shifted.shiftRight1();
    }
    return q;
}

// Whether q (with remainder r of divisor d) rounds up, half to even.
bool roundsUp(std::uint64_t q, BigNum& r, const BigNum& d) {
    r.shiftLeft(1);
    const int c = compare(r, d);
    return c > 0 || (c == 0 && (q & 1));
}

// Reads the significand and the power of two of a finite non-zero |a|: a = m × 2^e.
void splitExtended(Extended a, std::uint64_t& m, int& e, int& biased) {
    std::uint16_t signAndExponent;
    std::memcpy(&m, &a, sizeof m);
    std::memcpy(&signAndExponent, reinterpret_cast<const unsigned char*>(&a) + 8,
                sizeof signAndExponent);
    biased = signAndExponent & 0x7FFF;
    e = (biased == 0 ? 1 : biased) - 16383 - 63;
}

// 5^0 .. 5^27, all below 2^63.
constexpr std::array<std::uint64_t, 28> kPow5 = powers<28>(5);

// a × 10^j = m × 2^e × 10^j as its whole part q and whether it rounds up (half to even), or
// false when it does not fit the 128-bit arithmetic.
bool scaled128(std::uint64_t m, int e, int j, std::uint64_t& q, bool& up) {
    if (j >= 0) {
        if (j > 27) return false;
        // m × 5^j × 2^(e+j)
        const unsigned __int128 product = static_cast<unsigned __int128>(m) * kPow5[std::size_t(j)];
        const int t = -(e + j);
        if (t <= 0 || t > 127) return false;
        const unsigned __int128 whole = product >> t;
        if (whole >> 64) return false;
        q = static_cast<std::uint64_t>(whole);
        const unsigned __int128 half = static_cast<unsigned __int128>(1) << (t - 1);
        const unsigned __int128 rest = product & ((half << 1) - 1);
        up = rest > half || (rest == half && (q & 1));
        return true;
    }
    if (j < -27) return false;
    // m × 2^(e+j) / 5^-j
    const std::uint64_t five = kPow5[std::size_t(-j)];
    const int t = e + j;
    unsigned __int128 n = m, d = five;
    if (t >= 0) {
        if (t > 63) return false;
        n <<= t;
    } else {
        if (-t > 64) return false;
        d <<= -t;
    }
    const unsigned __int128 whole = n / d;
    if (whole >> 64) return false;
    q = static_cast<std::uint64_t>(whole);
    const unsigned __int128 rest = n % d;
    // rest < d < 2^128; compare 2·rest with d without overflow.
    up = rest > d - rest || (rest == d - rest && (q & 1));
    return true;
}

Decimal18 nearest18(Extended a) {
    // a = m × 2^e, read from the bits: converting to an integer type would reload the FPU
    // control word, which costs more than the rest of the conversion.
    std::uint64_t m;
    int e, biased;
    splitExtended(a, m, e, biased);
    if (biased == 0 && (m >> 63)) {
        // A pseudo-denormal (only a package file's bytes can hold one): the value the FPU
        // makes of it.
        volatile Extended one = 1;
        a = a * one;
        splitExtended(a, m, e, biased);
    }
    const int s = -e;
    if (biased != 0 && s >= 0 && s < 64 && (m & ((std::uint64_t(1) << s) - 1)) == 0) {
        // A whole number below 2^64.
        const std::uint64_t u = m >> s;
        const int length = decimalLength(u);
        if (length <= 18) return {u * kPow10u[std::size_t(18 - length)], length};
        return roundInteger(u, length);
    }
    // 2^e2 <= a < 2^(e2+1); floor(e2·log10 2) is log10 a or one less.
    const int e2 = e + 63 - __builtin_clzll(m);
    // (Off by one at most at the far ends of the range; the loops below correct that.)
    const int floorLog10 = (e2 * 78913) >> 18;
    int j = 17 - floorLog10;
    for (int attempt = 0; attempt < 3; ++attempt) {
        std::uint64_t q;
        bool up = false;
        if (!scaled128(m, e, j, q, up)) break;
        if (q < k10e17) {
            ++j;
            continue;
        }
        if (q >= k10e18) {
            --j;
            continue;
        }
        if (up && ++q == k10e18) return {k10e17, 18 - j + 1};
        return {q, 18 - j};
    }
    // Exactly, with large integers: q = a × 10^j = m × 2^e × 10^j.
    for (int attempt = 0; attempt < 3; ++attempt) {
        BigNum n(m), d(1);
        if (e > 0) n.shiftLeft(e);
        if (j > 0) n.mulPow10(j);
        if (j < 0) d.mulPow10(-j);
        if (e < 0) d.shiftLeft(-e);
        std::uint64_t q = divideSmallQuotient(n, d);
        if (q < k10e17) {
            ++j;
            continue;
        }
        if (q >= k10e18) {
            --j;
            continue;
        }
        if (roundsUp(q, n, d) && ++q == k10e18) return {k10e17, 18 - j + 1};
        return {q, 18 - j};
    }
    return {k10e17, 18 - j}; // not reached: the estimate is off by one at most
}

// The nearest Extended to K × 10^p, for K below 2^64; false when it is beyond the range.
bool scaledToExtended(std::uint64_t k, int p, Extended& out) {
    if (k == 0) {
        out = 0;
        return true;
    }
    if (p >= -kMaxExactPow10 && p <= kMaxExactPow10) {
        // Exact operands: one rounding.
        const Extended v = static_cast<Extended>(k);
        out = p >= 0 ? v * kPow10x[std::size_t(p)] : v / kPow10x[std::size_t(-p)];
        return !std::isinf(out);
    }
    if (p > 0) {
        if (p > 4933) return false;
        BigNum n(k);
        n.mulPow10(p);
        const int length = n.bitLength();
        if (length > 16384) return false;
        bool lower = false;
        std::uint64_t top = n.bitsFrom(length - 64, lower);
        // Half to even on the bits cut off.
        const bool roundBit = length > 64 && n.bit(length - 65);
        bool sticky = false;
        if (length > 65) n.bitsFrom(length - 65, sticky);
        int exponent = length - 64;
        if (roundBit && (sticky || (top & 1))) {
            if (++top == 0) {
                top = std::uint64_t(1) << 63;
                ++exponent;
            }
        }
        out = std::ldexp(static_cast<Extended>(top), exponent);
        return !std::isinf(out);
    }
    if (p < -4951 - 20) {
        out = 0;
        return true;
    }
    // K / 10^-p with 64 significant bits, or fewer where the value is denormal.
    BigNum d(1);
    d.mulPow10(-p);
    int shift = 63 + d.bitLength() - (64 - __builtin_clzll(k));
    for (int attempt = 0; attempt < 2; ++attempt) {
        const int used = std::min(shift, 16445);
        BigNum n(k);
        n.shiftLeft(used);
        std::uint64_t q = divideSmallQuotient(n, d);
        if (used == shift && attempt == 0 && !(q >> 63)) {
            ++shift;
            continue;
        }
        // Every whole number up to 2^64 is exact as an Extended.
        const Extended v = static_cast<Extended>(q) + (roundsUp(q, n, d) ? 1 : 0);
        out = std::ldexp(v, -used);
        return true;
    }
    return true;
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

namespace {

// |x| rounded to `digits` significant digits: 0.<kept> × 10^exponent, `count` digits without
// trailing zeros; count 0 for zero.
struct Kept {
    bool negative = false;
    std::uint64_t kept = 0;
    int count = 0;
    int exponent = 0;
};

Kept roundKept(Extended x, int digits) {
    Kept r;
    if (x == 0 || !std::isfinite(x)) return r;
    if (digits < 1) digits = 1;
    if (digits > 18) digits = 18;
    r.negative = x < 0;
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
    r.kept = kept;
    r.count = decimalLength(kept);
    r.exponent = exponent;
    return r;
}

// Writes the `count` decimal digits of v at p.
void writeDigits(char* p, std::uint64_t v, int count) {
    for (int i = count; i-- > 0;) {
        p[i] = static_cast<char>('0' + v % 10);
        v /= 10;
    }
}

char* writeUnsigned(char* p, int v) {
    char digits[12];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v);
    while (n)
        *p++ = digits[--n];
    return p;
}

char* writeSpecial(char* p, Extended x) {
    const char* text = std::isinf(x) ? "INF" : "NAN";
    std::memcpy(p, text, 3);
    return p + 3;
}

char* writeFill(char* p, char c, int n) {
    if (n > 0) {
        std::memset(p, c, std::size_t(n));
        p += n;
    }
    return p;
}

// Room a text needs: the general form writes up to max(digits, 18) digits or zeros before the
// separator (never more than the largest exponent), the exponent form `digits` digits.
std::size_t generalCapacity(int digits) {
    return 64 + std::size_t(std::clamp(digits, 18, 4940));
}
std::size_t exponentCapacity(int digits) {
    return 64 + std::size_t(std::max(digits, 18));
}

char* writeGeneral(char* p, Extended x, int digits, char expLetter) {
    if (!std::isfinite(x)) return writeSpecial(p, x);
    const Kept r = roundKept(x, digits);
    if (r.count == 0) {
        *p++ = '0';
        return p;
    }
    char d[20];
    writeDigits(d, r.kept, r.count);
    const char separator = DecimalSeparator();
    const int k = r.count;
    const int e = r.exponent;
    if (r.negative) *p++ = '-';
    if (e >= -3 && e <= digits) {
        if (e > 0) {
            const int lead = std::min(e, k);
            std::memcpy(p, d, std::size_t(lead));
            p += lead;
            p = writeFill(p, '0', e - k);
            if (k > e) {
                *p++ = separator;
                std::memcpy(p, d + e, std::size_t(k - e));
                p += k - e;
            }
        } else {
            *p++ = '0';
            *p++ = separator;
            p = writeFill(p, '0', -e);
            std::memcpy(p, d, std::size_t(k));
            p += k;
        }
        return p;
    }
    *p++ = d[0];
    if (k > 1) {
        *p++ = separator;
        std::memcpy(p, d + 1, std::size_t(k - 1));
        p += k - 1;
    }
    *p++ = expLetter;
    if (e - 1 < 0) *p++ = '-';
    return writeUnsigned(p, std::abs(e - 1));
}

char* writeExponent(char* p, Extended x, int digits) {
    if (!std::isfinite(x)) return writeSpecial(p, x);
    if (digits < 1) digits = 1;
    const Kept r = roundKept(x, digits);
    char d[20];
    int k = r.count;
    if (k == 0) {
        d[0] = '0';
        k = 1;
    } else {
        writeDigits(d, r.kept, k);
    }
    const int e = r.count == 0 ? 0 : r.exponent - 1;
    if (r.negative) *p++ = '-';
    *p++ = d[0];
    if (digits > 1) {
        *p++ = DecimalSeparator();
        std::memcpy(p, d + 1, std::size_t(k - 1));
        p += k - 1;
        p = writeFill(p, '0', digits - k);
    }
    *p++ = 'e';
    *p++ = e < 0 ? '-' : '+';
    return writeUnsigned(p, std::abs(e));
}

} // namespace

RoundedDecimal RoundDecimal(Extended x, int digits) {
    const Kept k = roundKept(x, digits);
    RoundedDecimal r;
    r.Negative = k.negative;
    r.Exponent = k.exponent;
    r.Digits.resize(std::size_t(k.count));
    writeDigits(r.Digits.data(), k.kept, k.count);
    return r;
}

std::string FormatGeneral(Extended x, int digits, char expLetter) {
    if (digits <= 18) {
        char buffer[kNumberTextCapacity];
        return std::string(buffer, writeGeneral(buffer, x, digits, expLetter));
    }
    std::string out(generalCapacity(digits), '\0');
    out.resize(std::size_t(writeGeneral(out.data(), x, digits, expLetter) - out.data()));
    return out;
}

std::string FormatExponent(Extended x, int digits) {
    if (digits <= 18) {
        char buffer[kNumberTextCapacity];
        return std::string(buffer, writeExponent(buffer, x, digits));
    }
    std::string out(exponentCapacity(digits), '\0');
    out.resize(std::size_t(writeExponent(out.data(), x, digits) - out.data()));
    return out;
}

std::string FormatValue(Extended value, int precision, bool exponentForm) {
    return exponentForm ? FormatExponent(value, precision) : FormatGeneral(value, precision, 'e');
}

std::size_t FormatValueTo(char* out, Extended value, int precision, bool exponentForm) {
    precision = std::min(precision, 18);
    const char* end = exponentForm ? writeExponent(out, value, precision)
                                   : writeGeneral(out, value, precision, 'e');
    return std::size_t(end - out);
}

bool RoundToDigits(Extended x, int digits, Extended& out) {
    if (!std::isfinite(x)) return false;
    const Kept k = roundKept(x, digits);
    Extended v;
    if (!scaledToExtended(k.kept, k.exponent - k.count, v)) return false;
    out = k.negative ? -v : v;
    return true;
}

} // namespace quantix
