/*
 * Checks QuantityReader, which turns text such as "5 ft 10 in" into a Quantity: a category index,
 * a unit index, a value in that unit and sometimes a note. Read takes a text alone or with a
 * preferred category, Convert takes a target unit, and Mixed splits a value over several units;
 * text they cannot settle ends in a QuantityError. Most cases share one installed catalogue and
 * one reader, which they only query. The last case builds a small catalogue of its own to cover
 * units added by a user.
 */
#include "builtin/Quantity.h"

#include "builtin/BuiltinCatalogue.h"
#include "entry/Misc.h"
#include "model/Category.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <memory>
#include <string>
#include <vector>

namespace quantix {
namespace {

using test::TempFolder;

// The whole built-in catalogue, installed once for every case.
class QuantityTest : public ::testing::Test {
protected:
    // The order matters: the folder must exist for the install, and the reader is made last so
    // that the catalogue it is given is already full.
    static void SetUpTestSuite() {
        s_folder = std::make_unique<TempFolder>();
        s_catalogue = std::make_unique<TCategories>();
        const std::vector<std::string> names = BuiltinCategoryNames();
        // InstallCategories consumes its list, so the names are copied into a queue it may empty.
        std::deque<std::string> list(names.begin(), names.end());
        InstallCategories(*s_catalogue, list, s_folder->dir());
        s_reader = std::make_unique<QuantityReader>(*s_catalogue);
    }
    // Releases in the reverse order of creation, so the reader goes before the catalogue it was
    // made from.
    static void TearDownTestSuite() {
        s_reader.reset();
        s_catalogue.reset();
        s_folder.reset();
    }
    // A Quantity carries indexes, not names, so it can be looked up only in the catalogue it was
    // read against.
    static const TCategory& category(const Quantity& q) {
        return s_catalogue->CategoryAt(q.category);
    }
    static std::string symbol(const Quantity& q) { return category(q).UnitAt(q.unit).Symbol; }
    // Gives -1 for an unknown name, so callers that index with the result assert it first.
    static int categoryIndex(const std::string& name) {
        for (int i = 0; i < s_catalogue->Count(); ++i)
            if (s_catalogue->CategoryAt(i).Name == name) return i;
        return -1;
    }

