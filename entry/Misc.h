#pragma once

#include "platform/Exception.h"
#include "platform/Extended.h"

#include <string>

namespace quantix {

// The evaluator's own failures: "Entry cannot be blank", "Parenthesis do not match",
// "Invalid Expression", "Entry could not be evaluated".
class EAssignError : public Exception {
    using Exception::Exception;
};

// Expression evaluator. Texts are Windows-1252 bytes; the decimal separator is
// DecimalSeparator() (platform/Locale.h). Arithmetic faults raise the EMathError family or
// EDivByZero.
Extended EvaluateExpression(const std::string& text);
Extended EvaluateTerm(const std::string& text);
bool IsFunctionName(const std::string& text);
Extended Factorial(Extended x);

// A value rounded to `digits` significant decimal digits: value = 0.Digits × 10^Exponent.
// Taken from the nearest 18-digit decimal, cut, rounded half away from zero, trailing zeros
// dropped. Zero has empty Digits and Exponent 0. Not meaningful for INF/NAN.
struct RoundedDecimal {
    bool Negative = false;
    std::string Digits;
    int Exponent = 0;
};
RoundedDecimal RoundDecimal(Extended x, int digits);

// General number text with `digits` significant digits: plain notation for exponents
// -3..digits (magnitudes from 0.0001 below 10^digits), otherwise d.ddd<expLetter>[-]n.
// INF and NAN give "INF" and "NAN". Used with 15 digits and 'E' for intermediate results,
// 11 and 'E' by the entry field, Precision and 'e' by the conversion table.
std::string FormatGeneral(Extended x, int digits, char expLetter);

// Exponent form of the conversion table: d.ddd (digits-1 places, zero-filled) "e" +/- n.
std::string FormatExponent(Extended x, int digits);

} // namespace quantix
