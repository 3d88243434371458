/*
 * Turns typed text such as "5 ft 3 in" into a number and a catalogue unit, and converts it to
 * another unit, a unit expression or a run of units. Building a reader gives the categories their
 * dimensions and SI scales and indexes the symbols and aliases; the later lookups rely on those
 * tables. Reading cuts the text into terms of value and unit, collects the possible readings of
 * each unit part, directly or through a small expression parser, and settles on one dimension that
 * the terms share. Conversion goes through SI values, except within a single category, which
 * converts by itself. Text that fits nothing, or fits several meanings, ends in a QuantityError.
 */
#include "builtin/Quantity.h"

#include "entry/Misc.h"
#include "model/Category.h"
#include "platform/Locale.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <iterator>
#include <string_view>

namespace quantix {

namespace {

// Builds a dimension from exponents given in base order, so the position of an argument is its
// meaning. dim(2, 1, -3) is m² kg/s³, the dimension of power. The order must stay the one that
// kNames in DimensionText and the base index constants use, or dimensions would be printed and
// compared under the wrong base.
constexpr Dimension dim(int l, int m = 0, int t = 0, int i = 0, int th = 0, int n = 0, int j = 0,
                        int angle = 0, int info = 0, int cur = 0) {
    Dimension d;
    d.e = {std::int8_t(l), std::int8_t(m), std::int8_t(t),     std::int8_t(i),    std::int8_t(th),
           std::int8_t(n), std::int8_t(j), std::int8_t(angle), std::int8_t(info), std::int8_t(cur)};
    return d;
}

// Strings are Windows-1252: \xB0 degree, \xB2 and \xB3 superscript two and three.
// clang-format off
const CategoryDimension kDimensions[] = {
    {"Length", dim(1), "m", 1.0L},
    {"Area", dim(2), "m\xB2", 1.0L},
    // The liter and the units held in it are today's; the metric cubic units are held in the
    // liter of 1901 (see the older definitions below).
    {"Volume", dim(3), "l", 1e-3L},
    {"Time", dim(0, 0, 1), "s", 1.0L},
    {"Velocity (Speed)", dim(1, 0, -1), "m/s", 1.0L},
    {"Acceleration", dim(1, 0, -2), "m/s\xB2", 1.0L},
    {"Mass", dim(0, 1), "kg", 1.0L},
    {"Force (Weight)", dim(1, 1, -2), "N", 1.0L},
    {"Pressure (Stress)", dim(-1, 1, -2), "Pa", 1.0L},
    {"Density", dim(-3, 1), "kg/m\xB3", 1.0L},
    {"Subgrade Modulus", dim(-3, 1), "kg/m\xB3", 1.0L},
    {"Temperature", dim(0, 0, 0, 0, 1), "K", 1.0L},
    {"Metric Prefixes", dim(0), "B", 1.0L},
    {"Angle", dim(0, 0, 0, 0, 0, 0, 0, 1), "rad", 1.0L},
    {"Torque (Moment)", dim(2, 1, -2), "dyne-cm", 1e-7L},
    {"Energy (Work)", dim(2, 1, -2), "J", 1.0L},
    {"Power", dim(2, 1, -3), "W", 1.0L},
    {"Unit Weight & Mass Density", dim(-2, 1, -2), "gf/cm\xB3", 9806.65L},
    {"Kinematic Viscosity (Coefficient of Consolidation)", dim(2, 0, -1), "m\xB2/s", 1.0L},
    {"Moments of Inertia", dim(4), "m^4", 1.0L},
    {"Angular Velocity", dim(0, 0, -1, 0, 0, 0, 0, 1), "rad/s", 1.0L},
    {"Angular Acceleration", dim(0, 0, -2, 0, 0, 0, 0, 1), "rad/s\xB2", 1.0L},
    {"Capacitance", dim(-2, -1, 4, 2), "F", 1.0L},
    {"Charge", dim(0, 0, 1, 1), "C", 1.0L},
    {"Current", dim(0, 0, 0, 1), "A", 1.0L},
    {"Dynamic Viscosity", dim(-1, 1, -1), "Pa-s", 1.0L},
    // Lux is candela steradian per square metre; the steradian counts as angle squared, which
    // tells illuminance from luminance.
    {"Illuminance", dim(-2, 0, 0, 0, 0, 0, 1, 2), "lx", 1.0L},
    {"Inductance", dim(2, 1, -2, -2), "H", 1.0L},
    {"Luminance", dim(-2, 0, 0, 0, 0, 0, 1), "cd/m\xB2", 1.0L},
    {"Magnetic Flux", dim(2, 1, -2, -1), "Wb", 1.0L},
    {"Specific Heat", dim(2, 0, -2, 0, -1), "J/kg\xB0" "C", 1.0L},
    {"Thermal Conductivity", dim(1, 1, -3, 0, -1), "W/m\xB0" "C", 1.0L},
    {"Voltage", dim(2, 1, -3, -1), "V", 1.0L},
    {"Flexural Rigidity (Bending Sitffness)", dim(3, 1, -2), "kN-m\xB2", 1000.0L},
    {"Currency", dim(0, 0, 0, 0, 0, 0, 0, 0, 0, 1), "", 1.0L},
    {"Computer Bits", dim(0, 0, 0, 0, 0, 0, 0, 0, 1), "b", 1.0L},
    {"Temperature Difference", dim(0, 0, 0, 0, 1), "dK", 1.0L},
};

// Each row is a spelling, the category and the symbol it stands for there. A row takes effect only
// when the catalogue holds that category and symbol under exactly these names, so renaming a unit
// silently switches off its aliases. Row order matters too: Nearest offers its suggestions in this
// order.
const UnitAlias kAliases[] = {
    {"\xB0" "C", "Temperature", "C\xB0"}, {"degC", "Temperature", "C\xB0"},
    {"celsius", "Temperature", "C\xB0"}, {"Celsius", "Temperature", "C\xB0"},
    {"\xB0" "F", "Temperature", "F\xB0"}, {"degF", "Temperature", "F\xB0"},
    {"fahrenheit", "Temperature", "F\xB0"}, {"Fahrenheit", "Temperature", "F\xB0"},
    {"kelvin", "Temperature", "K"}, {"Kelvin", "Temperature", "K"},
    {"\xB0" "R", "Temperature", "R\xB0"}, {"degR", "Temperature", "R\xB0"},
    {"rankine", "Temperature", "R\xB0"},
    {"dC", "Temperature Difference", "dC\xB0"}, {"delta_degC", "Temperature Difference", "dC\xB0"},
    {"dF", "Temperature Difference", "dF\xB0"}, {"delta_degF", "Temperature Difference", "dF\xB0"},
    {"dR", "Temperature Difference", "dR\xB0"},
    {"h", "Time", "hr"}, {"hour", "Time", "hr"}, {"hours", "Time", "hr"},
    {"minute", "Time", "min"}, {"minutes", "Time", "min"},
    {"sec", "Time", "s"}, {"second", "Time", "s"}, {"seconds", "Time", "s"},
    {"days", "Time", "day"}, {"year", "Time", "yr"}, {"years", "Time", "yr"},
    {"km/h", "Velocity (Speed)", "kph"}, {"kmh", "Velocity (Speed)", "kph"},
    {"mi/h", "Velocity (Speed)", "mph"}, {"kn", "Velocity (Speed)", "knot"},
    {"m^2", "Area", "m\xB2"}, {"m2", "Area", "m\xB2"}, {"sq m", "Area", "m\xB2"},
    {"cm^2", "Area", "cm\xB2"}, {"km^2", "Area", "km\xB2"}, {"ft^2", "Area", "ft\xB2"},
    {"sq ft", "Area", "ft\xB2"}, {"in^2", "Area", "in\xB2"}, {"sq in", "Area", "in\xB2"},
    {"sq mi", "Area", "mi\xB2"}, {"acre", "Area", "a"}, {"acres", "Area", "a"},
    {"m^3", "Volume", "m\xB3"}, {"m3", "Volume", "m\xB3"}, {"cu m", "Volume", "m\xB3"},
    {"cm^3", "Volume", "cc"}, {"ft^3", "Volume", "ft\xB3"}, {"cu ft", "Volume", "ft\xB3"},
    {"in^3", "Volume", "in\xB3"}, {"cu in", "Volume", "in\xB3"}, {"cu yd", "Volume", "yd\xB3"},
    {"L", "Volume", "l"}, {"litre", "Volume", "l"}, {"liter", "Volume", "l"},
    {"litres", "Volume", "l"}, {"liters", "Volume", "l"}, {"mL", "Volume", "ml"},
    {"'", "Length", "ft"}, {"\"", "Length", "in"}, {"foot", "Length", "ft"},
    {"feet", "Length", "ft"}, {"inch", "Length", "in"}, {"inches", "Length", "in"},
    {"yard", "Length", "yd"}, {"yards", "Length", "yd"}, {"mile", "Length", "mi"},
    {"miles", "Length", "mi"}, {"meter", "Length", "m"}, {"meters", "Length", "m"},
    {"metre", "Length", "m"}, {"metres", "Length", "m"}, {"um", "Length", "\xB5"},
    {"micron", "Length", "\xB5"}, {"ly", "Length", "light yr"}, {"pc", "Length", "parsec"},
    {"lb", "Mass", "lbm"}, {"lbs", "Mass", "lbm"}, {"pound", "Mass", "lbm"},
    {"pounds", "Mass", "lbm"}, {"gram", "Mass", "g"}, {"grams", "Mass", "g"},
    {"kilogram", "Mass", "kg"}, {"kilograms", "Mass", "kg"},
    {"newton", "Force (Weight)", "N"}, {"Nm", "Torque (Moment)", "N-m"},
    {"Wh", "Energy (Work)", "W-hr"}, {"kWh", "Energy (Work)", "kW-hr"},
    {"BTU", "Energy (Work)", "Btu"}, {"joule", "Energy (Work)", "J"},
    {"watt", "Power", "W"}, {"watts", "Power", "W"},
    {"mmHg", "Pressure (Stress)", "mm Hg 0\xB0"}, {"inHg", "Pressure (Stress)", "in Hg 32\xB0"},
    {"deg", "Angle", "\xB0"}, {"degree", "Angle", "\xB0"}, {"degrees", "Angle", "\xB0"},
    {"arcmin", "Angle", "min"}, {"arcsec", "Angle", "s"}, {"grad", "Angle", "gr"},
    {"rev/min", "Angular Velocity", "rpm"}, {"rev/s", "Angular Velocity", "rps"},
    {"RPM", "Angular Velocity", "rpm"},
    {"u", "Metric Prefixes", "\xB5"}, {"micro", "Metric Prefixes", "\xB5"},
    {"amp", "Current", "A"}, {"amps", "Current", "A"}, {"volt", "Voltage", "V"},
    {"volts", "Voltage", "V"}, {"bit", "Computer Bits", "b"}, {"bits", "Computer Bits", "b"},
    {"byte", "Computer Bits", "B"}, {"bytes", "Computer Bits", "B"},
};

// Category, symbol and a note for units whose stored factor differs from the modern value. The
// notes are text only: no calculation here reads them, so a changed factor in the catalogue needs
// its note changed by hand.
const OlderDefinition kOlder[] = {
    {"Volume", "mm\xB3", "held in the liter of 1901 (1.000028 dm\xB3): 1 mm\xB3 = 0.999972 \xB5l; today 1 \xB5l"},
    {"Volume", "cc", "held in the liter of 1901 (1.000028 dm\xB3): 1 cc = 0.999972 ml; today 1 ml"},
    {"Volume", "m\xB3", "held in the liter of 1901 (1.000028 dm\xB3): 1 m\xB3 = 999.972 l; today 1000 l"},
    {"Volume", "gal UK", "4.54627955 l; today 4.54609 l"},
    {"Volume", "pk UK", "9.092 l; today 9.09218 l"},
    {"Volume", "bbl", "119.828 l; today 119.240471196 l (31.5 US gal)"},
    {"Length", "light yr", "9.46055e15 m; today 9.4607304725808e15 m"},
    {"Length", "parsec", "3.08374e16 m; today 3.0856775814913673e16 m"},
    {"Velocity (Speed)", "mach", "330.556 m/s; the speed of sound at sea level is 340.3 m/s at 15 \xB0" "C"},
    {"Energy (Work)", "cal", "4.1902 J; today the thermochemical calorie is 4.184 J"},
    {"Energy (Work)", "kcal", "4190.2 J; today 4184 J"},
    {"Energy (Work)", "Btu", "1055.87 J; today 1055.05585262 J (IT)"},
    {"Energy (Work)", "eV", "1.60219e-19 J; today 1.602176634e-19 J"},
    {"Charge", "faraday", "96487 C; today 96485.33212 C"},
    {"Power", "t", "3517 W; today 3516.853 W (12000 Btu/hr)"},
    {"Voltage", "sV", "299.79 V; today 299.792458 V"},
    {"Dynamic Viscosity", "kg/m-hr", "held to 3 digits: 0.278 cp; exactly 0.2777... cp"},
    {"Dynamic Viscosity", "lb/ft-hr", "held to 3 digits: 0.413 cp; today 0.41337887 cp"},
};
// clang-format on

struct Prefix {
    // The prefix as typed; both the micro sign and a plain "u" are listed for 1e-6.
    const char* text;
    Extended factor;
};
// Prefixes that atomReadings tries on a word with no reading of its own. Each one is tried, not
// just the first that fits, and a split counts only if the remainder is in kPrefixable: "dam"
// splits as "da" + "m", while "d" + "am" comes to nothing.
const Prefix kPrefixes[] = {
    {"da", 1e1L}, {"Y", 1e24L},  {"Z", 1e21L},  {"E", 1e18L},    {"P", 1e15L},
    {"T", 1e12L}, {"G", 1e9L},   {"M", 1e6L},   {"k", 1e3L},     {"h", 1e2L},
    {"d", 1e-1L}, {"c", 1e-2L},  {"m", 1e-3L},  {"\xB5", 1e-6L}, {"u", 1e-6L},
    {"n", 1e-9L}, {"p", 1e-12L}, {"f", 1e-15L}, {"a", 1e-18L},
};
// SI units that take a prefix, with the category that holds them.
const UnitAlias kPrefixable[] = {
    {"m", "Length", "m"},          {"g", "Mass", "g"},           {"s", "Time", "s"},
    {"A", "Current", "A"},         {"N", "Force (Weight)", "N"}, {"Pa", "Pressure (Stress)", "Pa"},
    {"J", "Energy (Work)", "J"},   {"W", "Power", "W"},          {"C", "Charge", "C"},
    {"V", "Voltage", "V"},         {"F", "Capacitance", "F"},    {"H", "Inductance", "H"},
    {"Wb", "Magnetic Flux", "Wb"}, {"l", "Volume", "l"},         {"L", "Volume", "l"},
    {"rad", "Angle", "rad"},       {"lx", "Illuminance", "lx"},
};

// Symbols of several categories that, inside a product or quotient, mean the one unit people
// build units from: m/s is metres per second, not per stere or arc second.
const UnitAlias kCompoundHome[] = {
    {"s", "Time", "s"},   {"min", "Time", "min"}, {"g", "Mass", "g"},
    {"oz", "Mass", "oz"}, {"t", "Mass", "t"},     {"A", "Current", "A"},
};

// The category of bare prefixes. It is kept out of products in atomReadings and is not offered as
// the category of a computed dimension in place.
constexpr const char* kMetricPrefixes = "Metric Prefixes";
constexpr const char* kTemperatureName = "Temperature";

// Decides which characters form a word of a unit. 0xB0 is the degree sign and 0xB5 the micro sign;
// digits, superscripts, '^', '/', '-' and the raised dot are left out so that they end the word.
// The parameter is unsigned because a signed char would hold 0xB0 as a negative number and the
// comparison would fail.
bool isUnitChar(unsigned char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == 0xB0 || c == 0xB5 ||
           c == '\'' || c == '"' || c == '_';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

// Cuts blanks and tabs from both ends and returns a copy, so the result stays valid after the text
// behind the view is gone. Text of blanks alone becomes an empty string.
std::string trimmed(std::string_view s) {
    while (!s.empty() && isBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back()))
        s.remove_suffix(1);
    return std::string(s);
}

// Multiplies each exponent by k. This is the dimension of a k-th power, and with k = -1 that of a
// reciprocal: m/s to the power 2 goes from (1, -1) in length and time to (2, -2).
Dimension scaled(const Dimension& d, int k) {
    Dimension r;
    for (int i = 0; i < kBaseCount; ++i)
        r.e[i] = std::int8_t(d.e[i] * k);
    return r;
}
Dimension added(const Dimension& a, const Dimension& b) {
    Dimension r;
    for (int i = 0; i < kBaseCount; ++i)
        r.e[i] = std::int8_t(a.e[i] + b.e[i]);
    return r;
}

// A relative comparison, so it works alike for 1e-19 and 1e16. The bound is inclusive, which makes
// two zeros equal. Its tight limit serves to drop duplicate readings, not to recognise catalogue
// units.
bool near(Extended a, Extended b) {
    return std::fabs(a - b) <= 1e-9L * std::max(std::fabs(a), std::fabs(b));
}
// The catalogue holds some factors to seven digits: lbf*ft is its lbf-ft within that.
bool sameUnit(Extended a, Extended b) {
    // One part in a million: 1.3558179 and 1.3558180 count as the same unit, 1.3558 and 1.3559 do
    // not.
    return std::fabs(a - b) <= 1e-6L * std::max(std::fabs(a), std::fabs(b));
}

// Edit distance for short words.
std::size_t distance(const std::string& a, const std::string& b) {
    // Keeps a single row of the edit distance table. Before position j is overwritten, row[j]
    // holds the value from the line above and diag the one above to the left. For "ftt" against
    // "ft" the row goes 0 1 2, then 1 0 1, then 2 1 0, then 2 becomes 3 in front and the last
    // entry ends as 1.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j)
        row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        std::size_t diag = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t up = row[j];
            // The cheapest of deleting a letter, inserting one, or replacing one; the replacement
            // is free when the letters agree.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + (a[i - 1] != b[j - 1])});
            diag = up;
        }
    }
    return row[b.size()];
}

