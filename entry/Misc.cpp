#include "entry/Misc.h"

#include "platform/Locale.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

namespace quantix {

namespace {

// Minus signs classified as subtraction become this character; typed by the user it subtracts
// too.
constexpr char kSubtract = '\x9B';
// Marks a sign in the scan copy while the minus signs are classified.
constexpr char kSignMark = '~';

constexpr const char* kBlank = "Entry cannot be blank";
constexpr const char* kParenthesis = "Parenthesis do not match";
constexpr const char* kInvalid = "Invalid Expression";
constexpr const char* kNotEvaluated = "Entry could not be evaluated";

// Digits of intermediate results.
constexpr int kResultDigits = 15;

constexpr Extended kPi = 3.14159265358979323851L;

// Computed on first use, so no other file's start-up code can see them unset.
Extended eulerNumber() {
    static const Extended e = std::exp(1.0L);
    return e;
}
Extended ln2() {
    static const Extended l = std::log(2.0L);
    return l;
}

[[noreturn]] void fail(const char* message) {
    throw EAssignError(message);
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}
char upperAscii(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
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

// A decimal number: [sign] digits [separator digits] [e [sign] digits], nothing after.
bool readDecimal(std::string_view t, Extended& out) {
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

    // Significant digits of integer and fraction part together, without the zeros at either end.
    const std::string_view intPart = t.substr(intBegin, intEnd - intBegin);
    const std::string_view fracPart = t.substr(fracBegin, fracEnd - fracBegin);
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

// "$" and one to eight significant hexadecimal digits, as a 32-bit pattern.
bool readHex(std::string_view t, Extended& out) {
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

// ---------------------------------------------------------------------------------------------
// Functions of a term.

enum Function : std::uint8_t {
    fnArcTanh,
    fnArcTan,
    fnCotan,
    fnTanh,
    fnTan,
    fnArcCosh,
    fnArcCos,
    fnCosh,
    fnCosec,
    fnCos,
    fnSec,
    fnArcSinh,
    fnArcSin,
    fnSinh,
    fnSin,
    fnCsc,
    fnAbs,
    fnFrac,
    fnInt,
    fnLn,
    fnRound,
    fnCeil,
    fnFloor,
    fnLog,
    fnSqrt,
    fnFactorial, // the "!" prefix
};

// Longer names come before the names they begin with.
constexpr std::array<std::string_view, 25> kFunctionNames = {
    "arctanh", "arctan", "cotan",   "tanh",   "tan",   "arccosh", "arccos", "cosh", "cosec",
    "cos",     "sec",    "arcsinh", "arcsin", "sinh",  "sin",     "csc",    "abs",  "frac",
    "int",     "ln",     "round",   "ceil",   "floor", "log",     "sqrt",
};

constexpr Extended kTwoTo63 = 9223372036854775808.0L;

// The x87 cannot reduce such arguments; their sine and cosine count as 0.
Extended sine(Extended x) {
    return std::fabs(x) >= kTwoTo63 ? 0.0L : std::sin(x);
}
Extended cosine(Extended x) {
    return std::fabs(x) >= kTwoTo63 ? 0.0L : std::cos(x);
}

Extended withSignOf(Extended magnitude, Extended x) {
    return x < 0 ? -magnitude : magnitude;
}

Extended toInt32(Extended whole) {
    return static_cast<Extended>(xTrunc32(whole));
}

Extended applyFunction(Function f, Extended x) {
    switch (f) {
    case fnArcTanh: {
        if (x == 0) return 0;
        const Extended m = std::fabs(x);
        if (m >= 1) return withSignOf(1.1e4932L, x);
        return withSignOf(xMul(0.5L, xLn(xAdd(1, xDiv(xMul(2, m), xSub(1, m))))), x);
    }
    case fnArcTan:
        return std::atan(x);
    case fnCotan:
        return xDiv(1, xCheck(std::tan(x), x));
    case fnTanh: {
        if (x > 5678.22249441322L) return 1;
        if (x < -5678.22249441322L) return -1;
        Extended d = xExp(x);
        d = xMul(d, d);
        return xDiv(xSub(d, 1), xAdd(d, 1));
    }
    case fnTan:
        return xCheck(std::tan(x), x);
    case fnArcCosh:
        if (x <= 1) return 0;
        if (x > 1e10L) return xAdd(ln2(), xLn(x));
        return xLn(xAdd(x, xSqrt(xMul(xSub(x, 1), xAdd(x, 1)))));
    case fnArcCos:
        if (std::fabs(x) > 1) throw EInvalidOp();
        return std::atan2(xSqrt(xSub(1, xMul(x, x))), x);
    case fnCosh: {
        const Extended c = xDiv(xExp(x), 2);
        return xAdd(c, xDiv(0.25L, c));
    }
    case fnCosec:
    case fnCsc:
        return xDiv(1, sine(x));
    case fnCos:
        return cosine(x);
    case fnSec:
        return xDiv(1, cosine(x));
    case fnArcSinh: {
        if (x == 0) return 0;
        const Extended m = std::fabs(x);
        if (m > 1e10L) return withSignOf(xAdd(ln2(), xLn(m)), x);
        const Extended m2 = xMul(m, m);
        return withSignOf(xLn(xAdd(xAdd(1, m), xDiv(m2, xAdd(xSqrt(xAdd(m2, 1)), 1)))), x);
    }
    case fnArcSin:
        if (std::fabs(x) > 1) throw EInvalidOp();
        return std::atan2(x, xSqrt(xSub(1, xMul(x, x))));
    case fnSinh: {
        const Extended c = xDiv(xExp(x), 2);
        return xSub(c, xDiv(0.25L, c));
    }
    case fnSin:
        return sine(x);
    case fnAbs:
        return std::fabs(x);
    case fnFrac:
        return xSub(x, std::trunc(x));
    case fnInt:
        return std::trunc(x);
    case fnLn:
        return xLn(x);
    case fnRound:
        return static_cast<Extended>(xRound32(x));
    case fnCeil: {
        const Extended t = std::trunc(x);
        return toInt32(x - t > 0 ? t + 1 : t);
    }
    case fnFloor: {
        const Extended t = std::trunc(x);
        return toInt32(x - t < 0 ? t - 1 : t);
    }
    case fnLog:
        return xLog10(x);
    case fnSqrt:
        return xSqrt(x);
    case fnFactorial:
        return Factorial(x);
    }
    return x;
}

// ---------------------------------------------------------------------------------------------
// Terms and operators.

Extended termValue(std::string_view text) {
    // An even run of minus signs disappears, an odd run leaves one.
    std::string t;
    t.reserve(text.size());
    for (char c : text) {
        if (c == '-' && !t.empty() && t.back() == '-')
            t.pop_back();
        else
            t += lowerAscii(c);
    }

    // Prefixes (function names and "!") are peeled off iteratively and applied innermost
    // first, so a long chain costs no stack depth.
    std::vector<Function> prefixes;
    std::string_view rest = t;
    Extended value;
    for (;;) {
        if (rest == "pi") {
            value = kPi;
            break;
        }
        if (rest == "-pi") {
            value = -kPi;
            break;
        }
        if (rest == "e") {
            value = eulerNumber();
            break;
        }
        if (rest == "-e") {
            value = -eulerNumber();
            break;
        }
        bool peeled = false;
        if (!rest.empty() && rest[0] >= 'a' && rest[0] <= 'z') {
            for (std::size_t i = 0; i < kFunctionNames.size(); ++i) {
                if (rest.starts_with(kFunctionNames[i])) {
                    prefixes.push_back(static_cast<Function>(i));
                    rest.remove_prefix(kFunctionNames[i].size());
                    peeled = true;
                    break;
                }
            }
        } else if (!rest.empty() && rest[0] == '!') {
            prefixes.push_back(fnFactorial);
            rest.remove_prefix(1);
            peeled = true;
        }
        if (peeled) continue;
        const bool ok =
            !rest.empty() && rest[0] == '$' ? readHex(rest, value) : readDecimal(rest, value);
        if (!ok) fail(kNotEvaluated);
        break;
    }
    for (auto it = prefixes.rbegin(); it != prefixes.rend(); ++it)
        value = applyFunction(*it, value);
    return value;
}

// Whole exponents by repeated squaring. Significands and binary exponents are kept apart, so
// an intermediate power beyond the range does no harm when the result is within it (2^-20000
// is a tiny value, not an overflow); otherwise the rounding is that of the plain products.
Extended wholePower(Extended a, std::uint32_t n, bool reciprocal) {
    int e;
    Extended base = std::frexp(a, &e);
    long long baseExponent = e;
    Extended result = 1;
    long long resultExponent = 0;
    for (;;) {
        if (n & 1) {
            result = std::frexp(result * base, &e);
            resultExponent += baseExponent + e;
        }
        n >>= 1;
        if (n == 0) break;
        base = std::frexp(base * base, &e);
        baseExponent = 2 * baseExponent + e;
    }
    if (reciprocal) {
        result = std::frexp(1 / result, &e);
        resultExponent = e - resultExponent;
    }
    // ldexp rounds once into the denormal range; far beyond either end is 0 or an overflow.
    constexpr long long kLimit = 40000;
    if (resultExponent > kLimit) resultExponent = kLimit;
    if (resultExponent < -kLimit) resultExponent = -kLimit;
    return xCheck(std::ldexp(result, static_cast<int>(resultExponent)), a);
}

Extended power(Extended a, Extended b) {
    if (b == 0) return 1;
    if (a == 0 && b > 0) return 0;
    if (b == std::trunc(b) && std::fabs(b) <= 2147483647.0L) {
        if (a == 0) return xDiv(1, 0); // 0 to a negative whole power
        return wholePower(a, static_cast<std::uint32_t>(std::fabs(b)), b < 0);
    }
    const Extended lnA = xLn(a);
    const Extended product = b * lnA;
    // A product beyond the range towards minus infinity is a result too small to show.
    if (std::isinf(product) && product < 0) return 0;
    return xExp(xCheck(product, b, lnA));
}

bool isOperatorChar(char c) {
    switch (c) {
    case '^':
    case '*':
    case '/':
    case '%':
    case '+':
    case kSubtract:
    case '=':
    case '|':
    case '&':
        return true;
    default:
        return false;
    }
}

int passOf(char op) {
    switch (op) {
    case '^':
        return 1;
    case '*':
    case '/':
    case '%':
    case '&':
        return 2;
    case '+':
    case kSubtract:
    case '|':
        return 3;
    default:
        return 4; // '='
    }
}

// An operand: its text until it is needed, then (and for every result) its value. A result
// is held as the value that its 15-digit text reads back to.
struct Operand {
    std::string_view text;
    bool known = false;
    Extended value = 0;

    Extended get() {
        if (!known) {
            value = termValue(text);
            known = true;
        }
        return value;
    }
};

Operand knownOperand(Extended v) {
    Operand o;
    o.known = true;
    o.value = v;
    return o;
}

// The value of the 15-digit text of x.
Extended resultValue(Extended x) {
    if (!std::isfinite(x)) fail(kNotEvaluated);
    const RoundedDecimal r = RoundDecimal(x, kResultDigits);
    Extended v;
    if (!decimalValue(r.Negative, r.Digits, r.Exponent - static_cast<long long>(r.Digits.size()),
                      v))
        fail(kNotEvaluated);
    return v;
}

Operand applyOperator(char op, Operand& left, Operand& right) {
    const Extended a = left.get();
    if (op == '|') {
        if (a != 0) return knownOperand(1);
        return knownOperand(right.get() != 0 ? 1 : 0);
    }
    const Extended b = right.get();
    switch (op) {
    case '^':
        return knownOperand(resultValue(power(a, b)));
    case '*':
        return knownOperand(resultValue(xMul(a, b)));
    case '/':
        return knownOperand(resultValue(xDiv(a, b)));
    case '+':
        return knownOperand(resultValue(xAdd(a, b)));
    case kSubtract:
        return knownOperand(resultValue(xSub(a, b)));
    case '%': {
        const std::int32_t x = xTrunc32(a);
        const std::int32_t y = xTrunc32(b);
        if (y == 0) throw EDivByZero();
        // -2147483648 % -1 is 0; the hardware division would trap on it.
        return knownOperand(y == -1 ? 0 : x % y);
    }
    case '&':
        return knownOperand(a != 0 && b != 0 ? 1 : 0);
    default:
        return knownOperand(a == b ? 1 : 0); // '='
    }
}

// The text has no parentheses left: split it at the operators and apply them by precedence.
Extended applyOperators(std::string_view t) {
    std::vector<Operand> operands;
    std::string operators;
    operands.reserve(8);
    while (!t.empty()) {
        std::size_t i = 0;
        while (i < t.size() && !isOperatorChar(t[i]))
            ++i;
        Operand o;
        o.text = t.substr(0, i);
        operands.push_back(o);
        if (i < t.size()) {
            operators += t[i];
            ++i;
        }
        t.remove_prefix(i);
    }
    if (operands.size() != operators.size() + 1) fail(kInvalid);

    // Each pass folds its operators from left to right into the operand before them.
    for (int pass = 1; pass <= 4 && !operators.empty(); ++pass) {
        std::vector<Operand> nextOperands;
        std::string nextOperators;
        nextOperands.reserve(operands.size());
        Operand current = operands[0];
        for (std::size_t i = 0; i < operators.size(); ++i) {
            if (passOf(operators[i]) == pass) {
                current = applyOperator(operators[i], current, operands[i + 1]);
            } else {
                nextOperands.push_back(current);
                nextOperators += operators[i];
                current = operands[i + 1];
            }
        }
        nextOperands.push_back(current);
        operands.swap(nextOperands);
        operators.swap(nextOperators);
    }
    return operands[0].get();
}

bool isSignContext(char c) {
    switch (c) {
    case '%':
    case '&':
    case '*':
    case '+':
    case '/':
    case '=':
    case 'E':
    case '^':
    case '|':
    case kSignMark:
    case kSubtract:
        return true;
    default:
        return false;
    }
}

// Turns every minus that subtracts into kSubtract; signs stay "-".
void classifyMinus(std::string& t) {
    if (t.find('-') == std::string::npos) return;
    std::string scan = t;
    for (std::size_t p = 0; p < scan.size(); ++p) {
        if (scan[p] != '-') continue;
        const bool sign =
            p == 0 || (p <= 7 && IsFunctionName(scan.substr(0, p))) || isSignContext(scan[p - 1]);
        if (sign) {
            scan[p] = kSignMark;
        } else {
            scan[p] = kSubtract;
            t[p] = kSubtract;
        }
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------

Extended EvaluateExpression(const std::string& text) {
    if (text.empty()) fail(kBlank);
    std::string t;
    t.reserve(text.size());
    for (char c : text)
        if (c != ' ' && c != '\t') t += upperAscii(c);
    classifyMinus(t);
    if (t.find_first_of("()") == std::string::npos) return applyOperators(t);

    // Innermost pairs first, leftmost first: each ")" closes the latest "(" still open, whose
    // contents hold no parentheses any more and are evaluated as a whole entry.
    std::string resolved;
    resolved.reserve(t.size());
    std::vector<std::size_t> open;
    for (char c : t) {
        if (c == '(') {
            open.push_back(resolved.size());
            resolved += c;
        } else if (c == ')') {
            if (open.empty()) fail(kParenthesis);
            const std::size_t o = open.back();
            open.pop_back();
            const Extended inner = EvaluateExpression(resolved.substr(o + 1));
            resolved.resize(o);
            resolved += FormatGeneral(inner, kResultDigits, 'E');
        } else {
            resolved += c;
        }
    }
    return applyOperators(resolved);
}

Extended EvaluateTerm(const std::string& text) {
    return termValue(text);
}

bool IsFunctionName(const std::string& text) {
    if (text.size() > 7) return false;
    if (text == "!" || text == "$") return true;
    std::string lower = text;
    for (char& c : lower)
        c = lowerAscii(c);
    for (std::string_view name : kFunctionNames)
        if (lower == name) return true;
    return false;
}

Extended Factorial(Extended x) {
    const Extended s = x < 0 ? -1 : 1;
    Extended a = std::fabs(x);
    if (a == 0) return 1;
    if (!std::isfinite(a)) return s * a; // the loop below would never end
    // The last magnitude and its product: an entry that repeats one large factorial costs
    // one loop, not one per occurrence.
    thread_local Extended lastMagnitude = 0;
    thread_local Extended lastProduct = 1;
    if (a == lastMagnitude) return s * lastProduct;
    const Extended magnitude = a;
    Extended y = a - 1;
    while (y > 0) {
        // Only a product beyond the range needs the checked helper; calling it on every
        // factor made a 100,000-character entry of factorials take most of a second.
        const Extended product = a * y;
        if (!(product <= LDBL_MAX)) xCheck(product, a, y);
        a = product;
        y = y - 1;
    }
    lastMagnitude = magnitude;
    lastProduct = a;
    return s * a;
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

} // namespace quantix
