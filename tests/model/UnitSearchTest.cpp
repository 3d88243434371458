// Finding units across the catalogue by symbol or name, as typed.

#include "model/UnitSearch.h"
#include "model/Category.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace quantix {
namespace {

// One unit's texts for the test catalogue. A pair such as {"m", "meters"} leaves hidden at false.
struct UnitText {
    const char* symbol;
    const char* name;
    bool hidden = false;
};

class UnitSearchTest : public ::testing::Test {
protected:
    // The order here is part of the expected results: equal ranks are listed in it, and positions
    // such as {3, 1} for pt count along it. A unit added or moved changes the totals and positions
    // checked below.
    void SetUp() override {
        add("Length", {{"m", "meters"},
                       {"mi", "miles"},
                       {"nmi", "nautical miles", true},
                       {"fur", "furlongs"},
                       {"\xC5", "\xE5ngstr\xF6ms"}});
        add("Pressure", {{"Pa", "pascals"}, {"psi", "pounds/inch\xB2, lbf/in\xB2"}});
        add("Power", {{"MW", "megawatts"}, {"mW", "milliwatts"}});
        add("Volume", {{"m\xB3", "cubic meters"}, {"pt", "pints"}});
    }

    void add(const std::string& name, const std::vector<UnitText>& units) {
        catalogue.AddCategory(name);
        // Reads the new category back as the last one, so this relies on AddCategory appending;
        // the same holds for the unit on which Hidden is set.
        TCategory& c = catalogue.CategoryAt(catalogue.Count() - 1);
        for (const UnitText& u : units) {
            c.AddUnit(u.symbol, u.name, 1);
            c.UnitAt(c.UnitCount() - 1).Hidden = u.hidden;
        }
    }

    // "Category symbol rank" per match, in result order.
    std::vector<std::string> describe(const std::vector<UnitMatch>& matches) const {
        // Indexed by the number of the rank, so the order of these words has to follow the
        // enumerators of MatchRank. A match in category 0, unit 2 with rank number 2 reads "Length
        // nmi word".
        static const char* const kRanks[] = {"exact", "start", "word", "inside"};
        std::vector<std::string> out;
        for (const UnitMatch& m : matches) {
            const TCategory& c = catalogue.CategoryAt(m.category);
            out.push_back(c.Name + ' ' + c.UnitAt(m.unit).Symbol + ' ' +
                          kRanks[static_cast<int>(m.rank)]);
        }
        return out;
    }