std::string joined(const std::vector<std::string>& items, const char* sep = ", ") {
    std::string text;
    for (const std::string& item : items) {
        if (!text.empty()) text += sep;
        text += item;
    }
    return text;
}

} // namespace

// Writes a dimension in base units for messages. The voltage exponents, for instance, give
// "kg·m²/s³/A", and a dimension with all exponents zero gives "1".
std::string DimensionText(const Dimension& d) {
    static const char* const kNames[kBaseCount] = {"m",   "kg", "s",   "A",   "K",
                                                   "mol", "cd", "rad", "bit", "currency"};
    // The printing order differs from the storage order: mass comes before length, so a force
    // reads "kg·m/s²". Both arrays are indexed by base and need an entry for each base.
    static const int kOrder[kBaseCount] = {kMass,   kLength,   kTime,  kCurrent,     kTemperature,
                                           kAmount, kLuminous, kAngle, kInformation, kCurrency};
    const auto part = [](const char* name, int e) {
        std::string s = name;
        if (e == 2)
            s += '\xB2';
        else if (e == 3)
            s += '\xB3';
        else if (e != 1)
            s += '^' + std::to_string(e);
        return s;
    };
    // Left to right in base order, each factor after its own '*' or '/': "kg\xB7m\xB2/s\xB3\xB7A"
    // is read back the same way by the unit reader.
    std::string text;
    for (int i : kOrder) {
        if (d.e[i] == 0) continue;
        // A negative exponent is printed as a division by its positive power. When nothing
        // precedes it, a "1" has to stand in front, so a pure frequency reads "1/s".
        if (d.e[i] < 0)
            text += (text.empty() ? "1/" : "/") + part(kNames[i], -d.e[i]);
        else
            text += (text.empty() ? "" : "\xB7") + part(kNames[i], d.e[i]);
    }
    if (text.empty()) text = "1";
    return text;
}

