#pragma once

#include "model/Category.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace quantix::test {

// Paths are UTF-8, as the program holds them.
inline std::string readFile(const std::string& path) {
    std::ifstream in(pathOf(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(pathOf(path), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Bytes from a text of hex pairs separated by spaces: "09 06 0E".
inline std::string hex(const char* text) {
    std::string out;
    std::istringstream in(text);
    std::string pair;
    while (in >> pair) out += static_cast<char>(std::stoi(pair, nullptr, 16));
    return out;
}

inline std::string toHex(const std::string& bytes) {
    std::string out;
    char piece[4];
    for (unsigned char c : bytes) {
        std::snprintf(piece, sizeof piece, out.empty() ? "%02X" : " %02X", c);
        out += piece;
    }
    return out;
}

// The package of the format's worked example: "Custom Package", active, one category Time with
// s (1) and min (60), Value 1, selected unit 1, nothing custom or hidden.
inline void fillExample(TCategories& package) {
    package.Active = true;
    package.PackageName = "Custom Package";
    package.AddCategory("Time");
    TCategory& time = package.CategoryAt(0);
    time.AddUnit("s", "seconds", 1);
    time.AddUnit("min", "minutes", 60);
    time.SelectedUnit = 1;
    time.Custom = false;
    for (auto& unit : time.UnitItems) unit->Custom = false;
}

// Its 97 bytes.
inline std::string exampleBytes() {
    return hex("09 06 0E") + "Custom Package" + hex("01 06 04") + "Time" + hex("01") +
           hex("06 01") + "s" + hex("06 07") + "seconds" +
           hex("05 00 00 00 00 00 00 00 80 FF 3F 08 08") + hex("06 03") + "min" + hex("06 07") +
           "minutes" + hex("05 00 00 00 00 00 00 00 F0 04 40 08 08") + hex("00") +
           hex("05 00 00 00 00 00 00 00 80 FF 3F 02 00 02 00 02 01 08 00");
}

// Everything a package holds, in one comparable line.
inline std::string describe(const TCategories& package) {
    std::ostringstream out;
    out.precision(21);
    out << (package.Active ? "active " : "inactive ") << '"' << package.PackageName << '"';
    for (const auto& category : package.Items) {
        out << " | " << category->Name << " [";
        for (const auto& unit : category->UnitItems)
            out << ' ' << unit->Symbol << '/' << unit->Name << '=' << unit->Factor
                << (unit->Custom ? " custom" : "") << (unit->Hidden ? " hidden" : "");
        out << " ] v=" << category->Value << " d=" << category->DefaultUnit
            << " i=" << category->InputUnit << " s=" << category->SelectedUnit
            << (category->Custom ? " custom" : "");
    }
    return out.str();
}

} // namespace quantix::test
