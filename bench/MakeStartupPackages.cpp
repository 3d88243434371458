// Writes the program folders of the start-up measurement: <dir>/36 holds one package of the
// 36 built-in categories, <dir>/10000 and <dir>/100000 the same behind a first category of
// 10,000 or 100,000 units, <dir>/1000cats the 36 followed by copies of them under numbered
// names up to 1,000 categories, and <dir>/100 the package of <dir>/36 beside 99 inactive
// copies of it ("Spare 01.qx", ...).
#include "builtin/BuiltinCatalogue.h"
#include "model/Category.h"

#include <cstdio>
#include <deque>
#include <filesystem>
#include <string>

using namespace quantix;

namespace {

void writePackage(const std::string& dir, int bigUnits, int spares = 0, int categories = 0) {
    std::filesystem::create_directories(dir);
    TCategories package;
    package.PackageName = "Bench";
    package.Active = true;
    if (bigUnits > 0) {
        package.AddCategory("Many");
        TCategory& many = package.CategoryAt(0);
        // The symbols are distinct by their numbers: no look for each among the others.
        for (int u = 0; u < bigUnits; ++u)
            many.AppendUnit("u" + std::to_string(u), "unit " + std::to_string(u), 1.0L + u / 7.0L);
    }
    const std::vector<std::string> names = BuiltinCategoryNames();
    std::deque<std::string> list(names.begin(), names.end());
    InstallCategories(package, list, dir + "/");
    const int builtins = package.Count();
    for (int copy = 1; package.Count() < categories; ++copy) {
        for (int i = 0; i < builtins && package.Count() < categories; ++i) {
            const TCategory& source = package.CategoryAt(i);
            package.AddCategory(source.Name + ' ' + std::to_string(copy));
            TCategory& c = package.CategoryAt(package.Count() - 1);
            for (const auto& unit : source.UnitItems)
                c.AppendUnit(unit->Symbol, unit->Name, unit->Factor);
        }
    }
    package.SaveToFile(dir + "/Bench.qx");
    package.Active = false;
    for (int i = 1; i <= spares; ++i) {
        char caption[16];
        std::snprintf(caption, sizeof caption, "Spare %02d", i);
        package.PackageName = caption;
        package.SaveToFile(dir + "/" + caption + ".qx");
    }
    std::printf("%s: %d categories, first has %d units\n", dir.c_str(), package.Count(),
                package.CategoryAt(0).UnitCount());
    if (spares > 0) std::printf("%s: and %d inactive copies\n", dir.c_str(), spares);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    writePackage(std::string(argv[1]) + "/36", 0);
    writePackage(std::string(argv[1]) + "/10000", 10000);
    writePackage(std::string(argv[1]) + "/100000", 100000);
    writePackage(std::string(argv[1]) + "/1000cats", 0, 0, 1000);
    writePackage(std::string(argv[1]) + "/100", 0, 99);
    return 0;
}