std::span<const CategoryDimension> BuiltinDimensions() {
    return kDimensions;
}

// Searches the table for the exact name, with case and spacing. The result points into the static
// table and must not be freed; null means a category that is not in it, which the reader then
// treats as having no known dimension.
const CategoryDimension* BuiltinDimension(const std::string& name) {
    for (const CategoryDimension& d : kDimensions)
        if (name == d.name) return &d;
    return nullptr;
}

std::span<const UnitAlias> UnitAliases() {
    return kAliases;
}
std::span<const OlderDefinition> OlderDefinitions() {
    return kOlder;
}

// Prepares all lookups once. With only >= 0, symbols and aliases come from that one category, yet
// dimensions and scales are still worked out for each category, because place compares across the
// whole catalogue. The maps hold category and unit indexes, so units added, removed or moved later
// call for a new reader.
QuantityReader::QuantityReader(const TCategories& catalogue, int only)
    : m_catalogue(catalogue), m_only(only) {
    const int n = catalogue.Count();
    m_dims.resize(static_cast<std::size_t>(n));
    m_scale.assign(static_cast<std::size_t>(n), 0);
    for (int c = 0; c < n; ++c) {
        const TCategory& category = catalogue.CategoryAt(c);
        if (category.IsTemperature()) m_temperature.push_back(c);
        const CategoryDimension* d = BuiltinDimension(category.Name);
        if (d) {
            // The SI value of a unit follows from the one unit whose value the core knows;
            // the user's own units and a changed default unit come along with it.
            int ref = -1;
            // An entry without a reference symbol is measured against the category's default unit.
            // Otherwise the unit with the reference symbol is looked up, and ref stays -1 if the
            // user has removed or renamed it.
            if (*d->reference == 0)
                ref = category.DefaultUnit;
            else
                for (int u = 0; u < category.UnitCount(); ++u)
                    if (category.UnitAt(u).Symbol == d->reference) ref = u;
            // Only a reference that exists and has a positive factor gives the category a
            // dimension; this also keeps the division below from dividing by zero. Without one,
            // m_dims stays empty and the units of the category can only stand alone.
            if (ref >= 0 && ref < category.UnitCount() && category.UnitAt(ref).Factor > 0) {
                m_dims[c] = d->dimension;
                // The scale turns a unit's stored factor into its SI value. If the liter had
                // factor 1, the scale would be 1e-3, and a unit with factor 1000 would come out as
                // 1 m³.
                m_scale[c] = d->referenceSI / category.UnitAt(ref).Factor;
            }
        }
        if (only >= 0 && c != only) continue;
        // One symbol can belong to several categories, so it maps to a list. "s", for example, is
        // a unit of Time and also of Angle, and the choice between them is left until the other
        // terms are known.
        for (int u = 0; u < category.UnitCount(); ++u)
            m_symbols[category.UnitAt(u).Symbol].emplace_back(c, u);
    }
    // Aliases are resolved to indexes here, so later lookups need no comparison of names. A
    // spelling whose category or symbol the catalogue lacks gets no entry, and the code that uses
    // m_aliases must expect that.
    for (const UnitAlias& a : kAliases) {
        for (int c = 0; c < n; ++c) {
            if (only >= 0 && c != only) continue;
            const TCategory& category = catalogue.CategoryAt(c);
            if (category.Name != a.category) continue;
            for (int u = 0; u < category.UnitCount(); ++u)
                if (category.UnitAt(u).Symbol == a.symbol) m_aliases[a.spelling].emplace_back(c, u);
        }
    }
}

