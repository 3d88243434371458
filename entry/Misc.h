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

// Expression evaluator. Texts are Windows-1252 bytes; numbers are read as entry/NumberText.h
// reads them, with DecimalSeparator() (platform/Locale.h). Arithmetic faults raise the EMathError
// family or EDivByZero.
Extended EvaluateExpression(const std::string& text);
Extended EvaluateTerm(const std::string& text);
bool IsFunctionName(const std::string& text);
Extended Factorial(Extended x);

} // namespace quantix
