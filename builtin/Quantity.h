#pragma once

#include "platform/Exception.h"
#include "platform/Extended.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

namespace quantix {

class TCategories;
class TCategory;

// Exponents of the base quantities: length, mass, time, current, temperature, amount,
// luminous intensity, and angle, information and currency, which the catalogue converts as
// quantities of their own.
enum BaseQuantity {
    kLength,
    kMass,
    kTime,
    kCurrent,
    kTemperature,
    kAmount,
    kLuminous,
    kAngle,
    kInformation,
    kCurrency,
    kBaseCount
};

struct Dimension {
    std::array<std::int8_t, kBaseCount> e{};
    bool operator==(const Dimension&) const = default;
};

// "kg·m²/s³·A" (Windows-1252), "1" for a pure number.
std::string DimensionText(const Dimension& d);

// What the core knows of a built-in category: its dimension and the SI value of a unit it
// holds (`reference`, its default unit as installed).
struct CategoryDimension {
    const char* name;
    Dimension dimension;
    const char* reference;
    Extended referenceSI;
};
std::span<const CategoryDimension> BuiltinDimensions();
const CategoryDimension* BuiltinDimension(const std::string& categoryName);

// A spelling people type for a catalogue unit.
struct UnitAlias {
    const char* spelling;
    const char* category;
    const char* symbol;
};
std::span<const UnitAlias> UnitAliases();

// A value of the catalogue that differs from today's legal one, kept on purpose.
struct OlderDefinition {
    const char* category;
    const char* symbol;
    const char* note;
};
std::span<const OlderDefinition> OlderDefinitions();

// An entry the reader refuses. `unknown` when a word names no unit at all.
class QuantityError : public Exception {
public:
    QuantityError(std::string message, bool unknown)
        : Exception(std::move(message)), m_unknown(unknown) {}
    bool unknown() const { return m_unknown; }

private:
    bool m_unknown;
};

// A quantity placed in the catalogue: `value` in unit `unit` of category `category`.
struct Quantity {
    int category = -1;
    int unit = -1;
    Extended value = 0;
    std::string note; // the choice made between categories of one dimension, when there was one
};

// Reads quantities ("60 km/h", "5 ft 10 in", "kg*m/s^2") against one catalogue. Texts are
// Windows-1252. Build it once per catalogue; the catalogue must outlive it and not change.
class QuantityReader {
public:
    // `only` >= 0 limits the readings to that category.
    explicit QuantityReader(const TCategories& catalogue, int only = -1);

    // A text the evaluator does not take on its own but that starts with a value: a
    // candidate for Read. Every entry the evaluator takes is no quantity. Needs no catalogue,
    // so a caller can ask before it builds a reader.
    static bool HasUnitPart(const std::string& text);

    // The quantity of `text`. With `preferred` >= 0, that category wins where the text has
    // readings of several dimensions. QuantityError when it cannot be placed.
    Quantity Read(const std::string& text, int preferred = -1, bool timeAsked = false) const;

    // The value of `text` in the unit expression `target`, with the category and unit the
    // target names (unit -1 when it is no unit of the catalogue).
    struct Converted {
        Quantity from;
        int category = -1;
        int unit = -1;
        Extended value = 0;
    };
    Converted Convert(const std::string& text, const std::string& target) const;

    // "5 ft 10.8661 in": the quantity in the units `targets` (every one but the last whole).
    std::vector<std::pair<int, Extended>>
    Mixed(const std::string& text, const std::vector<std::string>& targets, int& category) const;

    // Dimension and SI value of a unit of the catalogue; nullopt for a category the core does
    // not know.
    std::optional<Dimension> DimensionOf(int category) const;
    std::optional<Extended> SIValue(int category, int unit) const;

    // The nearest symbols and spellings to a word, for "did you mean".
    std::vector<std::string> Nearest(const std::string& word) const;

    struct Reading {
        Dimension dim;
        Extended si = 1;
        int category = -1; // the catalogue unit the reading names, when one
        int unit = -1;
        bool known = true;     // false: a category without dimension; only the unit itself
        bool absolute = false; // a temperature reading, converted by the formulas
        int rank = 0;          // 0 exact symbol, 1 alias, 2 prefixed
    };

private:
    struct Term {
        Extended value;
        std::vector<Reading> readings;
        std::string unitText;
    };

    std::vector<Reading> atomReadings(const std::string& atom, bool lone) const;
    std::vector<Reading> unitReadings(const std::string& text) const;
    std::vector<Term> terms(const std::string& text, bool timeAsked) const;
    Quantity place(const std::vector<Term>& t, const std::vector<Reading>* target, int preferred,
                   Dimension* chosen, Extended* siTotal) const;
    Reading readingOf(int category, int unit, int rank) const;
    [[noreturn]] void failUnknown(const std::string& word) const;

    mutable std::string m_targetText; // for messages of Convert
    const TCategories& m_catalogue;
    int m_only;
    std::vector<std::optional<Dimension>> m_dims; // per category
    std::vector<Extended> m_scale;                // SI per unit factor, per category
    std::vector<int> m_temperature;               // categories named Temperature
    std::unordered_map<std::string, std::vector<std::pair<int, int>>> m_symbols;
    std::unordered_map<std::string, std::vector<std::pair<int, int>>> m_aliases;
};

} // namespace quantix
