/*
 * Installs the built-in unit catalogue into a TCategories and checks what arrives: names and their
 * order, units, factors, conversions and flags. Each fixture case fills its own TCategories by
 * handing InstallCategories a queue of category names and a folder in which Currency.txt is read
 * or, when absent, written. The queue is consumed from the front: it is empty after success, and
 * after an error it still holds the failing name and those behind it. Symbols and names are
 * compared byte for byte, with signs such as the superscript two held as single bytes.
 */
#include "builtin/BuiltinCatalogue.h"

#include "model/Category.h"
#include "platform/Exception.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <set>
#include <string>
#include <vector>

namespace quantix {
namespace {

using test::TempFolder;

// Compares names exactly, case included, and gives -1 when none matches, so callers assert the
// result before using it as an index.
int indexOfCategory(const TCategories& categories, const std::string& name) {
    for (int i = 0; i < categories.Count(); ++i)
        if (categories.CategoryAt(i).Name == name) return i;
    return -1;
}

// The comparison is case-sensitive because symbols differing only in case are different units: "M"
// and "m" in Metric Prefixes lie a factor of 1e9 apart. Gives -1 when the symbol is absent.
int indexOfUnit(const TCategory& category, const std::string& symbol) {
    for (int i = 0; i < category.UnitCount(); ++i)
        if (category.UnitAt(i).Symbol == symbol) return i;
    return -1;
}

// Takes the names by value because InstallCategories empties the queue it is given; the caller's
// own list stays whole. An empty queue afterwards shows that the install got through every name.
void install(TCategories& categories, std::deque<std::string> names, const std::string& dir) {
    InstallCategories(categories, names, dir);
    EXPECT_TRUE(names.empty());
}

// GoogleTest builds a new fixture object for each case, so a Currency.txt written by one case is
// not found by the next.
class BuiltinCatalogueTest : public ::testing::Test {
protected:
    TempFolder m_folder;
};

// Pins the order as well as the names, since other cases rely on positions, such as Currency at
// index 34. The set drops duplicates, so its size equals the list's only if the names are
// distinct.
TEST(BuiltinCategoryNames, ThirtySevenDistinctNamesInCatalogueOrder) {
    const std::vector<std::string> names = BuiltinCategoryNames();
    // Asserted rather than expected: the fixed indexes below, up to 35, would run past the end of
    // a shorter list.
    ASSERT_EQ(names.size(), 37u);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 37u);
    EXPECT_EQ(names.front(), "Length");
    EXPECT_EQ(names[11], "Temperature");
    EXPECT_EQ(names[34], "Currency");
    EXPECT_EQ(names[35], "Computer Bits");
    EXPECT_EQ(names.back(), "Temperature Difference");
}

// Every category must come out in the order of the name list and in its starting state: the
// default unit is both input and selected unit, the value is 1, and nothing is marked custom.
TEST_F(BuiltinCatalogueTest, WholeCatalogueInstallsConsistently) {
    TCategories categories;
    const std::vector<std::string> names = BuiltinCategoryNames();
    install(categories, {names.begin(), names.end()}, m_folder.dir());

    ASSERT_EQ(categories.Count(), 37);
    int fixedUnits = 0;
    for (int i = 0; i < categories.Count(); ++i) {
        const TCategory& category = categories.CategoryAt(i);
        SCOPED_TRACE(category.Name);
        EXPECT_EQ(category.Name, names[static_cast<std::size_t>(i)]);
        // Both bounds are asserted because DefaultUnit is used as an index right after; an unset
        // -1 or an index past the last unit must end the test here.
        ASSERT_GE(category.DefaultUnit, 0);
        ASSERT_LT(category.DefaultUnit, category.UnitCount());
        // The default unit is the one the other factors are relative to, so its own factor is
        // exactly 1. In Length, for example, the kilometre has 1000.
        EXPECT_EQ(category.UnitAt(category.DefaultUnit).Factor, 1.0L);
        EXPECT_EQ(category.InputUnit, category.DefaultUnit);
        EXPECT_EQ(category.SelectedUnit, category.DefaultUnit);
        EXPECT_EQ(category.Value, 1.0L);
        EXPECT_FALSE(category.Custom);
        std::set<std::string> symbols;
        for (int u = 0; u < category.UnitCount(); ++u) {
            const TUnit& unit = category.UnitAt(u);
            // insert reports false in its second member when the symbol is already in the set,
            // which makes this the check for duplicates within one category.
            EXPECT_TRUE(symbols.insert(unit.Symbol).second) << "duplicate " << unit.Symbol;
            EXPECT_FALSE(unit.Symbol.empty());
            EXPECT_FALSE(unit.Name.empty()) << unit.Symbol;
            // Infinity and NaN fail the first half, zero and negative factors the second.
            EXPECT_TRUE(std::isfinite(unit.Factor) && unit.Factor > 0) << unit.Symbol;
            EXPECT_FALSE(unit.Custom);
            EXPECT_FALSE(unit.Hidden);
        }
        // Currency is left out of the fixed total because its units depend on the rate file; its
        // count is checked separately below.
        if (category.Name != "Currency") fixedUnits += category.UnitCount();
    }
    EXPECT_EQ(fixedUnits, 430);
    EXPECT_EQ(categories.CategoryAt(34).UnitCount(), 167);
    EXPECT_FALSE(categories.HasCustomUnits());
}

// Converts 1 of each row's first unit into its second through the installed catalogue and compares
// the result with a relative tolerance.
TEST_F(BuiltinCatalogueTest, KnownConversions) {
    struct Row {
        const char* category;
        const char* from;
        const char* to;
        long double expected; // 1 `from` in `to`
        long double tolerance; // relative, suited to the catalogue's digits
    };
    // The expected numbers follow the catalogue's own units, which may surprise: "a" in Area is
    // 4046.856 square metres and not the are, "t" in Mass is 2000 lbm, "aA" is 10 amperes, and a
    // cubic metre holds 999.972 l. From "M" to "m" among the prefixes is 1e6 / 1e-3 = 1e9. The
    // rows with tolerance 0 must match exactly, which they can because 1024, 0.125 and 8192 have
    // exact binary forms.
    const std::vector<Row> rows = {
        {"Length", "mi", "m", 1609.344L, 1e-15L},
        {"Length", "ft surv", "m", 0.3048006096012192L, 1e-15L},
        {"Length", "in", "cm", 2.54L, 1e-15L},
        {"Length", "au", "km", 1.4959789e8L, 1e-15L},
        {"Area", "a", "m\xB2", 4046.8564224L, 1e-15L},
        {"Area", "ha", "are", 100, 1e-15L},
        {"Volume", "gal", "l", 3.785411784L, 1e-15L},
        {"Volume", "m\xB3", "l", 999.972L, 1e-15L},
        {"Time", "day", "s", 86400, 1e-15L},
        {"Time", "yr", "day", 365.25L, 1e-15L},
        {"Velocity (Speed)", "mph", "kph", 1.609344L, 1e-11L},
        {"Velocity (Speed)", "knot", "m/s", 0.5144444L, 1e-15L},
        {"Acceleration", "g", "m/s\xB2", 9.80665L, 1e-15L},
        {"Mass", "lbm", "kg", 0.45359237L, 1e-10L},
        {"Mass", "t", "lbm", 2000, 1e-10L},
        {"Force (Weight)", "kgf", "N", 9.80665L, 1e-15L},
        {"Force (Weight)", "lbf", "N", 4.448222L, 1e-15L},
        {"Pressure (Stress)", "atm", "Pa", 101325, 1e-6L},
        {"Pressure (Stress)", "bar", "kPa", 100, 1e-11L},
        {"Pressure (Stress)", "psi", "kPa", 6.894757L, 1e-7L},
        {"Density", "lb/ft\xB3", "kg/m\xB3", 16.018463L, 1e-15L},
        {"Subgrade Modulus", "g/cm\xB3", "kg/m\xB3", 1000, 1e-15L},
        {"Metric Prefixes", "k", "B", 1000, 1e-15L},
        {"Metric Prefixes", "\xB5", "m", 0.001L, 1e-15L},
        {"Metric Prefixes", "M", "m", 1e9L, 1e-15L},
        {"Angle", "rev", "\xB0", 360, 1e-10L},
        {"Torque (Moment)", "lbf-ft", "N-m", 1.355817984L, 1e-15L},
        {"Torque (Moment)", "kip-in", "lbf-in", 1000, 1e-15L},
        {"Energy (Work)", "kW-hr", "J", 3.6e6L, 1e-15L},
        {"Energy (Work)", "Btu", "J", 1055.87L, 1e-15L},
        {"Power", "hp US", "W", 745.6999L, 1e-15L},
        {"Power", "kcal/s", "cal/s", 1000, 1e-15L},
        {"Unit Weight & Mass Density", "gf/cm\xB3", "kgf/m\xB3", 1000, 1e-15L},
        {"Kinematic Viscosity (Coefficient of Consolidation)", "ft\xB2/s", "m\xB2/s",
         0.09290304L, 1e-15L},
        {"Kinematic Viscosity (Coefficient of Consolidation)", "stoke", "cm\xB2/s", 1, 1e-15L},
        {"Moments of Inertia", "m^4", "cm^4", 1e8L, 1e-15L},
        {"Angular Velocity", "rps", "rpm", 60, 1e-8L},
        {"Angular Acceleration", "rev/s\xB2", "rad/s\xB2", 6.28318531L, 1e-15L},
        {"Capacitance", "\xB5" "F", "F", 1e-6L, 1e-15L},
        {"Charge", "A-hr", "C", 3600, 1e-10L},
        {"Current", "mA", "A", 0.001L, 1e-15L},
        {"Current", "aA", "A", 10, 1e-15L},
        {"Dynamic Viscosity", "poise", "Pa-s", 0.1L, 1e-15L},
        {"Dynamic Viscosity", "lbf-s/in\xB2", "N-s/m\xB2", 6894.757L, 1e-15L},
        {"Illuminance", "fc", "lx", 10.76391L, 1e-15L},
        {"Inductance", "mH", "\xB5H", 1000, 1e-15L},
        {"Luminance", "cd/in\xB2", "cd/m\xB2", 1550.003L, 1e-15L},
        {"Magnetic Flux", "Wb", "Mx", 1e8L, 1e-15L},
        {"Specific Heat", "Btu/lb\xB0" "F", "J/kg\xB0" "C", 4184, 1e-15L},
        {"Thermal Conductivity", "W/cm\xB0K", "W/m\xB0" "C", 100, 1e-15L},
        {"Thermal Conductivity", "Btu-ft/hr-ft\xB2\xB0" "F", "Btu-in/hr-ft\xB2\xB0R", 12, 1e-6L},
        {"Voltage", "mV", "V", 0.001L, 1e-15L},
        {"Voltage", "sV", "V", 299.79L, 1e-15L},
        {"Flexural Rigidity (Bending Sitffness)", "kip-ft\xB2", "lbf-ft\xB2", 1000, 1e-15L},
        {"Computer Bits", "KB", "B", 1024, 0},
        {"Computer Bits", "b", "B", 0.125L, 0},
        {"Computer Bits", "TB", "Gb", 8192, 0},
        {"Temperature Difference", "dC\xB0", "dF\xB0", 1.8L, 1e-18L},
        {"Temperature Difference", "dR\xB0", "dK", 5.0L / 9, 1e-18L},
        {"Currency", "GBP", "USD", 1.6832L, 1e-15L},
    };
    // One catalogue serves all rows, since each row sets the input unit and the value anew before
    // it converts.
    TCategories categories;
    const std::vector<std::string> names = BuiltinCategoryNames();
    install(categories, {names.begin(), names.end()}, m_folder.dir());
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.category) + ": " + row.from + " -> " + row.to);
        const int c = indexOfCategory(categories, row.category);
        ASSERT_GE(c, 0);
        TCategory& category = categories.CategoryAt(c);
        const int from = indexOfUnit(category, row.from);
        const int to = indexOfUnit(category, row.to);
        ASSERT_GE(from, 0);
        ASSERT_GE(to, 0);
        // ConvertTo is given only the target; the source unit and the amount come from these two
        // fields, so both must be set before the call.
        category.InputUnit = from;
        category.Value = 1;
        const long double got = category.ConvertTo(to);
        // The tolerance scales with the expected value: 1609.344 at 1e-15 allows about 1.6e-12.
        // "Less or equal" is needed for the rows with tolerance 0, where an exact result gives 0
        // <= 0.
        EXPECT_LE(std::fabs(got - row.expected), row.tolerance * std::fabs(row.expected))
            << "got " << static_cast<double>(got);
    }
}

