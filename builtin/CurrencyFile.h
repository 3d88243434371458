#pragma once

#include <string>

namespace quantix {

class TCategory;

// programDir ends with '/'.
std::string CurrencyFilePath(const std::string& programDir);

// The default content of "Currency.txt": 179 lines, each ending in CR LF.
std::string DefaultCurrencyText();

// Writes the default "Currency.txt" (179 lines, CR LF) unless a file of that name exists.
// The file appears complete or not at all; failures are EInOutError with the file texts.
void WriteCurrencyFile(const std::string& programDir);

// Fills the freshly added "Currency" category: writes the default file when missing, adds
// "USD" (the default unit, factor 1) and then one unit per data line of the file. A symbol or
// name longer than 255 characters is refused. Errors propagate and leave the units added so
// far.
void ReadCurrencyUnits(TCategory& currency, const std::string& programDir);

} // namespace quantix
