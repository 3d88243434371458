/*
 * Finds the units whose folded symbol or name contains a folded text and orders them by four
 * ranks. findUnits and narrowUnits hand their candidates to rankAll, which folds each unit anew
 * through Matcher. UnitIndex folds the whole catalogue once in its constructor; search then leaves
 * its matches in m_found, or sets m_all, and count and best read that state. Both routes must
 * order alike, so the rules in Matcher::rank, UnitIndex::rank and the constructor's per-byte ranks
 * have to change together.
 */
#include "model/UnitSearch.h"

#include "model/Category.h"
#include "platform/TextCase.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace quantix {

namespace {

// Letters and digits of the code page after folding; anything else separates words.
bool isWordChar(unsigned char c) {
    // Lower-case ASCII letters would count as separators here, so the byte must come from folded
    // text.
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) return true;
    // From 0xC0 up Windows-1252 has letters, except the multiplication and division signs at 0xD7
    // and 0xF7.
    return c == 0x8C || c == 0xAA || c == 0xB5 || c == 0xBA ||
           (c >= 0xC0 && c != 0xD7 && c != 0xF7);
}

// Holds one typed text for many units. rank overwrites the two buffers, so an instance must not be
// shared between threads.
class Matcher {
public:
    explicit Matcher(const std::string& typed) : m_raw(typed), m_folded(AnsiFoldText(typed)) {}

    bool empty() const { return m_folded.empty(); }

    // False when the unit does not match.
    bool rank(const TUnit& unit, MatchRank& rank) {
        fold(unit.Symbol, m_symbol);
        const std::size_t inSymbol = m_symbol.find(m_folded);
        // A hit at the start of the symbol outranks whatever the name could give, so the name is
        // not even folded. For "M", the symbol "M" is ExactSymbol and "MW" is SymbolStart.
        if (inSymbol == 0) {
            rank = m_symbol.size() == m_folded.size() ? MatchRank::ExactSymbol
                                                      : MatchRank::SymbolStart;
            return true;
        }
        fold(unit.Name, m_name);
        bool found = inSymbol != std::string::npos;
        // A later occurrence may start a word where the first does not: "TON" in "KILOTON TON" is
        // found at 4 after an O, then at 8 after a space, which gives NameWordStart. Stepping by
        // one also finds overlapping occurrences.
        for (std::size_t at = m_name.find(m_folded); at != std::string::npos;
             at = m_name.find(m_folded, at + 1)) {
            if (at == 0 || !isWordChar(static_cast<unsigned char>(m_name[at - 1]))) {
                rank = MatchRank::NameWordStart;
                return true;
            }
            found = true;
        }
        // Written even when nothing was found, so the rank means something only if the return
        // value is true.
        rank = MatchRank::Contains;
        return found;
    }

    bool sameCase(const TUnit& unit) const { return unit.Symbol == m_raw; }

private:
    static void fold(std::string_view text, std::string& out) {
        // Folding maps one byte to one byte, so the length stays; resize keeps the capacity gained
        // from earlier units.
        out.resize(text.size());
        std::transform(text.begin(), text.end(), out.begin(), AnsiFoldChar);
    }

    std::string m_raw;
    std::string m_folded;
    // Reused between units, so a search allocates only for its result.
    std::string m_symbol;
    std::string m_name;
};