// Empty when the category has no known dimension. An index outside the catalogue, including a
// negative one, makes at() throw std::out_of_range.
std::optional<Dimension> QuantityReader::DimensionOf(int category) const {
    return m_dims.at(static_cast<std::size_t>(category));
}

// The size of one unit in SI, or empty when the category has no dimension. The unit index must be
// valid: readings of prefixed or composed units carry -1 and must not be passed here.
std::optional<Extended> QuantityReader::SIValue(int category, int unit) const {
    const auto c = static_cast<std::size_t>(category);
    if (!m_dims.at(c)) return std::nullopt;
    const TCategory& cat = m_catalogue.CategoryAt(category);
    if (cat.IsTemperature()) {
        // For temperatures this is the size of one degree without the zero offset, chosen by the
        // first letter of the symbol: 9 Fahrenheit degrees are 9 * 5/9 = 5 kelvins. It therefore
        // suits differences and products, not a conversion between absolute temperatures.
        const char s = cat.UnitAt(unit).Symbol.empty() ? 0 : cat.UnitAt(unit).Symbol.front();
        return s == 'F' || s == 'R' ? 5.0L / 9 : 1.0L;
    }
    return cat.UnitAt(unit).Factor * m_scale[c];
}

// Makes the reading for one catalogue unit. The rank tells how directly the text named it: 0 for
// the exact symbol, 1 for an alias or "u" typed for micro, 2 for a prefix split off. place prefers
// the lowest.
QuantityReader::Reading QuantityReader::readingOf(int c, int u, int rank) const {
    Reading r;
    r.category = c;
    r.unit = u;
    r.rank = rank;
    if (const auto d = m_dims[static_cast<std::size_t>(c)]) {
        r.dim = *d;
        r.si = *SIValue(c, u);
        r.absolute = m_catalogue.CategoryAt(c).IsTemperature();
    } else {
        // Without a dimension, dim and si carry no information, so code using a reading has to
        // test known before it looks at them.
        r.known = false;
    }
    return r;
}

// Finds what a single word can mean, going from the most direct match to the least and stopping at
// the first stage that yields something: symbols and aliases, then "u" as the micro sign, then an
// SI prefix. With lone set the word is the entire unit and keeps all its meanings; otherwise it is
// a factor in an expression. An empty result means the word is unknown.
std::vector<QuantityReader::Reading> QuantityReader::atomReadings(const std::string& atom,
                                                                  bool lone) const {
    std::vector<Reading> out;
    const auto take =
        [&](const std::unordered_map<std::string, std::vector<std::pair<int, int>>>& map,
            const std::string& key, int rank) {
            const auto it = map.find(key);
            if (it == map.end()) return;
            for (const auto& [c, u] : it->second) {
                Reading r = readingOf(c, u, rank);
                // Inside a product a prefix is no unit, a temperature is a difference and a unit
                // without dimension cannot take part.
                if (!lone) {
                    if (!r.known || m_catalogue.CategoryAt(c).Name == kMetricPrefixes) continue;
                    r.absolute = false;
                }
                out.push_back(r);
            }
        };
    take(m_symbols, atom, 0);
    take(m_aliases, atom, 1);
    // Narrows a factor with several meanings to its usual one, so that "g" in "g/cm" is the gram.
    // A lone word skips this, since the target or the preferred category can still decide.
    if (!lone && out.size() > 1) {
        for (const UnitAlias& home : kCompoundHome) {
            if (atom != home.spelling) continue;
            std::erase_if(out, [&](const Reading& r) {
                return m_catalogue.CategoryAt(r.category).Name != home.category;
            });
        }
    }
    if (!out.empty()) return out;
    // Someone without a micro key types "ug"; this looks for the catalogue's own micro symbol
    // first, which keeps its category and unit index. The prefix loop would give only a value with
    // no unit index.
    if (atom.size() > 1 && atom[0] == 'u') {
        take(m_symbols, "\xB5" + atom.substr(1), 1);
        if (!out.empty()) return out;
    }
    for (const Prefix& p : kPrefixes) {
        const std::string_view pre = p.text;
        // The word must be longer than the prefix, so that "k" alone does not become a prefix on
        // an empty unit.
        if (atom.size() <= pre.size() || !std::string_view(atom).starts_with(pre)) continue;
        const std::string base = atom.substr(pre.size());
        for (const UnitAlias& si : kPrefixable) {
            if (base != si.spelling) continue;
            // Looks up the catalogue symbol rather than the typed base, so a base "L" is found
            // under "l". The same symbol in other categories is skipped: the "s" of "ns" is the
            // second, not the one of Angle.
            const auto it = m_symbols.find(si.symbol);
            if (it == m_symbols.end()) continue;
            for (const auto& [c, u] : it->second) {
                if (m_catalogue.CategoryAt(c).Name != si.category) continue;
                Reading r = readingOf(c, u, 2);
                if (!r.known) continue;
                // The prefixed unit is no unit of the catalogue, but its category is known.
                r.si *= p.factor;
                r.unit = -1;
                out.push_back(r);
            }
        }
    }
    return out;
}

namespace {

// Unit expression parser: products by blank, '*', '·' or '-', quotients by '/', powers by
// '^', '²', '³' or digits after the symbol, and parentheses. Blank, '·' and '-' bind more
// tightly than '*' and '/', so "J/kg K" is a joule per kilogram kelvin.
class UnitParser {
public:
    using Reading = QuantityReader::Reading;
    using Readings = std::vector<Reading>;
    using Lookup = std::function<Readings(const std::string&, bool)>;

    // Keeps a view of the text and a reference to the lookup, so both must outlive the parser.
    // Passing a lambda directly would bind the reference to a temporary std::function that dies at
    // the end of the statement; unitReadings therefore stores it in a named variable first.
    UnitParser(std::string_view text, const Lookup& lookup) : m_s(text), m_lookup(lookup) {}

    // Reads the outermost level and insists that the text is used up. A stray character such as
    // the ")" in "m)" is thus an error and not quietly ignored.
    Readings parse() {
        Readings r = quotient();
        skipBlanks();
        if (m_p != m_s.size()) fail();
        return r;
    }

private:
    // Ambiguous factors multiply: three words with four meanings each would make 64 combinations.
    // The cap bounds that work, and combinations beyond it are dropped.
    static constexpr std::size_t kMostReadings = 32;

    // Reports a syntax error with an empty message; unitReadings replaces it with one that quotes
    // the whole unit text.
    [[noreturn]] void fail() { throw QuantityError("", false); }
    void skipBlanks() {
        while (m_p < m_s.size() && isBlank(m_s[m_p]))
            ++m_p;
    }

    // Pairs each reading of one side with each of the other; sign is 1 for a product and -1 for a
    // quotient. Pairs with the same dimension and nearly the same value are kept once, and the
    // result takes the weaker rank of its two parts. With m = 1 and cm = 0.01, "m/cm" gives one
    // reading of value 100 and no dimension.
    static Readings combine(const Readings& a, const Readings& b, int sign) {
        Readings out;
        for (const Reading& x : a)
            for (const Reading& y : b) {
                if (out.size() >= kMostReadings) return out;
                Reading r;
                r.dim = added(x.dim, scaled(y.dim, sign));
                r.si = sign > 0 ? x.si * y.si : x.si / y.si;
                r.rank = std::max(x.rank, y.rank);
                if (std::none_of(out.begin(), out.end(), [&](const Reading& o) {
                        return o.dim == r.dim && near(o.si, r.si);
                    }))
                    out.push_back(r);
            }
        return out;
    }

