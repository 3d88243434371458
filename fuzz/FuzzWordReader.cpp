// Feeds arbitrary bytes to the currency rate file reading: it must never crash, and every
// failure must be one of the reader's or the catalogue's own errors.
#include "builtin/CurrencyFile.h"
#include "model/Category.h"
#include "platform/Exception.h"
#include "tests/support/TempFolder.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

const std::string& programDir() {
    static const quantix::test::TempFolder folder; // removed at exit
    static const std::string dir = folder.dir();
    return dir;
}

bool endsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() &&
           text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string& dir = programDir();
    {
        std::ofstream out(dir + "Currency.txt", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out) std::abort();
    }

    quantix::TCategory currency;
    try {
        quantix::ReadCurrencyUnits(currency, dir);
    } catch (const quantix::eNameError& e) {
        // message(), not what(): a symbol may hold NUL bytes.
        if (!endsWith(e.message(), " already exists. A unit's symbol must be unique."))
            std::abort();
    } catch (const quantix::EInOutError& e) {
        const std::string& text = e.message();
        if (text != "This file either invalid or incomplete." &&
            text.rfind("Error on Line ", 0) != 0 && text.rfind("Line ", 0) != 0)
            std::abort();
    } catch (const quantix::EListError&) {
    }
    // Whatever happened, "USD" came first with factor 1 and every symbol is a real word.
    if (currency.UnitCount() < 1) std::abort();
    if (currency.UnitAt(0).Symbol != "USD" || currency.UnitAt(0).Factor != 1.0L) std::abort();
    for (int i = 1; i < currency.UnitCount(); ++i) {
        const std::string& symbol = currency.UnitAt(i).Symbol;
        if (symbol.empty() || symbol == "USD" || symbol == "//") std::abort();
        if (symbol.find(' ') != std::string::npos || symbol.find('\t') != std::string::npos)
            std::abort();
    }
    return 0;
}
