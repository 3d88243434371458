#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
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

// The units of a catalogue folded once, for a search on every keystroke. Each search has the
// result of findUnits(catalogue, typed); a text that extends the one searched last looks only
// at the last matches, and a single character costs only its matches, which are kept ranked
// per character. Shown are the first few matches and how many there are in all. Made anew
// for each change of the catalogue; the catalogue must not change while it is used.
class UnitIndex {
public:
    UnitIndex() = default;
    explicit UnitIndex(const TCategories& catalogue);

    // Whether this index was made from the catalogue as it is (by its shape: the categories
    // and their unit counts).
    bool madeFrom(const TCategories& catalogue) const;

    void search(const std::string& typed);
    // How many units match the text searched last (every unit before a search).
    std::size_t count() const;
    // Its first `limit` matches, as findUnits orders them.
    std::vector<UnitMatch> best(std::size_t limit) const;

private:
    using Ranked = std::array<std::vector<std::uint32_t>, 4>; // units by rank, ascending

    UnitMatch matchOf(std::uint32_t unit, MatchRank rank) const;
    bool rank(std::uint32_t unit, const std::string& folded, MatchRank& rank) const;
    std::vector<std::uint32_t> merged(const Ranked& ranked) const;

    const TCategories* m_catalogue = nullptr;
    std::string m_text;                 // every unit's folded symbol and name, in order
    std::vector<std::uint32_t> m_begin; // per unit where its symbol begins, and the end
    std::vector<std::uint32_t> m_name;  // per unit where its name begins
    std::vector<std::uint32_t> m_first; // per category its first unit, and the unit count
    std::array<Ranked, 256> m_byChar;   // per folded byte the units holding it, its rank alone
    bool m_all = true;                  // every unit, as for an empty text
    std::string m_typed;                // the text searched last, as typed and folded
    std::string m_folded;
    Ranked m_found;
};

} // namespace quantix
