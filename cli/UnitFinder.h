#pragma once

#include "platform/Exception.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quantix {

class TCategories;
class TCategory;

// A unit or category that cannot be found, or not told apart from another: exit status 1.
// The message lists the candidates.
class LookupError : public Exception {
    using Exception::Exception;
};
// Units found in several categories, or told apart by letter case only: the user must choose.
class AmbiguityError : public LookupError {
    using LookupError::LookupError;
};

// Finds categories by name and units by symbol in a package: the exact text first, then
// ignoring case when that names one only and no unit has the text exactly ("C" is the
// coulomb, never centi). Texts are Windows-1252 bytes.
class UnitFinder {
public:
    struct Pair {
        int category = -1;
        int from = -1;
        int to = -1;
    };

    // `category` (the -c option) limits the search to that category; empty searches them all.
    UnitFinder(const TCategories& categories, const std::string& category);

    // The category that holds both units; LookupError when none or several do.
    Pair FindPair(std::string_view from, std::string_view to);
    // The category that holds the unit, in `to` the category's highlighted unit.
    Pair FindUnit(const std::string& symbol);
    // Index of the category of that name; LookupError otherwise.
    int FindCategory(const std::string& name) const;

    // "m (meters)", or the symbol alone when names are not asked for.
    static std::string Label(const TCategory& category, int unit, bool names);

    // The most words, parted by blanks and tabs as batch lines are, that a symbol of the
    // searched categories has (at least 1): a longer run of words names no unit.
    std::size_t MostWordsInASymbol();

private:
    // Index of the unit in the category, -1 when it holds none, -2 when several match only
    // ignoring case. With `exactOnly`, case-insensitive matches do not count.
    static int unitIndex(const TCategory& category, const std::string& symbol, bool exactOnly);
    std::vector<int> searched() const;
    bool existsExactly(const std::string& symbol) const;
    [[noreturn]] void failUnknown(const std::string& symbol) const;
    [[noreturn]] void failAmbiguousCase(int category, const std::string& symbol) const;

    const TCategories& m_categories;
    int m_only = -1;
    std::size_t m_mostWords = 0; // 0 until asked for: one conversion does not need it
    Pair findPairUncached(const std::string& from, const std::string& to) const;

    // Batch lines repeat their units: found pairs by "FROM\nTO", and the key's buffer.
    std::unordered_map<std::string, Pair> m_pairs;
    std::string m_key;
};

} // namespace quantix
