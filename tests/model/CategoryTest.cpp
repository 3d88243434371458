/*
 * Checks how categories and their units behave: factors, index fields, conversions and the errors
 * raised on bad input. A case builds a category either through AddUnit, which forces the first
 * factor to 1 and marks the unit custom, or through fill, which pushes units straight into
 * UnitItems so that zero or extreme factors can be set up. ConvertTo takes only the target index
 * and reads InputUnit and Value from the category, so a case sets those fields, or relies on their
 * defaults, before calling it. Error cases also compare the state after the failure, since a
 * refused call must change nothing.
 */
#include "model/Category.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quantix {
namespace {

// One unit for fill to place; the symbol also serves as the name.
struct UnitDef {
    const char* symbol;
    Extended factor;
};

// A category filled without AddUnit, so factors and flags are exactly as given.
void fill(TCategory& category, const std::vector<UnitDef>& units) {
    for (const UnitDef& def : units) {
        // UnitItems owns its units, so each one is moved in. Going around AddUnit also skips its
        // duplicate check, and Custom stays false, which the HasCustomUnits case relies on.
        auto unit = std::make_unique<TUnit>();
        unit->Symbol = def.symbol;
        unit->Name = def.symbol;
        unit->Factor = def.factor;
        category.UnitItems.push_back(std::move(unit));
    }
}

// Joins the symbols in list order without a separator, so one-letter symbols give a text such as
// "ABD" that shows both which units are left and their order.
std::string symbols(const TCategory& category) {
    std::string out;
    for (const auto& unit : category.UnitItems) out += unit->Symbol;
    return out;
}

// Copies the factors in list order, so a snapshot taken before a call stays unchanged for the
// comparison after it.
std::vector<Extended> factors(const TCategory& category) {
    std::vector<Extended> out;
    for (const auto& unit : category.UnitItems) out.push_back(unit->Factor);
    return out;
}

TEST(CategoryTest, NewObjectsStartWithTheDocumentedValues) {
    TCategory category;
    // The index fields are 0 although no unit exists yet, so a 0 here does not prove that there is
    // a unit to use.
    EXPECT_EQ(category.DefaultUnit, 0);
    EXPECT_EQ(category.InputUnit, 0);
    EXPECT_EQ(category.SelectedUnit, 0);
    EXPECT_EQ(category.Value, 1.0L);
    EXPECT_FALSE(category.Custom);
    EXPECT_EQ(category.UnitCount(), 0);
}

TEST(CategoryTest, FirstUnitBecomesTheDefaultWithFactorOne) {
    TCategory category;
    category.InputUnit = 7;
    category.Value = 3;
    // The 1000 is dropped because the first unit is the base and gets factor 1; the second unit
    // keeps its 0.001.
    category.AddUnit("km", "kilometers", 1000);
    category.AddUnit("m", "meters", 0.001L);

    EXPECT_EQ(factors(category), (std::vector<Extended>{1.0L, 0.001L}));
    EXPECT_EQ(category.DefaultUnit, 0);
    EXPECT_TRUE(category.UnitAt(0).Custom);
    EXPECT_FALSE(category.UnitAt(0).Hidden);
    EXPECT_EQ(category.UnitAt(1).Name, "meters");
    EXPECT_EQ(category.InputUnit, 7); // AddUnit leaves the entry state alone
    EXPECT_EQ(category.Value, 3);
}

TEST(CategoryTest, UnitSymbolsAreUniqueAndCaseSensitive) {
    TCategory category;
    category.AddUnit("m", "meters", 1);
    EXPECT_NO_THROW(category.AddUnit("M", "mega", 1e6L));
    try {
        category.AddUnit("m", "again", 2);
        FAIL() << "duplicate symbol accepted";
    } catch (const eNameError& e) {
        EXPECT_STREQ(e.what(), "m already exists. A unit's symbol must be unique.");
    }
    // The refused "m" must not have been appended before the error was raised.
    EXPECT_EQ(symbols(category), "mM");
}

TEST(CategoryTest, DeleteUnitKeepsTheIndexFieldsOnTheirUnits) {
    struct Row {
        const char* name;
        // State before the call: how many of the units A to D exist, and where the three index
        // fields point.
        int count, defaultUnit, inputUnit, selectedUnit;
        int deleted;
        // State after it; a default of -1 means that no unit is the default.
        int wantDefault, wantInput, wantSelected;
        const char* wantSymbols;
    };
    // An index above the deleted one drops by one to stay on its unit: deleting 0 turns default 2
    // into 1. An index below it stays. When the deleted unit is the default, the default becomes
    // -1, while entry and highlight keep their number and so pass to the next unit. If there is no
    // next unit they step back, as 3 becomes 2 in the first row, but they stop at 0 when the list
    // becomes empty.
    const std::vector<Row> rows = {
        {"last unit, entry and highlight on it", 4, 2, 3, 3, 3, 2, 2, 2, "ABC"},
        {"first unit, all fields behind it", 4, 2, 3, 3, 0, 1, 2, 2, "BCD"},
        {"entry unit inside: next unit takes its place", 4, 0, 1, 1, 1, 0, 1, 1, "ACD"},
        {"default unit", 4, 2, 0, 0, 2, -1, 0, 0, "ABD"},
        {"before a missing default", 3, -1, 2, 2, 0, -1, 1, 1, "BC"},
        {"only unit", 1, 0, 0, 0, 0, -1, 0, 0, ""},
        {"behind every field", 4, 0, 1, 1, 3, 0, 1, 1, "ABC"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TCategory category;
        const std::vector<UnitDef> all = {{"A", 1}, {"B", 2}, {"C", 3}, {"D", 4}};
        fill(category, std::vector<UnitDef>(all.begin(), all.begin() + row.count));
        category.DefaultUnit = row.defaultUnit;
        category.InputUnit = row.inputUnit;
        category.SelectedUnit = row.selectedUnit;

        category.DeleteUnit(row.deleted);

        EXPECT_EQ(category.DefaultUnit, row.wantDefault);
        EXPECT_EQ(category.InputUnit, row.wantInput);
        EXPECT_EQ(category.SelectedUnit, row.wantSelected);
        EXPECT_EQ(symbols(category), row.wantSymbols);
    }
}

TEST(CategoryTest, DeletingTheDefaultUnitKeepsFactorsAndConversions) {
    TCategory category;
    fill(category, {{"m", 1}, {"km", 1000}, {"mm", 0.001L}});
    category.InputUnit = 1;
    category.Value = 2;
    // 2 km in mm is 1000 * 2 / 0.001. Once m is deleted, km is index 0 and mm index 1, and the
    // same quotient must come out because no factor was rescaled.
    const Extended before = category.ConvertTo(2);

    category.DeleteUnit(0);

    EXPECT_EQ(category.DefaultUnit, -1);
    EXPECT_EQ(factors(category), (std::vector<Extended>{1000, 0.001L}));
    EXPECT_EQ(category.InputUnit, 0);
    EXPECT_EQ(category.ConvertTo(1), before);
}

TEST(CategoryTest, BadUnitIndexFailsWithoutChanges) {
    TCategory category;
    fill(category, {{"a", 1}, {"b", 2}});
    category.InputUnit = 1;
    // The nearest bad index on either side of a list of two.
    for (int index : {-1, 2}) {
        try {
            category.DeleteUnit(index);
            FAIL() << index;
        } catch (const EListError& e) {
            EXPECT_EQ(e.message(), "List index out of bounds (" + std::to_string(index) + ")");
        }
    }
    EXPECT_EQ(symbols(category), "ab");
    EXPECT_EQ(category.InputUnit, 1);
    EXPECT_THROW(category.UnitAt(2), EListError);
    EXPECT_THROW(category.SetDefaultUnit(5), EListError);

    category.InputUnit = 2; // not validated when set, only when used
    EXPECT_THROW(category.ConvertTo(0), EListError);
}

TEST(CategoryTest, SetDefaultUnitRescalesEveryFactor) {
    TCategory category;
    fill(category, {{"g", 1}, {"kg", 1000}, {"mg", 0.001L}});
    // kg has factor 1000, so g becomes 1/1000, kg 1 and mg 0.001/1000. The divisor has to be kept
    // apart from the list: kg is divided by itself before mg is reached, and reading its factor
    // again would then divide mg by 1.
    category.SetDefaultUnit(1);

    const Extended thousand = 1000; // each quotient rounded to Extended, divisor unchanged
    EXPECT_EQ(factors(category), (std::vector<Extended>{1 / thousand, 1, 0.001L / thousand}));
    EXPECT_EQ(category.DefaultUnit, 1);

    // -1 is accepted as "no default" and leaves the factors as they are.
    category.SetDefaultUnit(-1);
    EXPECT_EQ(category.DefaultUnit, -1);
    EXPECT_EQ(factors(category), (std::vector<Extended>{1 / thousand, 1, 0.001L / thousand}));
}

TEST(CategoryTest, SetDefaultUnitFaultLeavesEveryFactor) {
    struct Row {
        const char* name;
        std::vector<UnitDef> units;
        int index;
        const char* message;
    };
    // 2 / 0 is a division by zero, but 0 / 0 is an invalid operation, and the first unit's
    // quotient meets the fault in both rows. In the last row 1 / 1e-4000 fits an Extended, while
    // 1e4000 / 1e-4000 would be 1e8000 and does not.
    const std::vector<Row> rows = {
        {"zero factor", {{"a", 2}, {"b", 0}}, 1, "Floating point division by zero"},
        {"zero over zero", {{"a", 0}, {"b", 0}}, 1, "Invalid floating point operation"},
        // The first quotient succeeds; the second overflows and must not leave it applied.
        {"overflow after a good quotient", {{"a", 1}, {"b", 1e-4000L}, {"c", 1e4000L}}, 1,
         "Floating point overflow"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TCategory category;
        fill(category, row.units);
        const std::vector<Extended> before = factors(category);
        try {
            category.SetDefaultUnit(row.index);
            FAIL() << "no error";
        } catch (const EMathError& e) {
            // The handler takes the common error type, so the message is what tells the three
            // faults apart.
            EXPECT_STREQ(e.what(), row.message);
        }
        EXPECT_EQ(factors(category), before);
        EXPECT_EQ(category.DefaultUnit, 0);
    }
}

TEST(CategoryTest, ConvertToUsesTheRatioOfFactors) {
    TCategory category;
    category.Name = "temperature"; // not the Temperature category: letter case counts
    fill(category, {{"C\xB0", 1}, {"F\xB0", 0.3048L}, {"K", 0}});
    category.InputUnit = 1;
    category.Value = 36;
    // Entry factor times value, divided by the target factor: 0.3048 * 36 / 1 = 10.9728. The
    // expected value is worked in that same order, since another order could round differently and
    // the comparison is exact.
    EXPECT_EQ(category.ConvertTo(0), 0.3048L * 36 / 1);
    EXPECT_EQ(category.ConvertTo(1), 36);
    try {
        category.ConvertTo(2);
        FAIL() << "division by a zero factor";
    } catch (const EZeroDivide& e) {
        EXPECT_STREQ(e.what(), "Floating point division by zero");
    }
}

TEST(CategoryTest, TemperatureUsesTheFixedFormulas) {
    struct Row {
        const char* from;
        const char* to;
        Extended value;
        Extended want;
    };
    // 212 F less 32 is 180, and 5/9 of that is 100 C; 100 K times 9/5 is 180 R. If either symbol
    // is not a known scale, the result is 1 whatever the value, which is why the last rows turn
    // 100 into 1.
    const std::vector<Row> rows = {
        {"C\xB0", "F\xB0", 100, 212},
        {"F\xB0", "C\xB0", 212, 100},
        {"F\xB0", "C\xB0", -40, -40},
        {"C\xB0", "F\xB0", -40, -40},
        {"K", "R\xB0", 100, 180},
        {"C\xB0", "K", 0, 273.15L},
        {"K", "C\xB0", 273.15L, 0},
        {"F\xB0", "R\xB0", 0, 459.67L},
        {"R\xB0", "F\xB0", 459.67L, 0},
        {"C\xB0", "R\xB0", 0, 491.67L},
        {"K", "K", 12.5L, 12.5L},
        {"C\xB0", "c\xB0", 100, 1},  // lower case is no scale
        {"X", "K", 100, 1},
        {"K", "", 100, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.from) + " -> " + row.to);
        TCategory category;
        category.Name = "Temperature";
        // Factors that would give other results if they were used.
        fill(category, {{row.from, 3}, {row.to, 7}});
        // InputUnit is still 0, so row.from is the source. The K to K row depends on fill, as
        // AddUnit would refuse a second K.
        category.Value = row.value;
        EXPECT_EQ(category.ConvertTo(1), row.want);
    }
}

TEST(CategoryTest, CategoryAtNamesTheCountInItsMessage) {
    struct Row {
        int count;
        int index;
        const char* message;
    };
    // The number after the dash is the count, so with three categories the first refused index
    // reads "3 Out of Range 0-3".
    const std::vector<Row> rows = {
        {3, 5, "5 Out of Range 0-3"},
        {4, -1, "-1 Out of Range 0-4"},
        {3, 3, "3 Out of Range 0-3"},
        {0, 0, "0 Out of Range 0-0"},
    };
    for (const Row& row : rows) {
        TCategories categories;
        // The names are numbered because AddCategory refuses a duplicate.
        for (int i = 0; i < row.count; ++i) categories.AddCategory("c" + std::to_string(i));
        try {
            categories.CategoryAt(row.index);
            FAIL() << row.message;
        } catch (const Exception& e) {
            EXPECT_STREQ(e.what(), row.message);
        }
        EXPECT_THROW(categories.DeleteCategory(row.index), Exception);
        EXPECT_EQ(categories.Count(), row.count);
    }
}

TEST(CategoryTest, CategoriesAreAppendedDeletedAndUnique) {
    TCategories categories;
    categories.AddCategory("Length");
    categories.AddCategory("length");
    try {
        categories.AddCategory("Length");
        FAIL() << "duplicate name accepted";
    } catch (const eNameError& e) {
        EXPECT_STREQ(e.what(), "Length already exists.");
    }
    ASSERT_EQ(categories.Count(), 2);
    EXPECT_EQ(categories.CategoryAt(1).Name, "length");
    EXPECT_TRUE(categories.CategoryAt(1).Custom);

    // Deleting moves the later categories down, so "length" is then found at index 0.
    categories.DeleteCategory(0);
    ASSERT_EQ(categories.Count(), 1);
    EXPECT_EQ(categories.CategoryAt(0).Name, "length");
    categories.Clear();
    EXPECT_EQ(categories.Count(), 0);
}

TEST(CategoryTest, HasCustomUnitsLooksOnlyAtUnits) {
    TCategories categories;
    categories.AddCategory("Empty");
    EXPECT_FALSE(categories.HasCustomUnits()); // a custom category alone does not count
    categories.AddCategory("Time");
    TCategory& time = categories.CategoryAt(1);
    // Units placed by fill are not custom; the one AddUnit adds below is, and that alone changes
    // the answer.
    fill(time, {{"s", 1}});
    EXPECT_FALSE(categories.HasCustomUnits());
    time.AddUnit("min", "minutes", 60);
    EXPECT_TRUE(categories.HasCustomUnits());
}

TEST(CategoryTest, VisibleUnitCountSkipsHiddenUnits) {
    TCategory category;
    fill(category, {{"a", 1}, {"b", 2}, {"c", 3}});
    // A hidden unit stays in the list and keeps its index, so only the visible count drops, from 3
    // to 2.
    category.UnitAt(1).Hidden = true;
    EXPECT_EQ(category.VisibleUnitCount(), 2);
    EXPECT_EQ(category.UnitCount(), 3);
}

} // namespace
} // namespace quantix
