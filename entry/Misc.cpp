#include "entry/Misc.h"

#include "entry/NumberText.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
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

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}
char upperAscii(char c) {
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

// ---------------------------------------------------------------------------------------------
// Functions of a term.

constexpr Extended kTwoTo63 = 9223372036854775808.0L;

// The x87 cannot reduce such arguments; their sine and cosine count as 0.
Extended sine(Extended x) {
    return std::fabs(x) >= kTwoTo63 ? 0.0L : xSin(x);
}
Extended cosine(Extended x) {
    return std::fabs(x) >= kTwoTo63 ? 0.0L : xCos(x);
}

Extended withSignOf(Extended magnitude, Extended x) {
    return x < 0 ? -magnitude : magnitude;
}

Extended toInt32(Extended whole) {
    return static_cast<Extended>(xTrunc32(whole));
}

Extended arcTanh(Extended x) {
    if (x == 0) return 0;
    const Extended m = std::fabs(x);
    if (m >= 1) return withSignOf(1.1e4932L, x);
    return withSignOf(xMul(0.5L, xLn(xAdd(1, xDiv(xMul(2, m), xSub(1, m))))), x);
}
Extended hypTan(Extended x) {
    if (x > 5678.22249441322L) return 1;
    if (x < -5678.22249441322L) return -1;
    Extended d = xExp(x);
    d = xMul(d, d);
    return xDiv(xSub(d, 1), xAdd(d, 1));
}
Extended arcCosh(Extended x) {
    if (x <= 1) return 0;
    if (x > 1e10L) return xAdd(ln2(), xLn(x));
    return xLn(xAdd(x, xSqrt(xMul(xSub(x, 1), xAdd(x, 1)))));
}
Extended arcCos(Extended x) {
    if (std::fabs(x) > 1) throw EInvalidOp();
    return std::atan2(xSqrt(xSub(1, xMul(x, x))), x);
}
Extended hypCos(Extended x) {
    const Extended c = xDiv(xExp(x), 2);
    return xAdd(c, xDiv(0.25L, c));
}
Extended arcSinh(Extended x) {
    if (x == 0) return 0;
    const Extended m = std::fabs(x);
    if (m > 1e10L) return withSignOf(xAdd(ln2(), xLn(m)), x);
    const Extended m2 = xMul(m, m);
    return withSignOf(xLn(xAdd(xAdd(1, m), xDiv(m2, xAdd(xSqrt(xAdd(m2, 1)), 1)))), x);
}
Extended arcSin(Extended x) {
    if (std::fabs(x) > 1) throw EInvalidOp();
    return std::atan2(x, xSqrt(xSub(1, xMul(x, x))));
}
Extended hypSin(Extended x) {
    const Extended c = xDiv(xExp(x), 2);
    return xSub(c, xDiv(0.25L, c));
}
Extended ceil32(Extended x) {
    const Extended t = std::trunc(x);
    return toInt32(x - t > 0 ? t + 1 : t);
}
Extended floor32(Extended x) {
    const Extended t = std::trunc(x);
    return toInt32(x - t < 0 ? t - 1 : t);
}

using Function = Extended (*)(Extended);

struct NamedFunction {
    std::string_view name;
    Function apply;
};

// Names are matched in this order, so a longer name comes before the names it begins with.
constexpr std::array<NamedFunction, 25> kFunctions = {{
    {"arctanh", arcTanh},
    {"arctan", [](Extended x) { return std::atan(x); }},
    {"cotan", [](Extended x) { return xDiv(1, xCheck(xTan(x), x)); }},
    {"tanh", hypTan},
    {"tan", [](Extended x) { return xCheck(xTan(x), x); }},
    {"arccosh", arcCosh},
    {"arccos", arcCos},
    {"cosh", hypCos},
    {"cosec", [](Extended x) { return xDiv(1, sine(x)); }},
    {"cos", cosine},
    {"sec", [](Extended x) { return xDiv(1, cosine(x)); }},
    {"arcsinh", arcSinh},
    {"arcsin", arcSin},
    {"sinh", hypSin},
    {"sin", sine},
    {"csc", [](Extended x) { return xDiv(1, sine(x)); }},
    {"abs", [](Extended x) { return std::fabs(x); }},
    {"frac", [](Extended x) { return xSub(x, std::trunc(x)); }},
    {"int", [](Extended x) { return std::trunc(x); }},
    {"ln", xLn},
    {"round", [](Extended x) { return static_cast<Extended>(xRound32(x)); }},
    {"ceil", ceil32},
    {"floor", floor32},
    {"log", xLog10},
    {"sqrt", xSqrt},
}};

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
            for (const NamedFunction& f : kFunctions) {
                if (rest.starts_with(f.name)) {
                    prefixes.push_back(f.apply);
                    rest.remove_prefix(f.name.size());
                    peeled = true;
                    break;
                }
            }
        } else if (!rest.empty() && rest[0] == '!') {
            prefixes.push_back(Factorial);
            rest.remove_prefix(1);
            peeled = true;
        }
        if (peeled) continue;
        const bool ok =
            !rest.empty() && rest[0] == '$' ? ReadHex(rest, value) : ReadDecimal(rest, value);
        if (!ok) fail(kNotEvaluated);
        break;
    }
    for (auto it = prefixes.rbegin(); it != prefixes.rend(); ++it)
        value = (*it)(value);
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
// is held as the value that its 15-digit text reads back to. Kept to 20 bytes (the value in
// its 10 bytes, the text as a place in the entry): an entry of a million characters has half
// a million operands.
struct Operand {
    std::uint32_t begin = 0;
    std::uint32_t length = 0;
    bool known = false;
    unsigned char value[10] = {};

