// Any text, read as a quantity and converted into any other, places it in the built-in
// catalogue or fails with a message of the program; nothing else may escape, crash or hang.
#include "builtin/BuiltinCatalogue.h"
#include "builtin/Quantity.h"
#include "model/Category.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>

namespace {

const quantix::TCategories& catalogue() {
    static const std::unique_ptr<quantix::TCategories> categories = [] {
        auto c = std::make_unique<quantix::TCategories>();
        std::deque<std::string> names;
        for (const std::string& name : quantix::BuiltinCategoryNames())
            if (name != "Currency") names.push_back(name);
        quantix::InstallCategories(*c, names, "");
        return c;
    }();
    return *categories;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const quantix::QuantityReader reader(catalogue());
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The last line, when there is one, is the unit asked for.
    const std::size_t cut = text.rfind('\n');
    try {
        if (cut == std::string::npos) {
            const quantix::Quantity q = reader.Read(text);
            if (q.category < 0 || q.category >= catalogue().Count() || q.unit < 0 ||
                q.unit >= catalogue().CategoryAt(q.category).UnitCount()) {
                std::fprintf(stderr, "placed outside the catalogue\n");
                std::abort();
            }
        } else {
            reader.Convert(text.substr(0, cut), text.substr(cut + 1));
        }
    } catch (const quantix::Exception&) {
        // A message of the reader, the evaluator or the arithmetic.
    }
    return 0;
}
