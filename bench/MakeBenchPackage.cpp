// Writes a package with every built-in category into a folder, for the command-line
// benchmark: make_bench_package DIR.

#include "builtin/BuiltinCatalogue.h"
#include "model/Category.h"

#include <cstdio>
#include <deque>
#include <exception>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: make_bench_package DIR\n", stderr);
        return 2;
    }
    try {
        // The added slash lets file names be joined on directly: "out" gives "out/" and then
        // "out/Built-in.qx". The same folder goes to InstallCategories as the program folder for
        // the currency rates.
        const std::string dir = std::string(argv[1]) + '/';
        quantix::TCategories package;
        package.PackageName = "Built-in";
        package.Active = true;
        const std::vector<std::string> names = quantix::BuiltinCategoryNames();
        // InstallCategories empties the queue it is given, so it gets a deque of its own.
        std::deque<std::string> list(names.begin(), names.end());
        quantix::InstallCategories(package, list, dir);
        package.SaveToFile(dir + "Built-in.qx");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_bench_package: %s\n", e.what());
        return 1;
    }
    return 0;
}
