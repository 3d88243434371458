#pragma once

// A catalogue of over 10,000 (or another count of) units for the find benchmarks: the built-in
// categories (all but Currency, which would need its rate file) copied under numbered names
// until the count is reached.

#include "builtin/BuiltinCatalogue.h"
#include "model/Category.h"

#include <deque>
#include <string>

namespace quantix::bench {

constexpr int kUnits = 10000;

inline void fillBigCatalogue(TCategories& result, int count = kUnits) {
    TCategories builtin;
    std::deque<std::string> list;
    for (const std::string& name : BuiltinCategoryNames())
        if (name != "Currency") list.push_back(name);
    InstallCategories(builtin, list, std::string());

    int units = 0;
    for (int copy = 1; units < count; ++copy) {
        for (const auto& source : builtin.Items) {
            result.AddCategory(source->Name + ' ' + std::to_string(copy));
            TCategory& c = result.CategoryAt(result.Count() - 1);
            for (const auto& unit : source->UnitItems)
                c.AddUnit(unit->Symbol, unit->Name, unit->Factor);
            units += c.UnitCount();
        }
    }
}

inline int unitCount(const TCategories& catalogue) {
    int n = 0;
    for (const auto& c : catalogue.Items)
        n += c->UnitCount();
    return n;
}

} // namespace quantix::bench