// All four temperature units have the factor 1, so factors alone would turn 100 degrees Celsius
// into 100 degrees Fahrenheit; a result of 212 shows that the formulas are used.
TEST_F(BuiltinCatalogueTest, TemperatureUsesItsFormulas) {
    TCategories categories;
    install(categories, {"Temperature"}, m_folder.dir());
    TCategory& temperature = categories.CategoryAt(0);
    ASSERT_EQ(temperature.UnitCount(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(temperature.UnitAt(i).Factor, 1.0L);
    EXPECT_EQ(temperature.DefaultUnit, 0);
    temperature.InputUnit = indexOfUnit(temperature, "C\xB0");
    temperature.Value = 100;
    EXPECT_EQ(temperature.ConvertTo(indexOfUnit(temperature, "F\xB0")), 212.0L);
    // 373.15 has no exact binary form, so this result gets a small tolerance, while 212 above is
    // compared exactly.
    EXPECT_NEAR(static_cast<double>(temperature.ConvertTo(indexOfUnit(temperature, "K"))),
                373.15, 1e-12);
}

// Guards texts that an edit or a change of encoding could easily alter: bytes above 0x7F, the
// trailing space of "kilopound inches " and spellings such as "penta". The index pins each unit's
// position too.
TEST_F(BuiltinCatalogueTest, TrickyTextsKeptByteForByte) {
    struct Row {
        const char* category;
        int index;
        const char* symbol;
        const char* name;
    };
    // Some literals are split, as in "\xB5" "F", because a hexadecimal escape takes in every hex
    // digit that follows it; unsplit, the F would become part of the escape.
    const std::vector<Row> rows = {
        {"Length", 2, "m\xB5", "millimicrons"},
        {"Area", 2, "m\xB2", "meters\xB2"},
        {"Volume", 0, "\xB5l", "microliters"},
        {"Pressure (Stress)", 7, "mm Hg 0\xB0", "millimeters of mercury, 0\xB0" "C"},
        {"Torque (Moment)", 7, "kip-in", "kilopound inches "},
        {"Capacitance", 2, "\xB5" "F", "microfarads"},
        {"Thermal Conductivity", 6, "Btu-in/hr-ft\xB2\xB0" "F",
         "BTU inches/hour foot\xB2 degrees Fahrenheit, therm"},
        {"Metric Prefixes", 12, "M", "mega"},
        {"Metric Prefixes", 15, "P", "penta"},
    };
    TCategories categories;
    const std::vector<std::string> names = BuiltinCategoryNames();
    install(categories, {names.begin(), names.end()}, m_folder.dir());
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.category) + " " + std::to_string(row.index));
        const int c = indexOfCategory(categories, row.category);
        ASSERT_GE(c, 0);
        const TUnit& unit = categories.CategoryAt(c).UnitAt(row.index);
        EXPECT_EQ(unit.Symbol, row.symbol);
        EXPECT_EQ(unit.Name, row.name);
    }
}

