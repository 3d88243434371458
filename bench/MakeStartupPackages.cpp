// Writes the program folders of the start-up measurement: <dir>/36 holds one package of the
// 36 built-in categories, <dir>/10000 the same behind a first category of 10,000 units, and
// <dir>/100 the package of <dir>/36 beside 99 inactive copies of it ("Spare 01.qx", ...).
#include "builtin/BuiltinCatalogue.h"
#include "model/Category.h"

#include <cstdio>
#include <deque>
#include <filesystem>
#include <string>

using namespace quantix;

namespace {

void writePackage(const std::string& dir, int bigUnits, int spares = 0) {
    std::filesystem::create_directories(dir);
    TCategories package;
    package.PackageName = "Bench";
    package.Active = true;
    if (bigUnits > 0) {
        package.AddCategory("Many");
        TCategory& many = package.CategoryAt(0);
        for (int u = 0; u < bigUnits; ++u)
            many.AddUnit("u" + std::to_string(u), "unit " + std::to_string(u),
                         1.0L + u / 7.0L);
    }
    const std::vector<std::string> names = BuiltinCategoryNames();
    std::deque<std::string> list(names.begin(), names.end());
    InstallCategories(package, list, dir + "/");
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
    writePackage(std::string(argv[1]) + "/100", 0, 99);
    return 0;
}