    Extended get(std::string_view entry) {
        if (!known) {
            toBytes(termValue(entry.substr(begin, length)), value);
            known = true;
        }
        return fromBytes(value);
    }
};

Operand knownOperand(Extended v) {
    Operand o;
    o.known = true;
    toBytes(v, o.value);
    return o;
}

// The value of the 15-digit text of x.
Extended resultValue(Extended x) {
    Extended v;
    if (!RoundToDigits(x, kResultDigits, v)) fail(kNotEvaluated);
    return v;
}

Operand applyOperator(char op, Operand& left, Operand& right, std::string_view entry) {
    const Extended a = left.get(entry);
    if (op == '|') {
        if (a != 0) return knownOperand(1);
        return knownOperand(right.get(entry) != 0 ? 1 : 0);
    }
    const Extended b = right.get(entry);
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
Extended applyOperators(std::string_view entry) {
    if (entry.empty() || entry.size() > std::numeric_limits<std::uint32_t>::max()) fail(kInvalid);
    std::vector<Operand> operands;
    std::string operators;
    operands.reserve(8);
    std::size_t at = 0;
    for (;;) {
        std::size_t i = at;
        while (i < entry.size() && !isOperatorChar(entry[i]))
            ++i;
        Operand o;
        o.begin = static_cast<std::uint32_t>(at);
        o.length = static_cast<std::uint32_t>(i - at);
        operands.push_back(o);
        if (i >= entry.size()) break;
        operators += entry[i];
        at = i + 1;
        if (at == entry.size()) break; // a trailing operator: one operand short
    }
    if (operands.size() != operators.size() + 1) fail(kInvalid);

    // Each pass folds its operators from left to right into the operand before them. What is
    // left for the later passes is written over the front of the same arrays.
    for (int pass = 1; pass <= 4 && !operators.empty(); ++pass) {
        std::size_t kept = 0;
        Operand current = operands[0];
        for (std::size_t i = 0; i < operators.size(); ++i) {
            if (passOf(operators[i]) == pass) {
                current = applyOperator(operators[i], current, operands[i + 1], entry);
            } else {
                operands[kept] = current;
                operators[kept] = operators[i];
                ++kept;
                current = operands[i + 1];
            }
        }
        operands[kept] = current;
        operands.resize(kept + 1);
        operators.resize(kept);
    }
    return operands[0].get(entry);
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
    for (const NamedFunction& f : kFunctions)
        if (lower == f.name) return true;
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

} // namespace quantix
