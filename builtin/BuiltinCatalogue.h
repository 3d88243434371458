#pragma once

#include <deque>
#include <string>
#include <vector>

namespace quantix {

class TCategories;

// The 37 built-in category names in catalogue order.
std::vector<std::string> BuiltinCategoryNames();

// Appends a freshly built category to `categories` for each name at the front of
// InstallList, in list order, popping each name once its category is complete ("Currency"
// reads programDir + "Currency.txt", writing the default file when missing). Names that are
// not built-in categories are popped and skipped. When the list is empty, clears Custom on
// every category and unit of the package. An error stops at once: finished categories stay,
// the one under construction keeps the units added so far, the failing name and the later
// ones stay in InstallList, and no Custom flag is cleared.
void InstallCategories(TCategories& categories, std::deque<std::string>& InstallList,
                       const std::string& programDir);

} // namespace quantix
