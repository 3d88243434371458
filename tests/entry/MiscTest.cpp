/*
 * Runs entry texts through the expression evaluator and compares the value, or the kind and
 * message of the exception, with tables. expectValues() and expectFailures() both go through
 * outcome(), which turns a standard exception into text, so one bad entry shows as a mismatch and
 * the rest of the table still runs. Smaller tests call the term reader, the function-name check
 * and the factorial directly. The decimal separator is shared state: the tables rely on a point,
 * except where a SeparatorGuard sets a comma.
 */
#include "entry/Misc.h"

#include "platform/Locale.h"
#include "tests/support/NumberTexts.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace quantix {
namespace {

// The suffix L matters: without it the literal would be rounded to double first, and the exact
// comparison in expectValues() would fail.
constexpr Extended kPi = 3.14159265358979323851L;

using test::SeparatorGuard;
using test::show;

// What an evaluation gives: the value, or the kind and message of its failure.
std::string outcome(const std::string& text) {
    // The first matching handler wins, so a type derived from EMathError is reported under that
    // name, and the general handler has to stay last.
    try {
        return show(EvaluateExpression(text));
    } catch (const EAssignError& e) {
        return std::string("EAssignError: ") + e.what();
    } catch (const EMathError& e) {
        return std::string("EMathError: ") + e.what();
    } catch (const EDivByZero& e) {
        return std::string("EDivByZero: ") + e.what();
    } catch (const std::exception& e) {
        return std::string("unexpected: ") + e.what();
    }
}

struct ValueCase {
    std::string text;
    Extended expected;
};

void expectValues(const std::vector<ValueCase>& cases) {
    for (const ValueCase& c : cases) {
        SCOPED_TRACE("entry: " + c.text);
        const std::string got = outcome(c.text);
        EXPECT_EQ(got, show(c.expected));
        // Evaluates again only when the texts agree: an entry that threw has been reported by now
        // and must not throw out of the loop.
        if (got == show(c.expected)) {
            // Exactly the value, not just its first 21 digits.
            const Extended v = EvaluateExpression(c.text);
            EXPECT_TRUE(v == c.expected || (std::isnan(v) && std::isnan(c.expected)));
        }
    }
}

struct FailureCase {
    std::string text;
    std::string expected; // kind and message, as outcome() writes them
};

void expectFailures(const std::vector<FailureCase>& cases) {
    for (const FailureCase& c : cases) {
        SCOPED_TRACE("entry: " + c.text);
        EXPECT_EQ(outcome(c.text), c.expected);
    }
}

// Each constant is a prefix from outcome() joined to the exact what() text, so rewording a message
// in the evaluator fails these tests.
const std::string kBlank = "EAssignError: Entry cannot be blank";
const std::string kParenthesis = "EAssignError: Parenthesis do not match";
const std::string kInvalid = "EAssignError: Invalid Expression";
const std::string kNotEvaluated = "EAssignError: Entry could not be evaluated";
const std::string kZeroDivide = "EMathError: Floating point division by zero";
const std::string kOverflow = "EMathError: Floating point overflow";
const std::string kInvalidOp = "EMathError: Invalid floating point operation";
const std::string kDivByZero = "EDivByZero: Division by zero";

// Equal operators group from the left, powers too: 2^3^2 is 8^2 = 64. A leading minus belongs to
// the number, so -2^2 is 4. The result of a parenthesis takes its place in the text, which is why
// 2(3) reads as 23 and not as a product.
TEST(EvaluateExpression, OperatorsAndPrecedence) {
    // Operator results are rounded to 15 digits: 0.1+0.2 therefore equals 0.3, and pi*1 has fewer
    // digits than a lone pi. The remainder drops fractions first, so 7.9%2.5 is 7%2 = 1, and it
    // takes the sign of the left operand.
    expectValues({
        {"2 + 3 * 4", 14},
        {"2\t+ 3\t*4", 14},
        {"2^3^2", 64},
        {"8/2/2", 2},
        {"10-2-3", 5},
        {"2-3+4", 3},
        {"10\x9B"
         "4",
         6}, // the subtraction character typed directly
        {"-2^2", 4},
        {"2^-1", 0.5L},
        {"2*-3", -6},
        {"5--3", 8},
        {"---3", -3},
        {"--pi", kPi},
        {"-(3)", -3},
        {"2*(0-3)", -6},
        {"(0-2)^2", 4},
        {"(0-2)^3", -8},
        {"((1+2)*(3+4))/7", 3},
        {"(1)(2)", 12},
        {"2(3)", 23},
        {"1E+5", 6}, // splits into 1E and 5
        {"e+1", 3.71828182845905L},
        {"0^0", 1},
        {"0^3", 0},
        {"2^0.5", 1.4142135623731L},
        {"4^-0.5", 0.5L},
        {"1=1", 1},
        {"1=2", 0},
        {"1+1=2", 1},
        {"0.1+0.2=0.3", 1},
        {"3&0", 0},
        {"0&5", 0},
        {"2&3", 1},
        {"1|x", 1}, // the right operand is not looked at
        {"0|3", 1},
        {"0|0", 0},
        {"7%3", 1},
        {"-7%3", -1},
        {"7%-3", 1},
        {"7.9%2.5", 1},
        {"$80000000%-1", 0},
        {"2147483647%2", 1},
        {"pi", kPi},
        {"PI", kPi},
        {"-pi", -kPi},
        {"pi*1", 3.14159265358979L},
        {"e", std::exp(1.0L)},
        {"-e", -std::exp(1.0L)},
        {"1/3*3", 0.999999999999999L}, // the intermediate third has 15 digits
        {"1/3", 0.333333333333333L},
        {"2/3", 0.666666666666667L},
        {"1.1e4932/1e4932", 1.1L},
    });
}

// Function names apply from the right: sincos0 is sin(1), and !!3 is !6 = 720. The factorial
// multiplies down in steps of one while the factor is positive, so !2.5 is 2.5 * 1.5 * 0.5 =
// 1.875; a negative argument gives the negated result, !-3 = -6.
TEST(EvaluateExpression, Functions) {
    // Sine and cosine are expected to be 0 from 9.3e18, just above 2^63 (about 9.22e18). For ceil
    // and floor the result, not the argument, must fit in 32 bits: ceil-2147483648.5 passes, while
    // ceil2147483647.5 would be 2147483648 and stands among the errors below.
    expectValues({
        {"sin-30", std::sin(-30.0L)},
        {"sin(0-30)", std::sin(-30.0L)},
        {"0-sin30", 0.988031624092862L},
        {"SIN30", std::sin(30.0L)},
        {"sin30", std::sin(30.0L)},
        {"Sin(30)", std::sin(30.0L)},
        {"sin(30)", std::sin(30.0L)},
        {"sinpi", std::sin(kPi)},
        {"sincos0", std::sin(1.0L)},
        {"cos0", 1},
        {"sinh0", 0},
        {"cosh0", 1},
        {"tanh0", 0},
        {"tanh6000", 1},
        {"tanh-6000", -1},
        {"cosec2", 1 / std::sin(2.0L)},
        {"csc2", 1 / std::sin(2.0L)},
        {"sec0", 1},
        {"sin9.3e18", 0},
        {"cos9.3e18", 0},
        {"sin1e22", 0},
        {"cos1e22", 0},
        {"tan1e22", -0xd.07bce0db592bba5p-3L}, // tan has no such limit; correctly rounded
        {"arctan0", 0},
        {"arctanh0", 0},
        {"arctanh1", 1.1e4932L},
        {"arctanh-1", -1.1e4932L},
        {"arccosh1", 0},
        {"arccosh-5", 0},
        {"arcsinh0", 0},
        {"arccos1", 0},
        {"arccos-1", kPi},
        {"arcsin1", kPi / 2},
        {"arcsin-1", -kPi / 2},
        {"abs-2.5", 2.5L},
        {"int-2.7", -2},
        {"frac-2.7*1", -0.7L},
        {"round2.5", 2},
        {"round3.5", 4},
        {"round-2.5", -2},
        {"ceil-2.5", -2},
        {"ceil2.1", 3},
        {"ceil-2147483648.5", -2147483648.0L},
        {"floor-2.5", -3},
        {"floor2.9", 2},
        {"floor2147483647.5", 2147483647},
        {"ln1", 0},
        {"log100*1", 2},
        {"sqrt16", 4},
        {"sqrt(9)+1", 4},
        {"!5", 120},
        {"!0", 1},
        {"!2.5", 1.875L},
        {"!0.5", 0.5L},
        {"!-3", -6},
        {"!!3", 720},
        {"sin!0", std::sin(1.0L)},
        {"abs$ffffffff", 1},
    });
}

// Hexadecimal digits form a 32-bit two's complement pattern, hence $FFFFFFFF is -1. 1e-4950 is
// still a denormal, as the smallest one is about 3.6e-4951; 1e-4999 lies far below that and
// becomes zero.
TEST(EvaluateExpression, Numbers) {
    expectValues({
        {"$ff", 255},
        {"$FF", 255},
        {"$FFFFFFFF", -1},
        {"$80000000", -2147483648.0L},
        {"$00000000ff", 255}, // leading zeros do not count towards the 32 bits
        {"1e3", 1000},
        {"1E-3", 0.001L},
        {"1e", 1},
        {".", 0},
        {".5", 0.5L},
        {"5.", 5},
        {"25.4", 25.4L},
        {"12*25.4", 304.8L},
        {"0.1", 0.1L},
        {"1e0000000000000003", 1000}, // zeros keep the exponent below 500
        {"1.1e4932", 1.1e4932L},
        {"1e-4999", 0}, // too small: zero, not an error
        {"1e-4950", std::strtold("1e-4950", nullptr)},
        {"1234567890123456789012345", 1.234567890123456789012345e24L},
        {"0.000000000000000000000000000000000000001234567", 1.234567e-39L},
        {"123456789012345678.9", 123456789012345678.9L},
        {"2^-16440",
         std::ldexp(1.0L, -16440)}, // the power of 2^16440 is out of range, the result is not
    });
}

// A closing parenthesis without its opening one does not match, yet the unclosed "(2" counts as
// not evaluated. Spaces alone or a plus at the end are invalid. "0|x" fails because 0 does not
// decide the result, so the right operand is needed after all.
TEST(EvaluateExpression, EntryMessages) {
    expectFailures({
        {"", kBlank},
        {"()", kBlank},
        {"2*()", kBlank},
        {"   ", kInvalid},
        {"\t", kInvalid},
        {"5+", kInvalid},
        {"1++", kInvalid},
        {")(", kParenthesis},
        {"2)", kParenthesis},
        {"(1))", kParenthesis},
        {"(2", kNotEvaluated},
        {"(-3)", kNotEvaluated}, // a minus after "(" subtracts from nothing
        {"2*(-3)", kNotEvaluated},
        {"1+sin-30", kNotEvaluated},
        {"sin(-30)", kNotEvaluated},
        {"(sin-30)", kNotEvaluated},
        {"-sin30", kNotEvaluated},
        {"5!", kNotEvaluated},
        {"$100000000", kNotEvaluated},
        {"$", kNotEvaluated},
        {"$-1", kNotEvaluated},
        {"$fg", kNotEvaluated},
        {"e-1", kNotEvaluated},
        {"2>1", kNotEvaluated},
        {"0|x", kNotEvaluated},
        {"5(0-3)", kNotEvaluated},
        {"+5", kNotEvaluated},
        {"5*+3", kNotEvaluated},
        {"sin", kNotEvaluated},
        {"abc", kNotEvaluated},
        {"1.2.3", kNotEvaluated},
        {"1e5000", kNotEvaluated}, // an exponent digit read past 500
        {"1e-5000", kNotEvaluated},
        {"1e4933", kNotEvaluated}, // beyond the range
        {"1.2e4932", kNotEvaluated},
        {"1e5x", kNotEvaluated},
        {"e5", kNotEvaluated},
        {"-", kNotEvaluated},
        {"2pi", kNotEvaluated},
        {"x|1", kNotEvaluated},
    });
}

// 1/0 is a division by zero, but 0/0 an invalid operation. 5%0.5 fails since the divisor is cut to
// 0. 1754! is about 1.98e4930 and 1755! about 3.5e4933, past the largest Extended of about
// 1.19e4932, so !1755 overflows.
TEST(EvaluateExpression, ArithmeticErrors) {
    expectFailures({
        {"1/0", kZeroDivide},
        {"0/0", kInvalidOp},
        {"ln0", kZeroDivide},
        {"log0", kZeroDivide},
        {"0^-1", kZeroDivide},
        {"0^-0.5", kZeroDivide},
        {"cotan0", kZeroDivide},
        {"csc0", kZeroDivide},
        {"cosec0", kZeroDivide},
        {"sqrt-1", kInvalidOp},
        {"ln-1", kInvalidOp},
        {"log-1", kInvalidOp},
        {"(0-8)^0.5", kInvalidOp},
        {"(0-2)^3e9", kInvalidOp}, // whole, but beyond the 32-bit exponents
        {"arccos2", kInvalidOp},
        {"arcsin-1.5", kInvalidOp},
        {"arccos1e3000", kInvalidOp},
        {"round3e9", kInvalidOp},
        {"ceil2147483647.5", kInvalidOp},
        {"floor-2147483648.5", kInvalidOp},
        {"3e9%2", kInvalidOp},
        {"!1755", kOverflow},
        {"!1e30", kOverflow},
        {"1.1e4932*10", kOverflow},
        {"1.1e4932+1.1e4932", kOverflow},
        {"2^16384", kOverflow},
        {"0.5^-16440", kOverflow}, // the power underflows, its reciprocal does not fit
        {"10^1e10", kOverflow},
        {"cosh20000", kOverflow},
        {"arctanh1*10", kOverflow},
        {"5%0", kDivByZero},
        {"5%0.5", kDivByZero},
        {"1|1/0", kZeroDivide}, // "/" is applied before "|" can skip it
    });
}

TEST(EvaluateExpression, CommaSeparator) {
    // The guard must be a named variable: a temporary would be destroyed at the end of this
    // statement, before the first entry is read.
    SeparatorGuard comma(',');
    expectValues({
        {"1,5*2", 3},
        {"1,5", 1.5L},
        {",5", 0.5L},
        {"(1/4)*2", 0.5L}, // the inner result is written back as 0,25
        {"1,5e1", 15},
    });
    expectFailures({
        {"1.5", kNotEvaluated},
        {"1,5,1", kNotEvaluated},
    });
}

// One nested call per level would need 100001 frames for the row of minus signs, and rescanning
// the text for every operator would take quadratic time. No time limit is asserted, so slowness
// shows only in how long the test runs.
TEST(EvaluateExpression, HugeEntriesFinish) {
    auto repeated = [](const std::string& part, int count) {
        std::string s;
        s.reserve(part.size() * std::size_t(count));
        for (int i = 0; i < count; ++i)
            s += part;
        return s;
    };
    // The values follow from counting: 49999 ones and a last one make 50000, pairs of 2 * 0.5
    // leave the 3 unchanged, and an odd number of minus signs gives -1. The 1 behind 90000 zeros
    // is far too small to move 1e4000.
    expectValues({
        {repeated("1+", 49999) + "1", 50000},
        {repeated("2*0.5*", 25000) + "3", 3},
        {repeated("(", 10000) + "2" + repeated(")", 10000), 2},
        {repeated("(1+", 5000) + "1" + repeated(")", 5000), 5001},
        {repeated("sin", 50000) + "0", 0},
        {repeated("!", 50000) + "2", 2},
        {repeated("-", 100001) + "1", -1},
        {"1" + repeated("0", 4000) + "." + repeated("0", 90000) + "1",
         std::strtold("1e4000", nullptr)},
        {repeated("0", 100000) + "7", 7},
    });
    expectFailures({
        {repeated("(", 10000) + "1", kNotEvaluated},
        {repeated("sin", 50000), kNotEvaluated},
        {repeated("1", 100000) + "e", kNotEvaluated},
        {"1" + repeated("+", 100000), kInvalid},
    });
}

// A term is one operand with its signs and function names, so the binary plus in "1+1" throws. A
// leading plus is accepted here, although "+5" as a whole entry is not evaluated.
TEST(EvaluateTerm, SingleTerms) {
    const std::vector<ValueCase> cases = {
        {"--5", 5}, {"+5", 5}, {"SIN0", 0}, {"sin--0", 0}, {"PI", kPi}, {"$Ff", 255},
    };
    for (const ValueCase& c : cases) {
        SCOPED_TRACE("term: " + c.text);
        EXPECT_EQ(show(EvaluateTerm(c.text)), show(c.expected));
    }
    EXPECT_THROW(EvaluateTerm("1+1"), EAssignError);
    EXPECT_THROW(EvaluateTerm(""), EAssignError);
}

// The whole text has to be a name, in upper or lower case, so "sinh0" and "sin " are refused. "!"
// and "$" count as functions, the constants pi and e do not.
TEST(IsFunctionName, NamesOnly) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"sin", true},       {"SIN", true},    {"ArcTanh", true}, {"cosec", true}, {"csc", true},
        {"sqrt", true},      {"floor", true},  {"!", true},       {"$", true},     {"pi", false},
        {"e", false},        {"sinh0", false}, {"", false},       {"sin ", false}, {"exp", false},
        {"arctanhx", false}, {"-", false},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(IsFunctionName(text), expected) << text;
}

