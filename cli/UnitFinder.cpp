/*
 * Resolves the unit symbols a user typed into a category index and unit indexes, and builds the
 * error messages when that fails. Searches go over the categories given by searched(), which is
 * one category when the finder was limited and all of them otherwise. Lookups first try exact
 * symbols and then ignore letter case, both through unitIndex, whose negative results keep "none"
 * apart from "several". Pairs that were found are cached, so repeated conversions skip the search.
 * Failures leave as LookupError or AmbiguityError.
 */
#include "cli/UnitFinder.h"

#include "model/Category.h"
#include "platform/QuotedName.h"
#include "platform/TextCase.h"

#include <algorithm>

namespace quantix {

namespace {

// Limits the list in failUnknown; further matches are only counted.
constexpr std::size_t kMaxCandidates = 8;

std::string joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) {
        if (!text.empty()) text += ", ";
        text += item;
    }
    return text;
}

// A name the user typed as a message shows it: cut to kMaxQuotedName characters, and a symbol
// quoted when it is empty or starts or ends with a blank, which would not be seen otherwise.
std::string named(const std::string& name) { return QuotedNameAnsi(name); }

// The empty test must come first, because front and back need at least one character.
std::string shown(const std::string& symbol) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    if (symbol.empty() || blank(symbol.front()) || blank(symbol.back()))
        return '"' + named(symbol) + '"';
    return named(symbol);
}

// Compares at most two leading characters, ignoring case, and fewer when one text is shorter: k
// and Km match on their first letter. An empty text shares a start with nothing.
bool sharesStart(const std::string& a, const std::string& b) {
    const std::size_t n = std::min<std::size_t>(2, std::min(a.size(), b.size()));
    return n > 0 && AnsiSameText(a.substr(0, n), b.substr(0, n));
}

// Counts the steps from blank to non-blank, so runs of blanks and blanks at either end add
// nothing: "fl  oz" gives 2, and an empty text gives 0.
std::size_t wordCount(const std::string& text) {
    std::size_t words = 0;
    bool inWord = false;
    for (const char c : text) {
        const bool blank = c == ' ' || c == '\t';
        if (!blank && !inWord) ++words;
        inWord = !blank;
    }
    return words;
}

} // namespace

UnitFinder::UnitFinder(const TCategories& categories, const std::string& category)
    : m_categories(categories) {
    // m_only is set only after the name was found. An unknown name throws out of the constructor,
    // so no finder exists with a wrong limit.
    if (!category.empty()) m_only = FindCategory(category);
}

// Zero in m_mostWords means not yet counted. The search starts from 1, so the result is at least 1
// even without units, and the count is made only once.
std::size_t UnitFinder::MostWordsInASymbol() {
    if (m_mostWords > 0) return m_mostWords;
    m_mostWords = 1;
    for (int c : searched()) {
        const TCategory& category = m_categories.CategoryAt(c);
        for (int i = 0; i < category.UnitCount(); ++i)
            m_mostWords = std::max(m_mostWords, wordCount(category.UnitAt(i).Symbol));
    }
    return m_mostWords;
}

int UnitFinder::FindCategory(const std::string& name) const {
    std::vector<int> folded;
    for (int i = 0; i < m_categories.Count(); ++i) {
        const std::string& candidate = m_categories.CategoryAt(i).Name;
        // An exact name wins at once, even when names differing only in case were collected before
        // it.
        if (candidate == name) return i;
        if (AnsiSameText(candidate, name)) folded.push_back(i);
    }
    if (folded.size() == 1) return folded.front();
    std::vector<std::string> names;
    // With no match the message lists the searched categories; with several it lists just those
    // that differ in case.
    for (int i : folded.empty() ? searched() : folded)
        names.push_back(m_categories.CategoryAt(i).Name);
    if (!folded.empty())
        throw LookupError("category " + named(name) + " is ambiguous: " + joined(names) +
                          "; write it exactly");
    throw LookupError("unknown category " + named(name) + "; categories: " + joined(names));
}