// Ranks the candidates that `next` yields in catalogue order; returns the ordered result.
template <class Candidates>
std::vector<UnitMatch> rankAll(const TCategories& catalogue, const std::string& typed,
                               Candidates&& candidates) {
    Matcher matcher(typed);
    // Indexed by the value of MatchRank: the enumerators must run from 0 to 3, best first, because
    // the groups are joined in this order.
    std::array<std::vector<UnitMatch>, 4> byRank;
    candidates([&](int category, int unit) {
        const TUnit& u = catalogue.CategoryAt(category).UnitAt(unit);
        // With an empty text matcher.rank is skipped and each unit keeps this value, so all land
        // in one group in the order visited.
        MatchRank rank = MatchRank::Contains;
        if (matcher.empty() || matcher.rank(u, rank))
            byRank[static_cast<std::size_t>(rank)].push_back({category, unit, rank});
    });

    // Exact symbols differing only in case ("mW", "MW") share a category: the one typed as
    // it is written goes first.
    auto& exact = byRank[static_cast<std::size_t>(MatchRank::ExactSymbol)];
    std::stable_sort(exact.begin(), exact.end(), [&](const UnitMatch& a, const UnitMatch& b) {
        if (a.category != b.category) return a.category < b.category;
        const auto same = [&](const UnitMatch& m) {
            return matcher.sameCase(catalogue.CategoryAt(m.category).UnitAt(m.unit));
        };
        // Two symbols that both have the typed case, or both lack it, compare equal, and the
        // stable sort leaves them in catalogue order.
        return same(a) && !same(b);
    });

    std::vector<UnitMatch> result;
    std::size_t total = 0;
    for (const auto& group : byRank)
        total += group.size();
    result.reserve(total);
    for (const auto& group : byRank)
        result.insert(result.end(), group.begin(), group.end());
    return result;
}

} // namespace

std::vector<UnitMatch> findUnits(const TCategories& catalogue, const std::string& typed) {
    return rankAll(catalogue, typed, [&](auto&& visit) {
        for (int c = 0; c < catalogue.Count(); ++c) {
            const int units = catalogue.CategoryAt(c).UnitCount();
            for (int u = 0; u < units; ++u)
                visit(c, u);
        }
    });
}

std::vector<UnitMatch> narrowUnits(const TCategories& catalogue,
                                   const std::vector<UnitMatch>& previous,
                                   const std::string& typed) {
    // Back into catalogue order first: the ranks of the longer text differ.
    const auto catalogueOrder = [](const UnitMatch& a, const UnitMatch& b) {
        // A unit with symbol "M" and name "METRE" is ExactSymbol for "M" but NameWordStart for
        // "ME", so the old order by rank cannot be kept.
        return a.category != b.category ? a.category < b.category : a.unit < b.unit;
    };
    std::vector<UnitMatch> candidates(previous);
    if (!std::is_sorted(candidates.begin(), candidates.end(), catalogueOrder))
        std::sort(candidates.begin(), candidates.end(), catalogueOrder);
    return rankAll(catalogue, typed, [&](auto&& visit) {
        for (const UnitMatch& m : candidates)
            visit(m.category, m.unit);
    });
}

} // namespace quantix