    // GoogleTest builds a new fixture for each test, so a unit added by one test never reaches
    // another.
    TCategories catalogue;
};

TEST_F(UnitSearchTest, RanksAndOrders) {
    struct Row {
        const char* typed;
        std::vector<std::string> expected;
    };
    // A unit is listed once, under its best rank: "m" is both the symbol of Length m and the start
    // of "meters", and gives only "exact". The last row ends in a space, which counts as typed
    // text, so nothing matches.
    const std::vector<Row> rows = {
        {"psi", {"Pressure psi exact"}},
        {"PSI", {"Pressure psi exact"}},
        {"fur", {"Length fur exact"}},
        {"furl", {"Length fur word"}},
        // Exact, then symbol starts, then name words, each in catalogue order; hidden units too.
        {"mi", {"Length mi exact", "Length nmi word", "Power mW word"}},
        {"m",
         {"Length m exact", "Length mi start", "Power MW start", "Power mW start",
          "Volume m\xB3 start", "Length nmi word", "Length \xC5 inside"}},
        {"eter", {"Length m inside", "Volume m\xB3 inside"}},
        {"p", {"Pressure Pa start", "Pressure psi start", "Volume pt start"}},
        // A word starts after a separator of any kind.
        {"inch", {"Pressure psi word"}},
        {"lbf/in", {"Pressure psi word"}},
        // Of two exact symbols in one category, the one in the typed case first.
        {"MW", {"Power MW exact", "Power mW exact"}},
        {"mW", {"Power mW exact", "Power MW exact"}},
        {"mw", {"Power MW exact", "Power mW exact"}},
        // Accents and superscripts fold to plain letters and digits.
        {"angstr", {"Length \xC5 word"}},
        {"\xC5NGSTR\xD6M", {"Length \xC5 word"}},
        {"a",
         {"Length \xC5 exact", "Length nmi inside", "Pressure Pa inside", "Power MW inside",
          "Power mW inside"}},
        {"m3", {"Volume m\xB3 exact"}},
        {"in\xB2", {"Pressure psi word"}},
        {"xyz", {}},
        {"meters ", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.typed);
        EXPECT_EQ(describe(findUnits(catalogue, row.typed)), row.expected);
    }
}

TEST_F(UnitSearchTest, EmptyTextGivesEveryUnitInCatalogueOrder) {
    const std::vector<UnitMatch> all = findUnits(catalogue, "");
    // 5 + 2 + 2 + 2 units, the hidden one included. ASSERT ends the test on a wrong count, before
    // all[5] could read past the end.
    ASSERT_EQ(all.size(), 11u);
    EXPECT_EQ(all.front(), (UnitMatch{0, 0, MatchRank::Contains}));
    // Length fills positions 0 to 4, so position 5 is the first unit of Pressure. All three checks
    // expect the lowest rank.
    EXPECT_EQ(all[5], (UnitMatch{1, 0, MatchRank::Contains}));
    EXPECT_EQ(all.back(), (UnitMatch{3, 1, MatchRank::Contains}));
}

// Each round narrows the result of the round before, so a unit lost too early stays lost and shows
// up as a difference. Ranks have to be worked out again each time: Length m is "exact" for "m" but
// only "word" for "me".
TEST_F(UnitSearchTest, NarrowingGivesWhatAFreshSearchGives) {
    for (const std::string word :
         {"megawatts", "MILES", "pounds/inch\xB2", "\xE5ngstr\xF6ms", "m\xB3", "meters"}) {
        std::vector<UnitMatch> matches = findUnits(catalogue, "");
        for (std::size_t n = 1; n <= word.size(); ++n) {
            const std::string typed = word.substr(0, n);
            SCOPED_TRACE(typed);
            matches = narrowUnits(catalogue, matches, typed);
            EXPECT_EQ(matches, findUnits(catalogue, typed));
        }
    }
}

// Typed in turn into one index, each text extending the last or not: every search gives the
// first matches of a fresh findUnits and the count of all of them.
TEST_F(UnitSearchTest, IndexGivesTheBestOfAFreshSearch) {
    // Never searched; it serves only the madeFrom checks at the end, while the other index carries
    // its state from text to text.
    const UnitIndex index(catalogue);
    UnitIndex typing(catalogue);
    EXPECT_EQ(typing.count(), 11u); // every unit before a search
    // The order matters: "m" to "met" extends the last text, "meters" to "m" shortens it, "mW" to
    // "MW" changes only the case, and "psi" after "ps" differs from "w" after "mw", which starts
    // anew. Each further limit runs the list again, going from "eters" back to "".
    const std::vector<std::string> texts = {
        "",    "m",  "me",  "met", "meters", "m",  "mW",  "MW",  "mw", "w",    "",
        "p",   "ps", "psi", "PSI", "²",      "a",  "ån",  "ang", "x",  "xy",   "mil",
        "nmi", "i",  "s",   "pt",  "m³",     "M3", "ter", "e",   "",   "eters"};
    for (const std::size_t limit : {std::size_t(1), std::size_t(3), std::size_t(100)}) {
        for (const std::string& typed : texts) {
            SCOPED_TRACE(testing::Message() << '"' << typed << "\" limit " << limit);
            typing.search(typed);
            const std::vector<UnitMatch> all = findUnits(catalogue, typed);
            // The limit is cut to the number of matches, so the end iterator stays within the
            // list: limit 100 with empty text takes all 11.
            const std::vector<UnitMatch> first(
                all.begin(), all.begin() + std::ptrdiff_t(std::min(limit, all.size())));
            EXPECT_EQ(typing.count(), all.size());
            // Compared as text first, so that a failure names the units; the next line compares
            // the matches themselves.
            EXPECT_EQ(describe(typing.best(limit)), describe(first));
            EXPECT_EQ(typing.best(limit), first);
        }
    }
    EXPECT_TRUE(index.madeFrom(catalogue));
    // Kept until after the searches, because findUnits would see the new unit while the index was
    // built without it.
    catalogue.CategoryAt(1).AddUnit("bar", "bars", 1);
    EXPECT_FALSE(index.madeFrom(catalogue));
}

} // namespace
} // namespace quantix