    // Works from left to right, so "W/m/K" is (W/m)/K. The raised dot is handled here, on a level
    // with '*' and '/': "kg·m²/s³·A" therefore multiplies by A at the end, which is how
    // DimensionText writes it.
    Readings quotient() {
        Readings r = product();
        while (true) {
            skipBlanks();
            if (m_p >= m_s.size()) return r;
            const char op = m_s[m_p];
            if (op != '*' && op != '/' && op != '\xB7') return r;
            ++m_p;
            r = combine(r, product(), op == '/' ? -1 : 1);
        }
    }

    // Joins factors written with a hyphen or a blank, which bind before any division: "J/kg K"
    // reaches quotient as J and the product "kg K". After a hyphen a further factor is required.
    Readings product() {
        Readings r = power();
        while (true) {
            std::size_t save = m_p;
            skipBlanks();
            if (m_p >= m_s.size()) return r;
            const char c = m_s[m_p];
            if (c == '-') {
                ++m_p;
                // A blank counts as multiplication only if a word or a parenthesis follows.
                // Otherwise the position goes back to before the blank, so quotient can look at
                // the operator itself.
                skipBlanks();
            } else if (m_p == save || !(isUnitChar(static_cast<unsigned char>(c)) || c == '(')) {
                m_p = save;
                return r;
            }
            r = combine(r, power(), 1);
        }
    }

    // Reads one factor with its optional exponent. '^' takes a minus sign and needs at least one
    // digit, so "s^-2" works and "s^" is an error.
    Readings power() {
        Readings base = primary();
        int k = 1;
        if (m_p < m_s.size()) {
            if (m_s[m_p] == '\xB2') {
                k = 2;
                ++m_p;
            } else if (m_s[m_p] == '\xB3') {
                k = 3;
                ++m_p;
            } else if (m_s[m_p] == '^') {
                ++m_p;
                bool negative = false;
                if (m_p < m_s.size() && m_s[m_p] == '-') {
                    negative = true;
                    ++m_p;
                }
                if (m_p >= m_s.size() || !isDigit(m_s[m_p])) fail();
                k = 0;
                // Stops once k has reached 100, which bounds the number however many digits
                // follow. Digits left over make the parse fail.
                while (m_p < m_s.size() && isDigit(m_s[m_p]) && k < 100)
                    k = k * 10 + (m_s[m_p++] - '0');
                if (negative) k = -k;
            }
        }
        // A power of 1 returns the readings untouched, so the unit keeps its place in the
        // catalogue; raised would clear it.
        if (k == 1) return base;
        return raised(base, k);
    }

    // Every reading to the power k: no longer one catalogue unit.
    static Readings raised(Readings readings, int k) {
        for (Reading& r : readings) {
            r.dim = scaled(r.dim, k);
            // The value is raised along with the dimension: cm at 0.01 to the power 2 is 0.0001
            // m². The rank is kept.
            r.si = std::pow(r.si, static_cast<Extended>(k));
            r.category = r.unit = -1;
        }
        return readings;
    }

    // Reads a parenthesised expression or one word. At least one unit character is needed, so an
    // operator with nothing behind it fails here.
    Readings primary() {
        skipBlanks();
        if (m_p < m_s.size() && m_s[m_p] == '(') {
            ++m_p;
            Readings r = quotient();
            skipBlanks();
            if (m_p >= m_s.size() || m_s[m_p] != ')') fail();
            ++m_p;
            return r;
        }
        const std::size_t start = m_p;
        while (m_p < m_s.size() && isUnitChar(static_cast<unsigned char>(m_s[m_p])))
            ++m_p;
        if (m_p == start) fail();
        std::size_t wordEnd = m_p;
        // "m2", "s2": digits straight after a symbol are its power.
        std::size_t digitsEnd = m_p;
        while (digitsEnd < m_s.size() && isDigit(m_s[digitsEnd]))
            ++digitsEnd;
        const std::string word(m_s.substr(start, wordEnd - start));
        if (digitsEnd > wordEnd) {
            const std::string withDigits(m_s.substr(start, digitsEnd - start));
            // The word with its digits is tried as a name first. "m2" is an alias for the square
            // metre, so it keeps its category and unit, whereas "s2" has no alias and normally
            // goes on to become the second raised to 2.
            Readings r = m_lookup(withDigits, false);
            if (!r.empty()) {
                m_p = digitsEnd;
                return r;
            }
        }
        Readings r = m_lookup(word, false);
        if (r.empty()) {
            // Two symbols written together: "kg\xB0C", "kWh".
            for (std::size_t cut = 1; cut < word.size() && r.empty(); ++cut) {
                const Readings a = m_lookup(word.substr(0, cut), false);
                if (a.empty()) continue;
                const Readings b = m_lookup(word.substr(cut), false);
                if (!b.empty()) r = combine(a, b, 1);
            }
        }
        if (r.empty()) throw QuantityError(word, true); // the word, for the caller's message
        if (digitsEnd > wordEnd) {
            int k = 0;
            for (std::size_t i = wordEnd; i < digitsEnd && k < 100; ++i)
                k = k * 10 + (m_s[i] - '0');
            m_p = digitsEnd;
            return raised(r, k);
        }
        return r;
    }

    std::string_view m_s;
    std::size_t m_p = 0;
    const Lookup& m_lookup;
};

} // namespace

// Gives the readings of a whole unit text, at least one, or throws. The direct lookup has to come
// before the parser, which would split "light yr" at its blank and would lose the category of a
// unit such as "N-m".
std::vector<QuantityReader::Reading> QuantityReader::unitReadings(const std::string& text) const {
    // A symbol as the catalogue or the alias table writes it, blanks and all, comes first.
    std::vector<Reading> whole = atomReadings(text, true);
    if (!whole.empty()) return whole;
    const UnitParser::Lookup lookup = [this](const std::string& atom, bool lone) {
        return atomReadings(atom, lone);
    };
    UnitParser parser(text, lookup);
    try {
        return parser.parse();
    } catch (const QuantityError& e) {
        // For an unknown word the exception carries just that word, and failUnknown throws anew
        // with suggestions. It does not return, so the line below is reached only for syntax
        // errors.
        if (e.unknown()) failUnknown(e.message());
        throw QuantityError("cannot read the unit '" + text + "'", false);
    }
}

// Collects up to five spellings that share the first letter with the word and are equally close to
// it. With reader limits in force, only units of the chosen category are offered.
std::vector<std::string> QuantityReader::Nearest(const std::string& word) const {
    std::vector<std::pair<std::size_t, std::string>> found; // distance, text
    std::vector<std::pair<int, int>> units;                 // the units already named
    // The limit is half the length of the word, but at least 1, and it shrinks as closer matches
    // turn up. For "metr" it starts at 2; "meter" at distance 1 lowers it to 1 and clears what was
    // gathered before, "meters" at 2 is then refused and "metre" is added.
    std::size_t best = std::max<std::size_t>(1, word.size() / 2);
    const auto consider = [&](const std::string& text, int c, int u) {
        if (text.empty() || word.empty() || text[0] != word[0]) return;
        const std::size_t d = distance(word, text);
        if (d > best) return;
        if (d < best) {
            best = d;
            found.clear();
            units.clear();
        }
        // One spelling for each unit: the symbol, then the first alias of it.
        const auto seen = std::count(units.begin(), units.end(), std::pair(c, u));
        // Lets at most two spellings through for the same unit, so that one with many aliases does
        // not crowd out the others.
        if (seen >= 2) return;
        units.emplace_back(c, u);
        found.emplace_back(d, text);
    };
    for (int c = 0; c < m_catalogue.Count(); ++c) {
        if (m_only >= 0 && c != m_only) continue;
        const TCategory& category = m_catalogue.CategoryAt(c);
        for (int u = 0; u < category.UnitCount(); ++u)
            consider(category.UnitAt(u).Symbol, c, u);
    }
    // Walks the table instead of the hash map, so suggestions come in a fixed order. The map is
    // asked only whether the alias leads to a unit this reader knows.
    for (const UnitAlias& a : kAliases) {
        const auto it = m_aliases.find(a.spelling);
        if (it == m_aliases.end() || it->second.empty()) continue;
        consider(a.spelling, it->second.front().first, it->second.front().second);
    }
    // A unit reached by its alias alone: give it its symbol too.
    std::vector<std::string> out;
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (std::find(out.begin(), out.end(), found[i].second) != out.end()) continue;
        out.push_back(found[i].second);
    }
    if (out.size() > 5) out.resize(5);
    return out;
}