    // Static because SetUpTestSuite runs before any fixture object exists; the definitions follow
    // the class.
    static std::unique_ptr<TempFolder> s_folder;
    static std::unique_ptr<TCategories> s_catalogue;
    static std::unique_ptr<QuantityReader> s_reader;
};
std::unique_ptr<TempFolder> QuantityTest::s_folder;
std::unique_ptr<TCategories> QuantityTest::s_catalogue;
std::unique_ptr<QuantityReader> QuantityTest::s_reader;

// The bound is relative to the larger magnitude: near 5415 it allows about 5.4e-9. When one side
// is 0 the other must be 0 too, so a test with an expected zero needs another bound.
bool close(long double a, long double b) {
    return std::fabs(a - b) <= 1e-12L * std::max(std::fabs(a), std::fabs(b));
}

// Reads each text and checks the category, the unit chosen and the value expressed in that unit,
// which need not be the unit typed: "5 kJ" comes back as 5000 J and "60 km/h" as 60 kph.
TEST_F(QuantityTest, QuantitiesFindCategoryUnitAndValue) {
    struct Row {
        const char* text;
        const char* category;
        const char* unit;
        long double value;
        bool noted; // two categories share the dimension and the choice is said
    };
    // A sum takes the unit of its last term: 5 ft 10 in is 5 * 12 + 10 = 70 in, and 1 h 30 min is
    // 90 min. Literals such as "\xB0" "C" are split because C is a hex digit and would otherwise
    // join the escape.
    const std::vector<Row> rows = {
        {"60 km/h", "Velocity (Speed)", "kph", 60, false},
        {"60 mph", "Velocity (Speed)", "mph", 60, false},
        {"60 km/hr", "Velocity (Speed)", "kph", 60, false},
        {"1.5e3 W", "Power", "W", 1500, false},
        {"(3+4)*2 ft", "Length", "ft", 14, false},
        {"5 ft 10 in", "Length", "in", 70, false},
        {"5 ft + 10 in", "Length", "in", 70, false},
        {"5'10\"", "Length", "in", 70, false},
        {"1 h 30 min", "Time", "min", 90, false},
        {"2 light yr", "Length", "light yr", 2, false},
        {"3 mm Hg 0\xB0", "Pressure (Stress)", "mm Hg 0\xB0", 3, false},
        {"1 kg*m/s^2", "Force (Weight)", "N", 1, false},
        {"1 N m", "Torque (Moment)", "N-m", 1, true},
        {"1 N*m", "Torque (Moment)", "N-m", 1, true},
        {"2 J", "Energy (Work)", "J", 2, false},
        {"4 m^2", "Area", "m\xB2", 4, false},
        {"4 m2", "Area", "m\xB2", 4, false},
        {"4 sq m", "Area", "m\xB2", 4, false},
        {"2 ft^3", "Volume", "ft\xB3", 2, false},
        {"9.81 m/s\xB2", "Acceleration", "m/s\xB2", 9.81L, false},
        {"9.81 m/s^2", "Acceleration", "m/s\xB2", 9.81L, false},
        {"3 W/(m*K)", "Thermal Conductivity",
         "W/m\xB0"
         "C",
         3, false},
        {"1 J/kg\xB0"
         "C",
         "Specific Heat",
         "J/kg\xB0"
         "C",
         1, false},
        {"100 \xB0"
         "C",
         "Temperature", "C\xB0", 100, false},
        {"100 degC", "Temperature", "C\xB0", 100, false},
        {"300 K", "Temperature", "K", 300, false},
        {"10 dC", "Temperature Difference", "dC\xB0", 10, false},
        {"10 delta_degF", "Temperature Difference", "dF\xB0", 10, false},
        {"5 kJ", "Energy (Work)", "J", 5000, false},
        {"3 MW", "Power", "W", 3e6L, false},
        {"2 us", "Time", "s", 2e-6L, false},
        {"2 \xB5s", "Time", "s", 2e-6L, false},
        {"1 nm", "Length", "m\xB5", 1, false},
        {"5 L", "Volume", "l", 5, false},
        {"3 kg/m^3", "Density", "kg/m\xB3", 3, true},
        {"1 lbf*ft", "Torque (Moment)", "lbf-ft", 1, true},
        {"60 s", "Time", "s", 60, false}, // the preferred category below
    };
    // The symbol s belongs to more than one category, so "60 s" is read with Time as the preferred
    // one; the other rows pass -1, for no preference.
    const int time = categoryIndex("Time");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        Quantity q;
        // Caught inside the loop so that a refused row is reported and the remaining rows still
        // run; continue skips the checks on a quantity that was never filled.
        try {
            q = s_reader->Read(row.text, std::string(row.text) == "60 s" ? time : -1);
        } catch (const std::exception& e) {
            ADD_FAILURE() << e.what();
            continue;
        }
        EXPECT_EQ(category(q).Name, row.category);
        EXPECT_EQ(symbol(q), row.unit);
        // Units matched by their SI value are held to the catalogue's seven digits.
        EXPECT_LT(std::fabs(q.value - row.value), 1e-6L * row.value)
            << static_cast<double>(q.value);
        // A note must be present exactly where a row says so. Torque and energy share a dimension,
        // so "1 N m" gets one, as does "3 kg/m^3", which fits both Density and Subgrade Modulus;
        // "2 J" names its unit directly and gets none.
        EXPECT_EQ(!q.note.empty(), row.noted) << q.note;
    }
}

// Colons count as clock time only when the target is a time: 1:30:15 is 3600 + 1800 + 15 = 5415 s.
// Two parts are hours and minutes, so 1:30 is 90 min and not a minute and a half.
TEST_F(QuantityTest, ClockTimeWhenATimeIsAsked) {
    const QuantityReader::Converted c = s_reader->Convert("1:30:15", "s");
    EXPECT_TRUE(close(c.value, 5415));
    EXPECT_TRUE(close(s_reader->Convert("1:30", "min").value, 90));
    // Otherwise it is no quantity.
    EXPECT_THROW(s_reader->Read("1:30:15"), QuantityError);
}

// Source and target may be spelled in different ways. The rows also keep temperatures apart from
// differences: 100 degrees Celsius becomes 212 with the offset, while a difference of 10 dC is
// only scaled, to 18 dF.
TEST_F(QuantityTest, ConversionsAcrossSpellings) {
    struct Row {
        const char* text;
        const char* target;
        long double value;
    };
    const std::vector<Row> rows = {
        {"100 \xB0"
         "C",
         "\xB0"
         "F",
         212},
        {"100 \xB0"
         "C",
         "K", 373.15L},
        {"32 degF", "degC", 0},
        {"10 dC", "dF", 18},
        {"1 km/h", "m/s", 1 / 3.6L},
        {"1 kg*m/s^2", "N", 1},
        {"1.8 m", "ft", 1.8L / 0.3048L},
        {"1 h 30 min", "h", 1.5L},
        {"5 ft 10 in", "cm", 177.8L},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.text) + " -> " + row.target);
        const long double v = s_reader->Convert(row.text, row.target).value;
        // The bound never falls below 1e-12, so the row that expects 0 (32 degF in degC) may be
        // off by a rounding error, which a purely relative bound would reject.
        EXPECT_TRUE(std::fabs(v - row.value) <= 1e-12L * std::max(1.0L, std::fabs(row.value)))
            << static_cast<double>(v);
    }
}