std::string UnitFinder::Label(const TCategory& category, int unit, bool names) {
    const TUnit& u = category.UnitAt(unit);
    return names ? u.Symbol + " (" + u.Name + ")" : u.Symbol.str();
}

// Returns the unit's index, -1 when nothing matches, or -2 when several units match only by
// ignoring case. An exact match anywhere in the list wins over earlier inexact ones. With units Mb
// and MB, the symbol mb first sets folded to 0 and then to -2, while MB returns 1.
int UnitFinder::unitIndex(const TCategory& category, const std::string& symbol, bool exactOnly) {
    // Every unit of every category is looked at for each new pair: straight through the list,
    // without the checked access per unit.
    const auto& units = category.UnitItems;
    int folded = -1;
    for (std::size_t i = 0; i < units.size(); ++i) {
        const ShortString& candidate = units[i]->Symbol;
        if (candidate == symbol) return static_cast<int>(i);
        // The lengths are compared first, so the case-ignoring comparison runs only on symbols of
        // equal length.
        if (!exactOnly && candidate.size() == symbol.size() && AnsiSameText(candidate, symbol))
            folded = folded == -1 ? static_cast<int>(i) : -2;
    }
    return folded;
}

// An exact search cannot give -2, so a result of 0 or more is the whole test.
bool UnitFinder::existsExactly(const std::string& symbol) const {
    for (int c : searched())
        if (unitIndex(m_categories.CategoryAt(c), symbol, true) >= 0) return true;
    return false;
}

std::vector<int> UnitFinder::searched() const {
    if (m_only >= 0) return {m_only};
    std::vector<int> all;
    for (int i = 0; i < m_categories.Count(); ++i)
        all.push_back(i);
    return all;
}

// Every path ends in a throw; FindUnit relies on this, as it has no return after the call. Units
// whose symbol or name starts like the typed text are offered as candidates.
void UnitFinder::failUnknown(const std::string& symbol) const {
    std::vector<std::string> candidates;
    std::size_t more = 0;
    for (int c : searched()) {
        const TCategory& category = m_categories.CategoryAt(c);
        for (int i = 0; i < category.UnitCount(); ++i) {
            const TUnit& unit = category.UnitAt(i);
            if (!sharesStart(unit.Symbol, symbol) && !sharesStart(unit.Name, symbol)) continue;
            if (candidates.size() < kMaxCandidates)
                candidates.push_back(Label(category, i, true) + " in " + category.Name);
            else
                ++more;
        }
    }
    const std::string where = m_only >= 0 ? " in " + m_categories.CategoryAt(m_only).Name : "";
    if (candidates.empty())
        throw LookupError("unknown unit " + shown(symbol) + where + " (see quantix-cli --list)");
    throw LookupError("unknown unit " + shown(symbol) + where + "; candidates: " +
                      joined(candidates) + (more ? " and " + std::to_string(more) + " more" : ""));
}

// Call it only after unitIndex gave -2 for this category. It goes through the units again, because
// that result does not say which ones matched.
void UnitFinder::failAmbiguousCase(int c, const std::string& symbol) const {
    const TCategory& category = m_categories.CategoryAt(c);
    std::vector<std::string> matches;
    for (int i = 0; i < category.UnitCount(); ++i)
        if (AnsiSameText(category.UnitAt(i).Symbol, symbol))
            matches.push_back(category.UnitAt(i).Symbol);
    throw AmbiguityError("unit " + named(symbol) + " is ambiguous in " + category.Name + ": " +
                         joined(matches) + "; write it exactly");
}

// The line feed keeps the two symbols apart in the key: a with bc and ab with c would otherwise
// share one entry. A failed search throws before anything is stored, so it is made again next
// time. A cached pair is returned without another look at the categories, so its indexes hold only
// while their order stays the same.
UnitFinder::Pair UnitFinder::FindPair(std::string_view from, std::string_view to) {
    m_key.assign(from);
    m_key += '\n';
    m_key.append(to);
    if (const auto cached = m_pairs.find(m_key); cached != m_pairs.end()) return cached->second;
    const Pair pair = findPairUncached(std::string(from), std::string(to));
    m_pairs.emplace(m_key, pair);
    return pair;
}