// Always throws, with the unknown flag set, so callers need no code for a return.
void QuantityReader::failUnknown(const std::string& word) const {
    const std::vector<std::string> near = Nearest(word);
    if (near.empty()) throw QuantityError("unknown unit '" + word + "'", true);
    throw QuantityError("unknown unit '" + word + "'; did you mean " + joined(near) + "?", true);
}

namespace {
// Declared ahead because HasUnitPart needs it before its definition further down.
std::size_t expressionEnd(std::string_view s, std::size_t p);
}

// Tells a value with a unit from a plain calculation. Text that the evaluator accepts as a whole
// has no unit part, even when it contains letters, as "2e3" does. Otherwise it must begin with a
// value: "5 ft" passes, "ft" alone does not because expressionEnd stays at 0.
bool QuantityReader::HasUnitPart(const std::string& text) {
    bool unitChar = false;
    for (char c : text)
        if (isUnitChar(static_cast<unsigned char>(c))) unitChar = true;
    if (!unitChar) return false;
    try {
        EvaluateExpression(text);
        return false;
    } catch (const std::exception&) {
    }
    const std::string t = trimmed(text);
    return expressionEnd(t, 0) > 0;
}

namespace {

// Where the value of a term ends: the evaluator's language is digits, separators, operators,
// blanks, parentheses, hexadecimal numbers, the exponent letter, pi, e and function names
// before their argument.
std::size_t expressionEnd(std::string_view s, std::size_t p) {
    // The locale's decimal sign is accepted next to '.' and ','. This function only finds the
    // boundary and checks no syntax; EvaluateExpression judges the piece that was cut off.
    const char sep = DecimalSeparator();
    while (p < s.size()) {
        const char c = s[p];
        if (isDigit(c) || c == '.' || c == ',' || c == sep || c == '+' || c == '-' || c == '*' ||
            c == '/' || c == '^' || c == '(' || c == ')' || c == '!' || isBlank(c) || c == '\x9B') {
            ++p;
            continue;
        }
        if (c == '$') {
            ++p;
            while (p < s.size() && std::isxdigit(static_cast<unsigned char>(s[p])))
                ++p;
            continue;
        }
        // An 'e' is an exponent only straight after a digit or point and with digits behind it,
        // after an optional sign. In "2e3 m" it belongs to the number; in "2eV" the next character
        // is a letter, so the value ends at 2 and "eV" is left as the unit.
        if ((c == 'e' || c == 'E') && p > 0 && (isDigit(s[p - 1]) || s[p - 1] == '.')) {
            std::size_t q = p + 1;
            if (q < s.size() && (s[q] == '+' || s[q] == '-')) ++q;
            if (q < s.size() && isDigit(s[q])) {
                p = q;
                continue;
            }
        }
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
            std::size_t q = p;
            while (q < s.size() && ((s[q] >= 'a' && s[q] <= 'z') || (s[q] >= 'A' && s[q] <= 'Z')))
                ++q;
            std::string word(s.substr(p, q - p));
            for (char& ch : word)
                if (ch >= 'A' && ch <= 'Z') ch = char(ch - 'A' + 'a');
            std::size_t r = q;
            while (r < s.size() && isBlank(s[r]))
                ++r;
            // A function name counts only with an argument behind it, either a parenthesis or a
            // digit, possibly after blanks. This leaves a unit that is spelled like a function
            // free to end the value. "pi" must not run on into a unit character such as the degree
            // sign.
            const bool argument = r < s.size() && (s[r] == '(' || isDigit(s[r]));
            const bool after = q >= s.size() || !isUnitChar(static_cast<unsigned char>(s[q]));
            if ((IsFunctionName(word) && argument) || ((word == "pi") && after)) {
                p = q;
                continue;
            }
        }
        break;
    }
    return p;
}

// Where a unit part ends: at '+', or at a number after a blank or after ' and " (the next
// term), unless an operator asks for more.
std::size_t unitEnd(std::string_view s, std::size_t p) {
    // The last character that is not a blank. It shows whether an operator is still waiting for
    // its right side, in which case a number does not start a new term.
    char lastSolid = 0;
    while (p < s.size()) {
        const char c = s[p];
        if (c == '+') break;
        const bool afterBlank = p > 0 && isBlank(s[p - 1]);
        const bool afterMark = p > 0 && (s[p - 1] == '\'' || s[p - 1] == '"');
        // In 5'3" the 3 follows a foot mark and starts the next term; in "m2" the digit follows a
        // letter and stays with the unit. A minus behaves the same way: "5 m -3 cm" has a second
        // term of -3, while the hyphen in "N-m" belongs to the unit.
        if ((isDigit(c) || c == '.' || c == '(' || c == '-') && (afterBlank || afterMark) &&
            lastSolid != '*' && lastSolid != '/' && lastSolid != '^' && lastSolid != '\xB7' &&
            lastSolid != '(')
            break;
        if (!isBlank(c)) lastSolid = c;
        ++p;
    }
    return p;
}

// Accepts two or three parts divided by colons, each with something numeric in it: "1:30" and
// "1:30:15" pass, ":30" and "1:" do not. The function checks no ranges, so "1:75" passes too.
bool isClock(const std::string& t) {
    // h:min or h:min:s
    int colons = 0;
    bool digitBefore = false;
    for (char c : t) {
        if (c == ':') {
            if (!digitBefore) return false;
            ++colons;
            digitBefore = false;
        } else if (isDigit(c) || c == '.' || c == DecimalSeparator()) {
            digitBefore = true;
        } else {
            return false;
        }
    }
    return (colons == 1 || colons == 2) && digitBefore;
}

} // namespace

