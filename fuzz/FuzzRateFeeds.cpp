// Any bytes, read as the bank's XML and as the world feed's JSON: each either passes the
// feed's checks or is refused with a cause; a feed that passes rewrites the default rate file
// and makes a record that reads back. Nothing may throw, crash or hang.
#include "builtin/CurrencyFile.h"
#include "builtin/RateSources.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void check(const std::string& fault, quantix::TRateFeed& feed) {
    using namespace quantix;
    if (!fault.empty()) return;
    if (!CheckRateFeed(feed).empty()) {
        std::fprintf(stderr, "a feed that passed fails its check: %s\n",
                     CheckRateFeed(feed).c_str());
        std::abort();
    }
    std::vector<TRateSourceResult> sources = {{"fuzz", feed, ""}};
    const TRatesUpdate update = UpdateRates(DefaultCurrencyText(), "", sources, "2026-12-31");
    std::vector<std::string> rates;
    if (update.Changed && RecordedStamps(update.Record, rates).empty()) {
        std::fprintf(stderr, "the record does not read back\n");
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    quantix::TRateFeed feed;
    check(quantix::ParseBankRates(bytes, feed), feed);
    check(quantix::ParseWorldRates(bytes, feed), feed);
    return 0;
}