UnitFinder::Pair UnitFinder::findPairUncached(const std::string& from,
                                              const std::string& to) const {
    // Categories where both symbols match exactly win over those where case had to be
    // ignored; a symbol some unit has exactly is never taken for another letter case.
    const bool fromExact = existsExactly(from);
    // Asked over all searched categories, not one at a time: if one category has the symbol m,
    // then m does not match an M in another, even in the second pass.
    const bool toExact = existsExactly(to);
    for (const bool exactOnly : {true, false}) {
        std::vector<Pair> found;
        for (int c : searched()) {
            const TCategory& category = m_categories.CategoryAt(c);
            const int i = unitIndex(category, from, exactOnly || fromExact);
            const int j = unitIndex(category, to, exactOnly || toExact);
            // Several inexact matches matter only where the other symbol is present too; otherwise
            // this category could not give a pair and is passed over.
            if (i == -2 && j != -1) failAmbiguousCase(c, from);
            if (j == -2 && i != -1) failAmbiguousCase(c, to);
            if (i >= 0 && j >= 0) found.push_back({c, i, j});
        }
        // A unit converted into itself gives the value in whichever category holds it.
        if (found.size() == 1 || (found.size() > 1 && from == to)) return found.front();
        if (found.size() > 1) {
            std::vector<std::string> names;
            for (const Pair& p : found)
                names.push_back(m_categories.CategoryAt(p.category).Name);
            throw AmbiguityError(named(from) + " and " + named(to) + " are both in " +
                                 joined(names) + "; choose one with -c");
        }
    }

    // Neither pass found them together: say which one is missing, or where each one is.
    std::vector<std::string> fromIn, toIn;
    // Letter case is ignored here even for a symbol that exists exactly, and -2 counts as present,
    // so the message may name more categories than the passes above accepted.
    for (int c : searched()) {
        const TCategory& category = m_categories.CategoryAt(c);
        if (unitIndex(category, from, false) != -1) fromIn.push_back(category.Name);
        if (unitIndex(category, to, false) != -1) toIn.push_back(category.Name);
    }
    // Both calls throw, so the last message is reached only when each symbol has at least one
    // category to show.
    if (fromIn.empty()) failUnknown(from);
    if (toIn.empty()) failUnknown(to);
    throw LookupError(named(from) + " and " + named(to) + " are in no category together (" +
                      named(from) + ": " + joined(fromIn) + "; " + named(to) + ": " +
                      joined(toIn) + ")");
}

// Finds a single symbol and fills the pair's last place with the category's SelectedUnit. Unlike
// FindPair, it does not cache its result.
UnitFinder::Pair UnitFinder::FindUnit(const std::string& symbol) {
    for (const bool exactOnly : {true, false}) {
        std::vector<Pair> found;
        for (int c : searched()) {
            const TCategory& category = m_categories.CategoryAt(c);
            const int i = unitIndex(category, symbol, exactOnly);
            // Can happen only in the second pass, and it ends the search even if another category
            // has a single match. No existsExactly test is needed: an exact match anywhere makes
            // the first pass return or throw.
            if (i == -2) failAmbiguousCase(c, symbol);
            if (i >= 0) found.push_back({c, i, category.SelectedUnit});
        }
        if (found.size() == 1) return found.front();
        if (found.size() > 1) {
            std::vector<std::string> names;
            for (const Pair& p : found)
                names.push_back(m_categories.CategoryAt(p.category).Name);
            throw AmbiguityError(named(symbol) + " is in " + joined(names) +
                                 "; choose one with -c");
        }
    }
    failUnknown(symbol);
}

} // namespace quantix