// Splits the text into values with their unit readings; the result holds at least one term or an
// error is thrown. The colon form is read only if the caller expects a time.
std::vector<QuantityReader::Term> QuantityReader::terms(const std::string& text,
                                                        bool timeAsked) const {
    const std::string t = trimmed(text);
    std::vector<Term> out;
    if (timeAsked && isClock(t)) {
        static const char* const kUnits[] = {"hr", "min", "s"};
        std::size_t start = 0;
        // Parts are assigned from the left: "1:30" is 1 hr and 30 min, and "1:30:15" adds 15 s.
        // The loop leaves after the part that has no colon behind it.
        for (int part = 0; part < 3 && start <= t.size(); ++part) {
            const std::size_t colon = t.find(':', start);
            const std::string number =
                t.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
            Term term{EvaluateExpression(number), {}, kUnits[part]};
            // "min" and "s" are also units of Angle, so only readings with the dimension of time
            // are kept. failUnknown reports a catalogue that lacks the unit.
            for (const Reading& r : atomReadings(kUnits[part], true))
                if (r.known && r.dim == dim(0, 0, 1)) term.readings.push_back(r);
            if (term.readings.empty()) failUnknown(kUnits[part]);
            out.push_back(term);
            if (colon == std::string::npos) break;
            start = colon + 1;
        }
        return out;
    }
    std::size_t p = 0;
    while (p < t.size()) {
        // A '+' between terms is only a separator. One at the very start stays in the text and is
        // evaluated as the sign of the first value.
        while (p < t.size() && (isBlank(t[p]) || (t[p] == '+' && !out.empty())))
            ++p;
        if (p >= t.size()) break;
        const std::size_t valueEnd = expressionEnd(t, p);
        std::string value = trimmed(std::string_view(t).substr(p, valueEnd - p));
        // expressionEnd takes operators as part of the value, so "5*m" yields "5*"; the trailing
        // '*' is removed before evaluation.
        while (!value.empty() && (value.back() == '*' || isBlank(value.back())))
            value.pop_back();
        if (value.empty() || valueEnd >= t.size())
            throw QuantityError("'" + t + "' is no value followed by a unit", false);
        Term term;
        term.value = EvaluateExpression(value);
        // The rest as one symbol ("light yr", "mm Hg 0\xB0") before it is split into terms.
        const std::string rest = trimmed(std::string_view(t).substr(valueEnd));
        std::size_t end = t.size();
        // The direct lookup has to precede unitEnd, which would stop in "mm Hg 0°" at the 0 after
        // the blank. If the rest is one known symbol, this is the last term; otherwise it is cut
        // at the next number.
        std::vector<Reading> whole = atomReadings(rest, true);
        if (whole.empty()) end = unitEnd(t, valueEnd);
        term.unitText = trimmed(std::string_view(t).substr(valueEnd, end - valueEnd));
        term.readings = whole.empty() ? unitReadings(term.unitText) : whole;
        out.push_back(std::move(term));
        p = end;
    }
    if (out.empty()) throw QuantityError("Entry cannot be blank", false);
    return out;
}

// Settles which meaning the terms have together and in which category and unit the result is
// given. It needs at least one term. target may be null for plain reading, preferred is a category
// index or -1, and chosen and siTotal may be null. The outputs are filled only once a single
// dimension is found.
Quantity QuantityReader::place(const std::vector<Term>& t, const std::vector<Reading>* target,
                               int preferred, Dimension* chosen, Extended* siTotal) const {
    // A unit of a category without dimension stands for itself alone.
    if (t.size() == 1 && (!target || target->empty())) {
        for (const Reading& r : t[0].readings)
            if (!r.known) {
                // A unit without dimension is accepted only if nothing else could be meant. With
                // further readings the search goes on with those whose dimension is known.
                if (t[0].readings.size() == 1) return {r.category, r.unit, t[0].value, {}};
            }
    }
    // The dimensions every term (and the target) can have.
    std::vector<Dimension> dims;
    for (const Reading& r : t[0].readings)
        if (r.known && std::find(dims.begin(), dims.end(), r.dim) == dims.end())
            dims.push_back(r.dim);
    const auto offers = [](const std::vector<Reading>& rs, const Dimension& d) {
        return std::any_of(rs.begin(), rs.end(),
                           [&](const Reading& r) { return r.known && r.dim == d; });
    };
    // Strikes out each dimension that some term, or the target, cannot have. In "5 min 3 ft"
    // nothing is left, because no reading of "min" is a length.
    std::erase_if(dims, [&](const Dimension& d) {
        for (const Term& term : t)
            if (!offers(term.readings, d)) return true;
        return target && !offers(*target, d);
    });
    // Applies only while more than one dimension is left, so a unit expression that fits no
    // category still gets its own message further down.
    if (dims.size() > 1) {
        // Readings that no category holds drop out while another one remains.
        std::vector<Dimension> held;
        for (const Dimension& d : dims)
            for (int c = 0; c < m_catalogue.Count(); ++c)
                if (m_dims[static_cast<std::size_t>(c)] == d &&
                    std::find(held.begin(), held.end(), d) == held.end())
                    held.push_back(d);
        if (!held.empty()) dims = held;
    }
    // The preferred category breaks a tie and does not override the text: "5 s" may be seconds or
    // arc seconds and becomes a time if Time is preferred, but "5 kg" remains a mass.
    if (dims.size() > 1 && preferred >= 0) {
        if (const auto pd = m_dims[static_cast<std::size_t>(preferred)])
            if (std::find(dims.begin(), dims.end(), *pd) != dims.end()) dims = {*pd};
    }
    // Either no dimension is common to the terms or several are possible; both end in an exception
    // that lists what each word could mean.
    if (dims.size() != 1) {
        // Say what each word can be.
        std::vector<std::string> readings;
        const auto describe = [&](const std::string& word, const std::vector<Reading>& rs) {
            for (const Reading& r : rs) {
                std::string what = word + " = ";
                if (r.category >= 0 && r.unit >= 0) {
                    const TCategory& c = m_catalogue.CategoryAt(r.category);
                    what += c.UnitAt(r.unit).Symbol + " (" + c.UnitAt(r.unit).Name + ", " + c.Name +
                            ")";
                } else {
                    what += r.known ? DimensionText(r.dim) : std::string("?");
                }
                if (std::find(readings.begin(), readings.end(), what) == readings.end())
                    readings.push_back(what);
            }
        };
        for (const Term& term : t)
            describe(term.unitText, term.readings);
        if (dims.empty()) {
            if (target) {
                // "C (coulombs, Charge) and F (farads, Capacitance) differ in dimension"
                const auto word = [&](const std::string& w, const std::vector<Reading>& rs) {
                    std::vector<std::string> what;
                    for (const Reading& r : rs) {
                        if (r.category < 0 || r.unit < 0) {
                            if (r.known) what.push_back(DimensionText(r.dim));
                            continue;
                        }
                        const TCategory& c = m_catalogue.CategoryAt(r.category);
                        what.push_back(c.UnitAt(r.unit).Name + ", " + c.Name);
                    }
                    return w + " (" + joined(what, "; ") + ")";
                };
                std::vector<std::string> words;
                for (const Term& term : t)
                    words.push_back(word(term.unitText, term.readings));
                throw QuantityError(joined(words) + " and " + word(m_targetText, *target) +
                                        " differ in dimension",
                                    false);
            }
            throw QuantityError("the terms differ in dimension: " + joined(readings, "; "), false);
        }
        throw QuantityError("several readings: " + joined(readings, "; ") +
                                "; write the unit as the catalogue does",
                            false);
    }
    const Dimension d = dims.front();
    if (chosen) *chosen = d;
    // Each term's best reading of that dimension: the exact symbol first.
    std::vector<const Reading*> picked;
    for (const Term& term : t) {
        const Reading* best = nullptr;
        // The strict comparison keeps the first of several readings with equal rank, which makes
        // catalogue order the tie-breaker.
        for (const Reading& r : term.readings)
            if (r.known && r.dim == d && (!best || r.rank < best->rank)) best = &r;
        picked.push_back(best);
    }
    // Adds the terms in SI: 5 ft 3 in is 5 * 0.3048 + 3 * 0.0254 = 1.6002. For a lone absolute
    // temperature this total lacks the zero offset, which is why the value is returned as written
    // just below.
    Extended si = 0;
    for (std::size_t i = 0; i < t.size(); ++i)
        si += t[i].value * picked[i]->si;
    if (siTotal) *siTotal = si;
    const Reading& last = *picked.back();
    const bool lone = t.size() == 1 && last.category >= 0 && last.unit >= 0;
    // A single catalogue unit is handed back unchanged, with no rounding by way of SI. With a
    // target this holds for absolute temperatures only; other units continue and arrive at the
    // same unit through the sums.
    if (lone && (last.absolute || !target)) return {last.category, last.unit, t[0].value, {}};
    if (t.size() > 1)
        for (const Reading* r : picked)
            if (r->absolute)
                throw QuantityError("temperatures cannot be added; write a difference (dC, dF)",
                                    false);

    // The category: the one of the exact unit written, else the first of that dimension.
    int category = -1;
    std::string note;
    if (last.category >= 0 && m_dims[static_cast<std::size_t>(last.category)] == d &&
        !m_catalogue.CategoryAt(last.category).IsTemperature())
        category = last.category;
    const bool fromUnit = category >= 0;
    std::vector<std::string> same;
    for (int c = 0; c < m_catalogue.Count(); ++c) {
        if (m_only >= 0 && c != m_only) continue;
        if (m_dims[static_cast<std::size_t>(c)] != d) continue;
        const TCategory& cat = m_catalogue.CategoryAt(c);
        // Temperature is passed over because a computed value in kelvins is a difference, not a
        // point on a scale.
        if (cat.IsTemperature() || cat.Name == kMetricPrefixes) continue;
        if (category < 0) category = c;
        same.push_back(cat.Name);
    }
    if (category < 0)
        throw QuantityError(DimensionText(d) + ": no category has this dimension", false);
    // Several categories can share a dimension. For "kg/m^3" with the built-in categories in table
    // order, Density is taken and the note names Subgrade Modulus as the other one. No note is
    // needed when the written unit itself fixed the category.
    if (same.size() > 1 && !fromUnit) {
        std::vector<std::string> others;
        for (const std::string& n : same)
            if (n != m_catalogue.CategoryAt(category).Name) others.push_back(n);
        note = m_catalogue.CategoryAt(category).Name + " chosen; " + joined(others) +
               " has this dimension too";
    }
    const TCategory& cat = m_catalogue.CategoryAt(category);
    // A sum is given in the unit of its last term: 1.6002 / 0.0254 makes 5 ft 3 in into 63 in.
    if (last.category == category && last.unit >= 0)
        return {category, last.unit, si / last.si, note};
    // A unit of the category with the value of the last term's unit, else the default unit.
    for (int u = 0; u < cat.UnitCount(); ++u)
        if (sameUnit(*SIValue(category, u), last.si))
            return {category, u, si / *SIValue(category, u), note};
    // The first unit stands in for a default index that is out of range. There is at least one
    // unit, because a category gets a dimension only when a reference unit was found in it.
    int u = cat.DefaultUnit >= 0 && cat.DefaultUnit < cat.UnitCount() ? cat.DefaultUnit : 0;
    return {category, u, si / *SIValue(category, u), note};
}