// Installing adds behind the categories already there: after three of them, Length lands at index
// 3, with its unit indexes counted from its own first unit.
TEST_F(BuiltinCatalogueTest, LengthAppendedToExistingPackage) {
    TCategories categories;
    for (const char* name : {"One", "Two", "Three"}) categories.AddCategory(name);
    install(categories, {"Length"}, m_folder.dir());
    ASSERT_EQ(categories.Count(), 4);
    const TCategory& length = categories.CategoryAt(3);
    EXPECT_EQ(length.Name, "Length");
    ASSERT_EQ(length.UnitCount(), 38);
    EXPECT_EQ(length.DefaultUnit, 6);
    EXPECT_EQ(length.InputUnit, 6);
    EXPECT_EQ(length.SelectedUnit, 6);
    EXPECT_EQ(length.UnitAt(0).Symbol, "fm");
    EXPECT_EQ(length.UnitAt(0).Factor, 1e-15L);
    EXPECT_EQ(length.UnitAt(7).Symbol, "km");
    EXPECT_EQ(length.UnitAt(7).Factor, 1000.0L);
    EXPECT_EQ(length.UnitAt(37).Symbol, "p");
}

// The order of the list, not that of the catalogue, decides where a category goes. "length" is
// skipped like the unknown name because case counts, so four names give two categories, and the
// skipped ones still leave the queue.
TEST_F(BuiltinCatalogueTest, ListOrderDecidesAndUnknownNamesAreSkipped) {
    TCategories categories;
    std::deque<std::string> list = {"Time", "No Such Category", "length", "Area"};
    InstallCategories(categories, list, m_folder.dir());
    EXPECT_TRUE(list.empty());
    ASSERT_EQ(categories.Count(), 2);
    EXPECT_EQ(categories.CategoryAt(0).Name, "Time");
    EXPECT_EQ(categories.CategoryAt(1).Name, "Area");
    EXPECT_FALSE(std::filesystem::exists(m_folder.file("Currency.txt")))
        << "the rate file is only written for Currency";
}