namespace quantix {

// ---- UnitIndex

UnitIndex::UnitIndex(const TCategories& catalogue) : m_catalogue(&catalogue) {
    // Counted in a pass of its own so that the appends below need no reallocation.
    std::size_t units = 0, bytes = 0;
    for (const auto& category : catalogue.Items)
        for (const auto& unit : category->UnitItems) {
            ++units;
            bytes += unit->Symbol.size() + unit->Name.size();
        }
    m_text.reserve(bytes);
    m_begin.reserve(units + 1);
    m_name.reserve(units);
    m_first.reserve(catalogue.Items.size() + 1);

    // The best rank of each byte of a unit's text, as the one-byte text it is.
    std::array<std::uint32_t, 256> seenBy{};
    std::array<MatchRank, 256> best{};
    std::vector<unsigned char> seen;
    const auto note = [&](std::uint32_t id, unsigned char c, MatchRank rank) {
        // Storing id + 1 leaves 0 for "not seen yet" and makes the marks of earlier units stale by
        // themselves, so neither array is cleared between units.
        if (seenBy[c] != id + 1) {
            seenBy[c] = id + 1;
            best[c] = rank;
            seen.push_back(c);
        } else if (rank < best[c]) {
            best[c] = rank;
        }
    };
    std::uint32_t id = 0;
    for (const auto& category : catalogue.Items) {
        // An empty category gets the same value as the one after it: categories of 2, 0 and 3
        // units give 0, 2, 2 and the closing 5.
        m_first.push_back(id);
        for (const auto& unit : category->UnitItems) {
            m_begin.push_back(static_cast<std::uint32_t>(m_text.size()));
            for (char c : unit->Symbol.view())
                m_text.push_back(AnsiFoldChar(c));
            m_name.push_back(static_cast<std::uint32_t>(m_text.size()));
            for (char c : unit->Name.view())
                m_text.push_back(AnsiFoldChar(c));

            seen.clear();
            // These views point into m_text and hold only until the next unit's text is appended.
            const std::string_view symbol(m_text.data() + m_begin.back(),
                                          m_name.back() - m_begin.back());
            const std::string_view name(m_text.data() + m_name.back(),
                                        m_text.size() - m_name.back());
            // Gives each byte the rank that rank() would find for it as a text. In the symbol "MM"
            // the M is noted as SymbolStart, then as Contains, and keeps the better one.
            for (std::size_t i = 0; i < symbol.size(); ++i)
                note(id, static_cast<unsigned char>(symbol[i]),
                     i > 0                ? MatchRank::Contains
                     : symbol.size() == 1 ? MatchRank::ExactSymbol
                                          : MatchRank::SymbolStart);
            for (std::size_t i = 0; i < name.size(); ++i)
                note(id, static_cast<unsigned char>(name[i]),
                     i == 0 || !isWordChar(static_cast<unsigned char>(name[i - 1]))
                         ? MatchRank::NameWordStart
                         : MatchRank::Contains);
            // A unit enters just one of the four lists of a byte, and ids only grow, so each list
            // is ascending without duplicates, as merged needs.
            for (unsigned char c : seen)
                m_byChar[c][static_cast<std::size_t>(best[c])].push_back(id);
            ++id;
        }
    }
    // The closing entries let the last unit and the last category find their end at index + 1.
    m_begin.push_back(static_cast<std::uint32_t>(m_text.size()));
    m_first.push_back(id);
}

bool UnitIndex::madeFrom(const TCategories& catalogue) const {
    // The size check also keeps m_first[c + 1] below within bounds. An index made without a
    // catalogue has a null pointer and fits none.
    if (m_catalogue != &catalogue || m_first.size() != catalogue.Items.size() + 1) return false;
    for (std::size_t c = 0; c < catalogue.Items.size(); ++c)
        if (m_first[c + 1] - m_first[c] !=
            static_cast<std::uint32_t>(catalogue.Items[c]->UnitCount()))
            return false;
    return true;
}

bool UnitIndex::rank(std::uint32_t unit, const std::string& folded, MatchRank& rank) const {
    // As Matcher::rank, on the folded texts kept.
    const std::string_view symbol(m_text.data() + m_begin[unit], m_name[unit] - m_begin[unit]);
    const std::size_t inSymbol = symbol.find(folded);
    if (inSymbol == 0) {
        rank = symbol.size() == folded.size() ? MatchRank::ExactSymbol : MatchRank::SymbolStart;
        return true;
    }
    const std::string_view name(m_text.data() + m_name[unit], m_begin[unit + 1] - m_name[unit]);
    bool found = inSymbol != std::string_view::npos;
    for (std::size_t at = name.find(folded); at != std::string_view::npos;
         at = name.find(folded, at + 1)) {
        if (at == 0 || !isWordChar(static_cast<unsigned char>(name[at - 1]))) {
            rank = MatchRank::NameWordStart;
            return true;
        }
        found = true;
    }
    rank = MatchRank::Contains;
    return found;
}

// Brings the four ascending lists back into one in catalogue order: {4}, {1, 7}, {2} and {} become
// {1, 4, 7} and {2}, then {1, 2, 4, 7}.
std::vector<std::uint32_t> UnitIndex::merged(const Ranked& ranked) const {
    std::vector<std::uint32_t> a, b, all;
    a.resize(ranked[0].size() + ranked[1].size());
    std::merge(ranked[0].begin(), ranked[0].end(), ranked[1].begin(), ranked[1].end(), a.begin());
    b.resize(ranked[2].size() + ranked[3].size());
    std::merge(ranked[2].begin(), ranked[2].end(), ranked[3].begin(), ranked[3].end(), b.begin());
    all.resize(a.size() + b.size());
    std::merge(a.begin(), a.end(), b.begin(), b.end(), all.begin());
    return all;
}

void UnitIndex::search(const std::string& typed) {
    const std::string folded = AnsiFoldText(typed);
    // Must be worked out before m_folded is overwritten. After an empty text m_found is empty
    // although every unit matches, so m_all rules out narrowing.
    const bool narrows = !m_all && folded.size() > m_folded.size() && folded.starts_with(m_folded);
    m_typed = typed;
    m_folded = folded;
    if (folded.empty()) {
        m_all = true;
        for (auto& group : m_found)
            group.clear();
        return;
    }
    m_all = false;
    // The table already holds the ranked answer for one byte, so no text is compared.
    if (!narrows && folded.size() == 1) {
        m_found = m_byChar[static_cast<unsigned char>(folded[0])];
        return;
    }
    std::vector<std::uint32_t> candidates;
    if (narrows) {
        candidates = merged(m_found);
    } else {
        // The units holding the byte of the text that the fewest hold.
        const Ranked* rarest = nullptr;
        // The text is not empty here, so its first byte replaces this start value and rarest is
        // set.
        std::size_t fewest = SIZE_MAX;
        for (char c : folded) {
            const Ranked& holding = m_byChar[static_cast<unsigned char>(c)];
            const std::size_t n =
                holding[0].size() + holding[1].size() + holding[2].size() + holding[3].size();
            // A match must hold every byte of the text, so the holders of any one byte include all
            // matches. If 40 units hold S and 3 hold Q, "SQ" needs only 3 comparisons.
            if (n < fewest) {
                fewest = n;
                rarest = &holding;
            }
        }
        candidates = merged(*rarest);
    }
    Ranked found;
    // Visited in ascending order, so the new groups are ascending again for the next merge.
    for (std::uint32_t unit : candidates) {
        MatchRank r = MatchRank::Contains;
        if (rank(unit, folded, r)) found[static_cast<std::size_t>(r)].push_back(unit);
    }
    m_found = std::move(found);
}

std::size_t UnitIndex::count() const {
    if (m_all) return m_first.empty() ? 0 : m_first.back();
    return m_found[0].size() + m_found[1].size() + m_found[2].size() + m_found[3].size();
}

UnitMatch UnitIndex::matchOf(std::uint32_t unit, MatchRank rank) const {
    // The last category starting at or before the unit is the one wanted. With starts 0, 2, 2, 5,
    // unit 4 gives category 2, unit 2; the empty category 1 is passed over.
    const auto after = std::upper_bound(m_first.begin(), m_first.end(), unit);
    const int category = static_cast<int>(after - m_first.begin()) - 1;
    return {category, static_cast<int>(unit - m_first[std::size_t(category)]), rank};
}

std::vector<UnitMatch> UnitIndex::best(std::size_t limit) const {
    std::vector<UnitMatch> result;
    if (m_all) {
        // Unit ids follow catalogue order, so the first n ids are the first n matches.
        const std::size_t n = std::min(limit, count());
        result.reserve(n);
        for (std::uint32_t unit = 0; unit < n; ++unit)
            result.push_back(matchOf(unit, MatchRank::Contains));
        return result;
    }
    result.reserve(std::min(limit, count()));
    // Exact symbols are ordered as by findUnits: the whole group, few as they are.
    std::vector<UnitMatch> exact;
    // The limit applies only after sorting: with "MW" before "mW" in a category, a limit of 1 for
    // "mW" would otherwise return "MW".
    for (std::uint32_t unit : m_found[0])
        exact.push_back(matchOf(unit, MatchRank::ExactSymbol));
    const auto sameCase = [&](const UnitMatch& m) {
        // m_text holds folded text only, so letter case is read from the catalogue, which must
        // still exist.
        return m_catalogue->CategoryAt(m.category).UnitAt(m.unit).Symbol == m_typed;
    };
    std::stable_sort(exact.begin(), exact.end(), [&](const UnitMatch& a, const UnitMatch& b) {
        if (a.category != b.category) return a.category < b.category;
        return sameCase(a) && !sameCase(b);
    });
    for (const UnitMatch& m : exact) {
        if (result.size() == limit) return result;
        result.push_back(m);
    }
    // These groups are already in catalogue order and need no sorting.
    for (std::size_t r = 1; r < m_found.size(); ++r)
        for (std::uint32_t unit : m_found[r]) {
            if (result.size() == limit) return result;
            result.push_back(matchOf(unit, static_cast<MatchRank>(r)));
        }
    return result;
}

} // namespace quantix