// Without a target, an ambiguous unit is settled by the preferred category or reported as an
// error.
Quantity QuantityReader::Read(const std::string& text, int preferred, bool timeAsked) const {
    return place(terms(text, timeAsked), nullptr, preferred, nullptr, nullptr);
}

// The target is read first, because its readings decide whether "1:30" is accepted as a time and
// which meanings of the source survive. The call writes m_targetText and briefly changes the
// category it converts in, so calls sharing a reader or a catalogue must not overlap.
QuantityReader::Converted QuantityReader::Convert(const std::string& text,
                                                  const std::string& target) const {
    const std::string unit = trimmed(target);
    if (unit.empty()) throw QuantityError("no unit to convert to", false);
    const std::vector<Reading> to = unitReadings(unit);
    // Kept for place, which quotes it when the source and the target differ in dimension.
    m_targetText = unit;
    bool timeAsked = false;
    for (const Reading& r : to)
        if (r.known && r.dim == dim(0, 0, 1)) timeAsked = true;
    const std::vector<Term> t = terms(text, timeAsked);
    Dimension d;
    Extended si = 0;
    Converted out;
    try {
        out.from = place(t, &to, -1, &d, &si);
    } catch (const QuantityError& e) {
        // "100 C F": letters that many take for temperatures name other units here.
        std::string hint;
        // The hint is added only if both sides are bare temperature letters, as in "100 C" to "F".
        // Kelvin is written without a degree sign.
        if (t.size() == 1 &&
            (t[0].unitText == "C" || t[0].unitText == "F" || t[0].unitText == "R") &&
            (unit == "C" || unit == "F" || unit == "R" || unit == "K"))
            hint = "; for temperatures write \xB0" + t[0].unitText + " and " +
                   (unit == "K" ? std::string("K") : "\xB0" + unit);
        throw QuantityError(e.message() + hint, false);
    }
    // The target's reading of that dimension, the exact symbol first.
    const Reading* best = nullptr;
    // This finds a reading each time, since place accepts only a dimension that the target offers.
    for (const Reading& r : to)
        if (r.known && r.dim == d && (!best || r.rank < best->rank)) best = &r;
    out.category = best->category;
    out.unit = best->unit;
    const Quantity& q = out.from;
    // SI values carry no zero offset, so temperatures must take this path: for 20 °C to Fahrenheit
    // the quotient below would give 20 / (5/9) = 36 instead of 68.
    if (best->category >= 0 && best->unit >= 0 && best->category == q.category) {
        // Within one category the window's own conversion.
        TCategory& c = const_cast<TCategory&>(m_catalogue.CategoryAt(q.category));
        // The category's input unit and value are borrowed for the calculation and put back
        // afterwards, so the conversion leaves no trace in what the category holds.
        const int input = c.InputUnit;
        const Extended value = c.Value;
        c.InputUnit = q.unit;
        c.Value = q.value;
        out.value = c.ConvertTo(best->unit);
        c.InputUnit = input;
        c.Value = value;
        return out;
    }
    // Used between categories that share a dimension and for targets that are no catalogue unit,
    // such as "km/s^2".
    out.value = si / best->si;
    // A prefixed target can have a category but no unit. Both are set to -1, so callers find
    // either a complete catalogue unit or none.
    if (best->category < 0 || best->unit < 0) out.category = out.unit = -1;
    return out;
}

// Spreads one quantity over several units, in the order given, which should run from large to
// small. For 5.5 ft in feet and inches, the first part is 5 and the 0.1524 m left over makes 6
// inches. The first target sets the category, returned through the parameter, and the others must
// belong to it.
std::vector<std::pair<int, Extended>> QuantityReader::Mixed(const std::string& text,
                                                            const std::vector<std::string>& targets,
                                                            int& category) const {
    if (targets.empty()) throw QuantityError("no unit to convert to", false);
    const Converted first = Convert(text, targets.front());
    if (first.category < 0 || first.unit < 0)
        throw QuantityError("'" + targets.front() + "' is no unit of the catalogue", false);
    category = first.category;
    // Back to SI, so that each part can be taken off in a common measure whatever its unit.
    const Extended si = first.value * *SIValue(first.category, first.unit);
    std::vector<std::pair<int, Extended>> parts;
    Extended rest = si;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const std::vector<Reading> rs = unitReadings(trimmed(targets[i]));
        const Reading* r = nullptr;
        for (const Reading& x : rs)
            if (x.known && x.category == category && x.unit >= 0) r = &x;
        if (!r)
            throw QuantityError(
                "'" + targets[i] + "' is not in " + m_catalogue.CategoryAt(category).Name, false);
        Extended amount = rest / r->si;
        // The last unit is not rounded and takes the remaining fraction. A single target therefore
        // gives the plain conversion.
        if (i + 1 < targets.size()) {
            // Whole units, with a hair of rounding forgiven so 2 h is not 1 h 60 min.
            Extended whole = std::floor(amount + 1e-12L * std::fabs(amount));
            amount = whole;
            rest -= whole * r->si;
        }
        parts.emplace_back(r->unit, amount);
    }
    return parts;
}

} // namespace quantix