// A successful install clears the custom flags of all categories present, including those it did
// not add itself, and keeps their units.
TEST_F(BuiltinCatalogueTest, ClearsCustomFlagsOfWholePackage) {
    TCategories categories;
    categories.AddCategory("Mine");
    categories.CategoryAt(0).AddUnit("x", "my unit", 1);
    categories.CategoryAt(0).AddUnit("y", "other", 2);
    // Confirms that adding units by hand did set the flag; otherwise the checks for a cleared flag
    // below would prove nothing.
    ASSERT_TRUE(categories.HasCustomUnits());

    // Even an empty queue counts as a successful install, so the flags are cleared although no
    // category is added.
    std::deque<std::string> empty;
    InstallCategories(categories, empty, m_folder.dir());
    EXPECT_EQ(categories.Count(), 1);
    EXPECT_FALSE(categories.HasCustomUnits());
    EXPECT_FALSE(categories.CategoryAt(0).Custom);
    EXPECT_EQ(categories.CategoryAt(0).UnitCount(), 2);

    // Sets the flag again, to show that an install with something to add clears it as well.
    categories.CategoryAt(0).AddUnit("z", "new", 3);
    install(categories, {"Computer Bits"}, m_folder.dir());
    EXPECT_FALSE(categories.HasCustomUnits());
}

