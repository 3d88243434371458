#pragma once

// The floor of finding units: one pass over the candidates, the typed text looked for once in
// each symbol and each name, letters compared through a 256-entry case table (ASCII letters
// only). No accents, no ranks, no order: less than any search that answers correctly must do.

#include "model/Category.h"
#include "model/UnitSearch.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace quantix::bench {

class BareSearch {
public:
    BareSearch() {
        for (int c = 0; c < 256; ++c)
            m_fold[std::size_t(c)] = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    }

    // Every unit of the catalogue that holds `typed`.
    std::vector<UnitMatch> find(const TCategories& catalogue, const std::string& typed) const {
        std::vector<UnitMatch> found;
        const std::string folded = fold(typed);
        for (int c = 0; c < catalogue.Count(); ++c) {
            const TCategory& category = catalogue.CategoryAt(c);
            for (int u = 0; u < category.UnitCount(); ++u)
                if (holds(category.UnitAt(u), folded)) found.push_back({c, u});
        }
        return found;
    }

    // The units of `previous` that hold `typed`.
    std::vector<UnitMatch> narrow(const TCategories& catalogue,
                                  const std::vector<UnitMatch>& previous,
                                  const std::string& typed) const {
        std::vector<UnitMatch> found;
        const std::string folded = fold(typed);
        for (const UnitMatch& m : previous)
            if (holds(catalogue.CategoryAt(m.category).UnitAt(m.unit), folded)) found.push_back(m);
        return found;
    }

private:
    std::string fold(const std::string& text) const {
        std::string out(text);
        for (char& c : out)
            c = m_fold[static_cast<unsigned char>(c)];
        return out;
    }

    bool holds(const TUnit& unit, const std::string& folded) const {
        const auto same = [this](char a, char b) {
            return m_fold[static_cast<unsigned char>(a)] == b;
        };
        for (const ShortString* text : {&unit.Symbol, &unit.Name})
            if (std::search(text->begin(), text->end(), folded.begin(), folded.end(), same) !=
                text->end())
                return true;
        return folded.empty();
    }

    std::array<char, 256> m_fold{};
};

} // namespace quantix::bench
