/*
 * Finds units by folding the typed text and each unit's symbol and name the same way, then looking
 * for the first inside the others. findUnits offers the whole catalogue and narrowUnits an earlier
 * result; both pass rankAll a callback that yields category and unit indexes. rankAll drops each
 * match into a bucket for its rank and joins the buckets best first. Order inside a bucket is the
 * order of arrival, so candidates must come in catalogue order.
 */
#include "model/UnitSearch.h"

#include "model/Category.h"
#include "platform/TextCase.h"

#include <algorithm>
#include <array>

namespace quantix {

namespace {

// Letters and digits of the code page after folding; anything else separates words.
bool isWordChar(unsigned char c) {
    // Lowercase a to z would count as separators here, so only folded text may be passed.
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z')) return true;
    // 0xD7 and 0xF7 are the multiplication and division signs, which sit among the accented
    // letters.
    return c == 0x8C || c == 0xAA || c == 0xB5 || c == 0xBA ||
           (c >= 0xC0 && c != 0xD7 && c != 0xF7);
}

// Holds one typed text for a whole search, along with scratch buffers that rank overwrites for
// each unit, so one instance cannot serve two threads.
class Matcher {
public:
    explicit Matcher(const std::string& typed) : m_raw(typed), m_folded(AnsiFoldText(typed)) {}

    bool empty() const { return m_folded.empty(); }

    // False when the unit does not match.
    bool rank(const TUnit& unit, MatchRank& rank) {
        fold(unit.Symbol, m_symbol);
        const std::size_t inSymbol = m_symbol.find(m_folded);
        // find gives the first occurrence, so 0 means the symbol starts with the text, and equal
        // lengths then mean it is the text. Typed "PS" ranks "PSI" as SymbolStart and "PS" as
        // ExactSymbol.
        if (inSymbol == 0) {
            rank = m_symbol.size() == m_folded.size() ? MatchRank::ExactSymbol
                                                      : MatchRank::SymbolStart;
            return true;
        }
        fold(unit.Name, m_name);
        bool found = inSymbol != std::string::npos;
        // A hit inside a word does not end the search, as a better one may follow: "ARE" in
        // "SQUARE ARE" is found at 3 after a letter, then at 7 after a space, which gives
        // NameWordStart.
        for (std::size_t at = m_name.find(m_folded); at != std::string::npos;
             at = m_name.find(m_folded, at + 1)) {
            if (at == 0 || !isWordChar(static_cast<unsigned char>(m_name[at - 1]))) {
                rank = MatchRank::NameWordStart;
                return true;
            }
            found = true;
        }
        // Set even when nothing was found; the caller reads the rank only after a true result.
        rank = MatchRank::Contains;
        return found;
    }

    // Compares the unfolded bytes, which is what tells "mW" from "MW".
    bool sameCase(const TUnit& unit) const { return unit.Symbol == m_raw; }

private:
    static void fold(const std::string& text, std::string& out) {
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
    // Indexed by the value of MatchRank, so the size must follow the number of its enumerators.
    std::array<std::vector<UnitMatch>, 4> byRank;
    candidates([&](int category, int unit) {
        const TUnit& u = catalogue.CategoryAt(category).UnitAt(unit);
        // Empty text keeps this rank for each unit without calling rank, so all share one bucket
        // and stay in order. Ranking them would move units with an empty symbol ahead as
        // ExactSymbol.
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
        // True only when exactly one side has the typed case; otherwise the two tie and the stable
        // sort keeps their order.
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
        return a.category != b.category ? a.category < b.category : a.unit < b.unit;
    };
    std::vector<UnitMatch> candidates(previous);
    // A previous result that held a single rank is often in order already, and then the sort is
    // skipped.
    if (!std::is_sorted(candidates.begin(), candidates.end(), catalogueOrder))
        std::sort(candidates.begin(), candidates.end(), catalogueOrder);
    // Only the indexes are reused; rankAll works out each rank again for the new text.
    return rankAll(catalogue, typed, [&](auto&& visit) {
        for (const UnitMatch& m : candidates)
            visit(m.category, m.unit);
    });
}

} // namespace quantix