// Time is installed, Currency fails part of the way through and Area is never reached. What was
// added before the error stays; nothing is rolled back.
TEST_F(BuiltinCatalogueTest, ErrorStopsAndLeavesPartialState) {
    // Written before the install so that this file is read instead of a new one being made; its
    // second line repeats the symbol GBP and causes the error.
    m_folder.write("Currency.txt", "GBP Pounds 2\r\nGBP Again 3\r\n");
    TCategories categories;
    std::deque<std::string> list = {"Time", "Currency", "Area"};
    try {
        InstallCategories(categories, list, m_folder.dir());
        FAIL() << "no error";
    } catch (const eNameError& e) {
        EXPECT_STREQ(e.what(), "GBP already exists. A unit's symbol must be unique.");
    }
    // A name leaves the queue only once its category is complete, so the failing one is still at
    // the front.
    EXPECT_EQ(list, (std::deque<std::string>{"Currency", "Area"}));
    ASSERT_EQ(categories.Count(), 2);
    EXPECT_EQ(categories.CategoryAt(0).UnitCount(), 13);
    const TCategory& currency = categories.CategoryAt(1);
    EXPECT_EQ(currency.Name, "Currency");
    // The file's lines name only GBP, yet it stands at index 1: another unit comes first without
    // being listed there. The repeated line added nothing.
    ASSERT_EQ(currency.UnitCount(), 2);
    EXPECT_EQ(currency.UnitAt(1).Symbol, "GBP");
    EXPECT_TRUE(categories.HasCustomUnits()) << "flags are cleared only on success";

    // Time is already present from the first attempt, so installing it again is a name error; the
    // name stays queued and no second category appears.
    std::deque<std::string> again = {"Time"};
    EXPECT_THROW(InstallCategories(categories, again, m_folder.dir()), eNameError);
    EXPECT_EQ(again.size(), 1u);
    EXPECT_EQ(categories.Count(), 2);
}

// With no Currency.txt in the folder, the install both fills the category with its 167 units, USD
// first and default, and leaves the file behind.
TEST_F(BuiltinCatalogueTest, MissingRateFileIsWrittenOnInstall) {
    TCategories categories;
    install(categories, {"Currency"}, m_folder.dir());
    const TCategory& currency = categories.CategoryAt(0);
    EXPECT_EQ(currency.UnitCount(), 167);
    EXPECT_EQ(currency.UnitAt(0).Symbol, "USD");
    EXPECT_EQ(currency.DefaultUnit, 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(m_folder.file("Currency.txt")));
}

} // namespace
} // namespace quantix