// The target, or the other terms, settle which meaning of a symbol is used. With liters as target,
// only the stere fits "2 s", and two steres are 2000 l.
TEST_F(QuantityTest, AmbiguousWordsTakeTheReadingThatFitsTheTarget) {
    // h is hecto and the hour; min a time and an angle; s a stere, a second and an arc second.
    EXPECT_TRUE(close(s_reader->Convert("1 h", "min").value, 60));
    // There is no target here; the two terms must agree in dimension, and the hour and the minute
    // of time do.
    EXPECT_EQ(category(s_reader->Read("1 h 30 min")).Name, "Time");
    EXPECT_TRUE(close(s_reader->Convert("2 s", "l").value, 2000));
    // Several readings and nothing to choose by: the readings, never a number.
    try {
        s_reader->Read("1 h");
        FAIL() << "no error";
    } catch (const QuantityError& e) {
        // The message has to name both readings, so that the user can see what to write instead.
        EXPECT_NE(std::string(e.what()).find("hecto"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("hours"), std::string::npos) << e.what();
    }
}

// Each text must be refused with a message that contains the given words; the rest of the message
// is left open.
TEST_F(QuantityTest, RefusedEntriesSayWhy) {
    struct Row {
        const char* text;
        const char* target; // empty: read alone
        const char* message;
    };
    // The first row shows how a division reads: in kg*m^2/s^3*A only s^3 is divided by, so A stays
    // on top and the result is not a voltage. The second feeds that printed form back in and
    // expects the same answer. W/(m^2*K) loses its square metres, since a watt is kg*m^2/s^3, and
    // leaves kg/s^3/K.
    const std::vector<Row> rows = {
        {"1 kg*m^2/s^3*A", "",
         "kg\xB7m\xB2/s\xB3\xB7"
         "A: no category has this dimension"},
        {"1 kg\xB7m\xB2/s\xB3\xB7"
         "A",
         "",
         "kg\xB7m\xB2/s\xB3\xB7"
         "A: no category has this dimension"},
        {"60 kmph", "", "unknown unit 'kmph'; did you mean kph, km/h?"},
        {"100 C", "F",
         "C (coulombs, Charge) and F (farads, Capacitance) differ in dimension; for "
         "temperatures write \xB0"
         "C and \xB0"
         "F"},
        {"5 ft 3 s", "", "the terms differ in dimension"},
        {"5 \xB0"
         "C 3 \xB0"
         "C",
         "", "temperatures cannot be added"},
        {"3 W/(m^2*K)", "", "kg/s\xB3/K: no category has this dimension"},
        {"3 m/s", "kg",
         "m/s (meters/second, Velocity (Speed)) and kg (kilograms, Mass) differ in dimension"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        try {
            if (*row.target)
                s_reader->Convert(row.text, row.target);
            else
                s_reader->Read(row.text);
            // Records the failure without leaving the function, so the later rows are still tried.
            ADD_FAILURE() << "no error";
        } catch (const QuantityError& e) {
            EXPECT_NE(std::string(e.what()).find(row.message), std::string::npos) << e.what();
        }
    }
}

// Letters alone do not make a quantity: the e of 2e3, the name pi and function names belong to the
// expression. In "sqrt(16) m" the unit comes after the function and is found.
TEST_F(QuantityTest, BareExpressionsAreNoQuantities) {
    for (const char* text :
         {"60", "(3+4)*2", "sqrt(16)", "pi", "2e3", "$FF", "!5", "-3", "sin(0)"}) {
        SCOPED_TRACE(text);
        // Shows that the text is a valid expression, so the missing unit part below is not merely
        // the result of unreadable input.
        EXPECT_NO_THROW(EvaluateExpression(text));
        EXPECT_FALSE(s_reader->HasUnitPart(text));
    }
    for (const char* text : {"60 mph", "5'10\"", "1 h 30 min", "sqrt(16) m"})
        EXPECT_TRUE(s_reader->HasUnitPart(text)) << text;
}

// Goes through the whole alias table, so a new alias is covered as soon as it is added; its
// category and symbol must exist in the installed catalogue.
TEST_F(QuantityTest, EveryAliasReachesItsUnit) {
    for (const UnitAlias& a : UnitAliases()) {
        SCOPED_TRACE(a.spelling);
        const int c = categoryIndex(a.category);
        ASSERT_GE(c, 0);
        const std::string text = std::string("2 ") + a.spelling;
        // The alias's own category is passed as the preferred one, because a spelling may also
        // mean a unit elsewhere.
        const Quantity q = s_reader->Read(text, c);
        EXPECT_EQ(category(q).Name, a.category);
        EXPECT_EQ(symbol(q), a.symbol);
        EXPECT_TRUE(close(q.value, 2));
        // And back: the alias as a target gives the value in its unit.
        EXPECT_TRUE(close(s_reader->Convert(std::string("2 ") + a.symbol, a.spelling).value, 2));
    }
}

// Each category's dimension against the definition of its default unit in base units.
TEST_F(QuantityTest, EveryCategoryDimensionMatchesItsDefaultUnit) {
    struct Row {
        const char* category;
        const char* definition; // the default unit written in base units
        long double si;         // its SI value
    };
    // The rows must stand in the order of BuiltinDimensions(), as row i is compared with its entry
    // i. An empty definition, as for Metric Prefixes, leaves every exponent at 0. The last number
    // is what one default unit amounts to in the base units: 8 for Computer Bits, whose default
    // unit is eight bits.
    const std::vector<Row> rows = {
        {"Length", "m", 1},
        {"Area", "m^2", 1},
        // The catalogue's cubic metre is held in the liter of 1901.
        {"Volume", "m^3", 0.999972L},
        {"Time", "s", 1},
        {"Velocity (Speed)", "m/s", 1},
        {"Acceleration", "m/s^2", 1},
        {"Mass", "kg", 1},
        {"Force (Weight)", "kg*m/s^2", 1},
        {"Pressure (Stress)", "kg/(m*s^2)", 1},
        {"Density", "kg/m^3", 1},
        {"Subgrade Modulus", "kg/m^3", 1},
        {"Temperature", "K", 1},
        {"Metric Prefixes", "", 1},
        {"Angle", "rad", 1},
        {"Torque (Moment)", "kg*m^2/s^2", 1e-7L},
        {"Energy (Work)", "kg*m^2/s^2", 1},
        {"Power", "kg*m^2/s^3", 1},
        {"Unit Weight & Mass Density", "kg/(m^2*s^2)", 9806.65L},
        {"Kinematic Viscosity (Coefficient of Consolidation)", "m^2/s", 1},
        {"Moments of Inertia", "m^4", 1},
        {"Angular Velocity", "rad/s", 1},
        {"Angular Acceleration", "rad/s^2", 1},
        {"Capacitance", "s^4*A^2/(kg*m^2)", 1},
        {"Charge", "A*s", 1},
        {"Current", "A", 1},
        {"Dynamic Viscosity", "kg/(m*s)", 1},
        {"Illuminance", "cd*rad^2/m^2", 1},
        {"Inductance", "kg*m^2/(s^2*A^2)", 1},
        {"Luminance", "cd/m^2", 1},
        {"Magnetic Flux", "kg*m^2/(s^2*A)", 1e-8L},
        {"Specific Heat", "m^2/(s^2*K)", 1},
        {"Thermal Conductivity", "kg*m/(s^3*K)", 1},
        {"Voltage", "kg*m^2/(s^3*A)", 1},
        {"Flexural Rigidity (Bending Sitffness)", "kg*m^3/s^2", 1000},
        {"Currency", "currency", 1},
        {"Computer Bits", "bit", 8},
        {"Temperature Difference", "K", 1},
    };
    // Equal sizes make the shared index valid and ensure that a category added to the table also
    // gets a row here.
    ASSERT_EQ(rows.size(), BuiltinDimensions().size());
    // The base units as the expression reader takes them, one exponent each.
    const char* const base[kBaseCount] = {"m",   "kg", "s",   "A",   "K",
                                          "mol", "cd", "rad", "bit", "currency"};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.category);
        const int c = categoryIndex(row.category);
        ASSERT_GE(c, 0);
        const TCategory& cat = s_catalogue->CategoryAt(c);
        EXPECT_EQ(BuiltinDimensions()[i].name, cat.Name);
        // The dimension written out from the definition.
        Dimension expected;
        std::string def = row.definition;
        // A slash turns the sign negative, and it stays so until a closing bracket or the end; an
        // asterisk does not reset it. Definitions must therefore put their divisors last and in
        // brackets when there are several: kg/(m*s^2) gives kg 1, m -1, s -2.
        int sign = 1;
        std::size_t p = 0;
        while (p < def.size()) {
            const char ch = def[p];
            if (ch == '/') {
                sign = -1;
                ++p;
                continue;
            }
            if (ch == '*' || ch == '(' || ch == ')') {
                ++p;
                continue;
            }
            std::size_t q = p;
            // The cast is needed because isalpha is defined only for values of unsigned char and
            // EOF.
            while (q < def.size() && std::isalpha(static_cast<unsigned char>(def[q])))
                ++q;
            const std::string word = def.substr(p, q - p);
            int e = 1;
            // Exponents are a single digit without a sign; the step of 2 passes the caret and that
            // digit.
            if (q < def.size() && def[q] == '^') {
                e = def[q + 1] - '0';
                q += 2;
            }
            // Finds the base unit's index, which also selects the exponent, so the names in base
            // must follow the order of Dimension::e.
            int b = 0;
            while (b < kBaseCount && word != base[b])
                ++b;
            // An unknown word leaves b at kBaseCount, one past the last exponent, so the test must
            // stop before the write below. An empty word, from an unexpected character, ends here
            // too instead of looping without progress.
            ASSERT_LT(b, kBaseCount) << word;
            // Adds to the exponent instead of setting it, so a base unit that occurs twice counts
            // twice. The sum is an int and is narrowed back explicitly.
            expected.e[b] = std::int8_t(expected.e[b] + sign * e);
            p = q;
            // Ends the divisor as soon as its last word has been counted; the bracket itself is
            // skipped on the next turn of the loop.
            if (q < def.size() && def[q] == ')') sign = 1;
        }
        // Asserted because the optional is dereferenced on the next line.
        ASSERT_TRUE(s_reader->DimensionOf(c).has_value());
        // Compared as text, so a failure prints both dimensions in readable form.
        EXPECT_EQ(DimensionText(*s_reader->DimensionOf(c)), DimensionText(expected));
        const long double si = *s_reader->SIValue(c, cat.DefaultUnit);
        EXPECT_TRUE(close(si, row.si)) << static_cast<double>(si);
    }
}

