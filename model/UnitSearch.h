#pragma once

#include <string>
#include <vector>

namespace quantix {

class TCategories;

// How well a unit answers the typed text, best first.
enum class MatchRank {
    ExactSymbol,   // the symbol is the text
    SymbolStart,   // the symbol starts with it
    NameWordStart, // a word of the name starts with it
    Contains,      // the symbol or the name holds it elsewhere
};

struct UnitMatch {
    int category = 0;
    int unit = 0;
    MatchRank rank = MatchRank::Contains;

    bool operator==(const UnitMatch&) const = default;
};

// Every unit of the catalogue whose symbol or name contains `typed` (Windows-1252 bytes),
// ignoring letter case and accents (AnsiFoldText). Best rank first; within a rank in catalogue
// order, except that among exact symbols of one category the one typed with the same letter
// case comes first ("mW" before "MW" for "mW"). Empty text gives every unit in catalogue order.
std::vector<UnitMatch> findUnits(const TCategories& catalogue, const std::string& typed);

// The same result as findUnits(catalogue, typed), looking only at `previous`, the result of a
// text that `typed` extends (a unit that does not hold "ps" does not hold "psi"). The
// catalogue must not have changed in between.
std::vector<UnitMatch> narrowUnits(const TCategories& catalogue,
                                   const std::vector<UnitMatch>& previous,
                                   const std::string& typed);

} // namespace quantix