TEST(Factorial, EndsForEveryArgument) {
    EXPECT_EQ(Factorial(5), 120);
    EXPECT_EQ(Factorial(-3), -6);
    EXPECT_EQ(Factorial(0), 1);
    // Infinity minus one is still infinity, so a plain countdown would not end. It is handed back
    // as it is, while a finite argument with too large a product throws.
    EXPECT_TRUE(std::isinf(Factorial(HUGE_VALL)));
    EXPECT_TRUE(std::isnan(Factorial(NAN)));
    EXPECT_THROW(Factorial(1755), EOverflow);
}

// Numbers are read correctly rounded, whatever the number of digits or the exponent.
TEST(EvaluateTerm, ReadsNumbersCorrectlyRounded) {
    std::mt19937_64 random(77);
    for (int i = 0; i < 3000; ++i) {
        const int length = 1 + int(random() % 40);
        std::string digits;
        for (int k = 0; k < length; ++k)
            digits += char('0' + random() % 10);
        // Every tenth exponent runs from -4900 to 4899 to reach both ends of the range, the others
        // from -40 to 39. The cast comes before the subtraction, which would otherwise wrap as
        // unsigned.
        const int exponent = i % 10 == 0 ? int(random() % 9800) - 4900 : int(random() % 80) - 40;
        const std::size_t point = random() % (digits.size() + 1);
        // The evaluator's text with a point; the reference text without one, so the C library's
        // reading does not depend on its locale.
        const std::string text =
            digits.substr(0, point) + "." + digits.substr(point) + "e" + std::to_string(exponent);
        // Each fraction digit takes one from the exponent: 12.345e3 becomes 12345e0, as 3 - (5 -
        // 2) = 0.
        const std::string reference =
            digits + "e" + std::to_string(exponent - int(digits.size() - point));
        const Extended expected = std::strtold(reference.c_str(), nullptr);
        // strtold() answers overflow with infinity, where the evaluator has to throw; a result
        // that underflows is compared as a value.
        if (std::isinf(expected)) {
            EXPECT_THROW(EvaluateTerm(text), EAssignError) << text;
        } else {
            EXPECT_EQ(show(EvaluateTerm(text)), show(expected)) << text;
            EXPECT_TRUE(EvaluateTerm(text) == expected) << text;
        }
    }
}

} // namespace
} // namespace quantix
