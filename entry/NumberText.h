#pragma once

#include "platform/Extended.h"

#include <string>
#include <string_view>

namespace quantix {

// Number texts: reading and writing Extended values without the process locale. Texts are
// Windows-1252 bytes; entries and written numbers use DecimalSeparator() (platform/Locale.h).

// ---------------------------------------------------------------------------------------------
// Reading

// The value of [-] intDigits.fracDigits × 10^exponent, correctly rounded (to nearest, ties to
// even). The digit parts hold only '0'..'9' and may be empty (both empty is zero). Returns
// false, leaving `out` untouched, when the value is beyond the Extended range; a value too
// small for it becomes the nearest tiny value or a zero of its sign.
bool DecimalToExtended(bool negative, std::string_view intDigits, std::string_view fracDigits,
                       long long exponent, Extended& out);

// An entry's decimal number: [+|-] digits [separator digits] [e|E [+|-] digits], nothing else.
// A lone separator reads as 0 and an exponent letter without digits as exponent 0; exponent
// digits are read while the exponent is below 500, so one more digit makes the text invalid.
// False, leaving `out` untouched, for any other text and for values beyond the range.
bool ReadDecimal(std::string_view text, Extended& out);

// "$" and one or more hexadecimal digits, at most 32 significant bits, taken as a signed 32-bit
// pattern ($FFFFFFFF is -1). False, leaving `out` untouched, for any other text.
bool ReadHex(std::string_view text, Extended& out);

// ---------------------------------------------------------------------------------------------
// Writing

// A value rounded to `digits` (1..18) significant decimal digits: value = 0.Digits × 10^Exponent.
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
// 11 and 'E' by the entry field, the precision and 'e' by the conversion table.
std::string FormatGeneral(Extended x, int digits, char expLetter);

// Exponent form of the conversion table: d.ddd (digits-1 places, zero-filled) "e" +/- n.
std::string FormatExponent(Extended x, int digits);

// A conversion-table value with `precision` significant digits, in exponent form or general form.
std::string FormatValue(Extended value, int precision, bool exponentForm);

// The same text written to `out`, which holds kNumberTextCapacity bytes (precision at most 18);
// returns its length.
constexpr std::size_t kNumberTextCapacity = 64;
std::size_t FormatValueTo(char* out, Extended value, int precision, bool exponentForm);

// The value that the general text of x with `digits` significant digits reads back to (the
// evaluator's intermediate results), found without writing the text. False for INF and NAN.
bool RoundToDigits(Extended x, int digits, Extended& out);

} // namespace quantix