// All units but the last get whole numbers, and the last takes the remainder: 1.8 m is 5.9055 ft,
// so 5 ft, and the remaining 0.9055 ft times 12 is 10.866 in.
TEST_F(QuantityTest, MixedUnitsKeepEarlierOnesWhole) {
    int c = -1;
    const auto parts = s_reader->Mixed("1.8 m", {"ft", "in"}, c);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0].second, 5);
    // The expected value is written to twelve decimals, so an absolute bound of 1e-9 is used
    // instead of close().
    EXPECT_TRUE(std::fabs(parts[1].second - 10.866141732283L) < 1e-9L);
    const auto hours = s_reader->Mixed("90 min", {"h", "min"}, c);
    EXPECT_EQ(hours[0].second, 1);
    EXPECT_TRUE(close(hours[1].second, 30));
}

// A user's category has no dimension, but its symbols are found as they are.
TEST(QuantityReaderUserCategory, SymbolsFoundWithoutDimension) {
    // A separate catalogue, filled by hand without InstallCategories, keeps the user's units out
    // of the one the other cases share.
    TCategories catalogue;
    catalogue.AddCategory("Beer");
    catalogue.CategoryAt(0).AddUnit("pint", "pints", 1);
    catalogue.CategoryAt(0).AddUnit("keg", "kegs", 88);
    catalogue.AddCategory("Length");
    catalogue.CategoryAt(1).AddUnit("m", "meters", 1);
    catalogue.CategoryAt(1).AddUnit("smoot", "smoots", 1.7018L);
    const QuantityReader reader(catalogue);
    // The value stays in the unit typed: 3 keg is 3 of unit 1, not 264 pints.
    const Quantity q = reader.Read("3 keg");
    EXPECT_EQ(q.category, 0);
    EXPECT_EQ(q.unit, 1);
    EXPECT_EQ(q.value, 3);
    EXPECT_FALSE(reader.DimensionOf(0).has_value());
    // The user's unit in a built-in category takes part in expressions.
    EXPECT_TRUE(close(reader.Convert("1 smoot", "m").value, 1.7018L));
    // Without a dimension, a keg can be read alone but not divided by a metre, so the compound is
    // refused.
    EXPECT_THROW(reader.Read("3 keg/m"), QuantityError);
}

} // namespace
} // namespace quantix
