/*
 * Checks how exchange rates get from two sources into the program's currency table. Feed text,
 * JSON from the world source or XML from the bank, is parsed into a TRateFeed, with a returned
 * string that is empty on success and otherwise says what is wrong. UpdateRates merges the feeds
 * into the currency text and writes a record of each rate's date and source. CurrencyAges then
 * sets that record against the installed units. The helpers build feed texts around the part a
 * case varies, and install turns currency text into units, so results are judged after being read
 * back.
 */
#include "builtin/RateSources.h"

#include "builtin/CurrencyFile.h"
#include "model/Category.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace quantix {
namespace {

using test::TempFolder;

// The arguments go into the JSON unescaped. rates is the inside of the rates object, without
// braces; unixTime stands unquoted, as a number; more lands right after the provider and must end
// with its own comma, or the JSON breaks. The UTC text stays the same whatever unixTime is given.
std::string worldJson(const std::string& rates, const std::string& unixTime = "1798070551",
                      const std::string& more = "") {
    return "{\"result\":\"success\",\"provider\":\"https://www.exchangerate-api.com\"," + more +
           "\"time_last_update_unix\":" + unixTime +
           ",\"time_last_update_utc\":\"Thu, 24 Dec 2026 00:02:31 +0000\","
           "\"base_code\":\"USD\",\"rates\":{" +
           rates + "}}";
}

// Writes the text to disk as Currency.txt and loads it through ReadCurrencyUnits, so a test sees
// the units the reader makes of the text, not the text itself. The caller owns the category.
std::unique_ptr<TCategory> install(const std::string& text) {
    TempFolder folder;
    folder.write("Currency.txt", text);
    auto currency = std::make_unique<TCategory>();
    currency->Name = "Currency";
    ReadCurrencyUnits(*currency, folder.dir());
    return currency;
}

// Gives the first unit with this symbol, or null if there is none. The pointer belongs to the
// category and is valid only as long as that lives.
const TUnit* unitOf(const TCategory& c, const std::string& symbol) {
    for (const auto& u : c.UnitItems)
        if (u->Symbol == symbol) return u.get();
    return nullptr;
}

TEST(RateSources, Dates) {
    // Each date goes from text to civil day to day number and back. The list takes in a leap day
    // of a century year and 1969-12-31, which lies before the epoch and so needs a negative day
    // number.
    for (const char* iso : {"1970-01-01", "1998-04-16", "2000-02-29", "2026-12-31", "1969-12-31"}) {
        SCOPED_TRACE(iso);
        const std::optional<TCivilDay> day = ReadIsoDate(iso);
        ASSERT_TRUE(day);
        EXPECT_EQ(IsoDate(CivilDayOf(DayNumber(*day))), iso);
    }
    EXPECT_EQ(DayNumber(*ReadIsoDate("1970-01-01")), 0);
    // The division drops the time of day: 1798070551 is 20811 days of 86400 seconds plus 151
    // seconds, that is 00:02:31 on 2026-12-24.
    EXPECT_EQ(DayNumber(*ReadIsoDate("2026-12-24")), 1798070551 / 86400);
    // 2026 is no leap year, there is no month 13, and the month needs both its digits. Empty text
    // and a letter in place of a digit give no day either.
    for (const char* bad : {"2026-02-29", "2026-13-01", "2026-1-01", "", "2026-12-3x"})
        EXPECT_FALSE(ReadIsoDate(bad)) << bad;
    EXPECT_EQ(ShortDate("2026-12-31"), "31 Dec 2026");
    EXPECT_EQ(ShortDate("1998-04-06"), "6 Apr 1998");
    // Text that is not an ISO date comes back as it was.
    EXPECT_EQ(ShortDate("no date"), "no date");
    EXPECT_TRUE(ReadIsoDate(TodayIso()));
}

TEST(RateSources, TheWorldFeed) {
    TRateFeed feed;
    // NGN is written with an exponent, so 1.5452e3 must be read as 1545.2.
    ASSERT_EQ(ParseWorldRates(worldJson("\"USD\":1,\"AED\":3.6725,\"NGN\":1.5452e3"), feed), "");
    EXPECT_EQ(feed.Base, "USD");
    EXPECT_EQ(feed.Date, "2026-12-24");
    EXPECT_EQ(feed.Source, "Rates By Exchange Rate API, https://www.exchangerate-api.com");
    // An assertion rather than an expectation, since the lines below index into the vector. The
    // rates keep the order of the feed, which puts AED at index 1.
    ASSERT_EQ(feed.Rates.size(), 3u);
    EXPECT_EQ(feed.Rates[1].first, "AED");
    // Compared exactly, without a tolerance: the parser has to arrive at the same long double as
    // the compiler does for the literal.
    EXPECT_EQ(feed.Rates[1].second, 3.6725L);
    EXPECT_EQ(feed.Rates[2].second, 1545.2L);
    EXPECT_TRUE(feed.OutOfRange.empty());
    // Blanks, escapes and members of no interest are taken as JSON has them.
    ASSERT_EQ(ParseWorldRates(
                  " \xEF\xBB\xBF" +
                      worldJson("\"\\u0055SD\" : 1 ,\"AED\":3.6725", "1798070551",
                                "\"note\":\"a \\\"quoted\\\" \\u00e9\",\"n\":-1.5e3,\"x\":null,") +
                      "\n",
                  feed),
              "The answer is not the world rate feed: it does not begin with an object at byte 2.")
        << "a byte-order mark only at the very start";
    // The same text with the mark as its first bytes is accepted. Above, the blank before it is
    // skipped as byte 1, so the mark is met at byte 2, where an object should begin.
    ASSERT_EQ(ParseWorldRates(
                  "\xEF\xBB\xBF" +
                      worldJson("\"\\u0055SD\" : 1 ,\"AED\":3.6725", "1798070551",
                                "\"note\":\"a \\\"quoted\\\" \\u00e9\",\"n\":-1.5e3,\"x\":null,") +
                      "\n",
                  feed),
              "");
    EXPECT_EQ(feed.Rates.front().first, "USD");
}

TEST(RateSources, AWorldFeedThatIsNotOneIsRefused) {
    std::string many;
    // Builds 401 different codes, one more than the feed may list. The first two letters count in
    // base 26 and the third stays A, as i is below 676: 0 gives AAA, 1 gives ABA, 26 gives BAA and
    // 400 gives PKA.
    for (int i = 0; i < 401; ++i)
        many += std::string(many.empty() ? "" : ",") + "\"" + char('A' + i / 26 % 26) +
                char('A' + i % 26) + char('A' + i / 676) + "\":2";
    // Byte positions in the faults count from 1. Cutting at 60 bytes ends inside the provider's
    // string, so its end is missed at byte 61. The nested member's brace is byte 75, after 66
    // bytes of fixed text and the 8 of "extra" with its colon. The whole answer with one rate has
    // 194 bytes, so what follows starts at 195. These positions shift if worldJson's fixed text
    // changes. The oversized answer is all blanks yet is reported as too large, so size is checked
    // before emptiness.
    const struct {
        const char* name;
        std::string json;
        std::string fault;
    } cases[] = {
        {"empty", "  ", "The answer is empty."},
        {"XML", "<rates/>",
         "The answer is not the world rate feed: it does not begin with an object at byte 1."},
        {"cut short", worldJson("\"USD\":1").substr(0, 60),
         "The answer is not the world rate feed: a string without its end at byte 61."},
        {"no success", "{\"result\":\"error\",\"error-type\":\"unsupported-code\"}",
         "The world rate feed answered \"error\" rather than \"success\"."},
        {"another base",
         "{\"result\":\"success\",\"base_code\":\"EUR\",\"time_last_update_unix\":1,\"rates\":{"
         "\"USD\":1.08}}",
         "The world rate feed counts in \"EUR\" rather than US dollars."},
        {"no rates", "{\"result\":\"success\",\"base_code\":\"USD\",\"time_last_update_unix\":1}",
         "The answer holds no rates."},
        {"no date", "{\"result\":\"success\",\"base_code\":\"USD\",\"rates\":{\"USD\":1}}",
         "The answer holds no date of the rates."},
        {"a member nested", worldJson("\"USD\":1", "1", "\"extra\":{\"a\":1},"),
         "The answer is not the world rate feed: the member \"extra\" is no string or number at "
         "byte 75."},
        {"a member twice", worldJson("\"USD\":1", "1", "\"result\":\"success\","),
         "The answer lists the member \"result\" twice."},
        {"more after it", worldJson("\"USD\":1") + "{}",
         "The answer is not the world rate feed: more follows the object at byte 195."},
        {"a code twice", worldJson("\"USD\":1,\"AED\":3,\"AED\":3"), "The answer lists AED twice."},
        {"no code", worldJson("\"USD\":1,\"usd\":1"),
         "\"usd\" is not a currency code of three capital letters."},
        {"the dollar not 1", worldJson("\"USD\":1.1"),
         "The answer counts in US dollars but gives the dollar a rate other than 1."},
        {"too many", worldJson(many), "The answer lists more than 400 currencies."},
        {"too large", std::string(kMaxFeedBytes + 1, ' '), "The answer is larger than 1 MB."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new feed for each case, so nothing left by an earlier parse can affect the next.
        TRateFeed feed;
        EXPECT_EQ(ParseWorldRates(c.json, feed), c.fault);
    }
}

TEST(RateSources, AbsurdOrMalformedRatesAreSetAsideOneByOne) {
    TRateFeed feed;
    // A bad rate costs only its own currency and the parse still succeeds, unlike a wrong dollar
    // rate or a malformed code, which refuse the whole answer. A number in quotes, as for DDD,
    // does not count as a rate.
    ASSERT_EQ(ParseWorldRates(worldJson("\"USD\":1,\"AAA\":-2,\"BBB\":0,\"CCC\":1e10,\"DDD\":\"3\","
                                        "\"EEE\":null,\"FFF\":true,\"GGG\":1e-7,\"HHH\":2.5"),
                              feed),
              "");
    // Listed in feed order. 1e10 and 1e-7 are set aside just as zero and negative rates are.
    EXPECT_EQ(feed.OutOfRange,
              (std::vector<std::string>{"AAA", "BBB", "CCC", "DDD", "EEE", "FFF", "GGG"}));
    // USD and HHH remain.
    ASSERT_EQ(feed.Rates.size(), 2u);
    EXPECT_EQ(feed.Rates[1].first, "HHH");
}

TEST(RateSources, AFeedDatedFarAheadIsRefused) {
    TRateFeed feed;
    // Exactly 10 days ahead still passes; the 12th, 11 days ahead, is the first date refused.
    feed.Date = "2027-01-11";
    EXPECT_EQ(CheckFeedDate(feed, "2027-01-01"), "");
    feed.Date = "2027-01-12";
    EXPECT_EQ(CheckFeedDate(feed, "2027-01-01"),
              "The date of the rates, 2027-01-12, is more than 10 days after today.");
}

// Rates are units per euro, so the USD row is itself the euro's price in dollars, and another
// currency's dollar value is 1.0844 divided by its rate. The initialisers are positional and
// depend on the order of TRateFeed's members.
TRateFeed bank() {
    TRateFeed feed{"2026-12-23",
                   "European Central Bank",
                   {{"USD", 1.0844L}, {"JPY", 168.84L}, {"GBP", 0.8551L}, {"TRY", 34.9471L}},
                   {}};
    return feed;
}

// Rates are units per dollar. JPY and EUR overlap with the bank but differ from it: the euro comes
// to 1 / 0.5 = 2 dollars here against the bank's 1.0844, so a result shows which source it came
// from.
TRateFeed world() {
    TRateFeed feed;
    // EXPECT_EQ rather than ASSERT_EQ, because GoogleTest's ASSERT macros return without a value
    // and do not compile in a function that returns one.
    EXPECT_EQ(ParseWorldRates(worldJson("\"USD\":1,\"JPY\":150,\"NGN\":1545.2,\"AED\":3.6725,"
                                        "\"GHS\":15.1,\"EUR\":0.5,\"XCG\":1.79"),
                              feed),
              "");
    return feed;
}

TEST(RateSources, BothSourcesGiveEveryCurrencyItsRateDateAndSource) {
    // Each result holds the source's name, its feed and a failure text. The names come up again in
    // the failure messages.
    std::vector<TRateSourceResult> sources = {{"European Central Bank", bank(), ""},
                                              {kWorldRatesSource, world(), ""}};
    // The empty second argument means there is no record of an earlier update.
    const TRatesUpdate update = UpdateRates(DefaultCurrencyText(), "", sources, "2026-12-24");
    ASSERT_TRUE(update.Changed);
    EXPECT_TRUE(update.Complete);
    EXPECT_EQ(update.Date, "2026-12-24");
    const std::unique_ptr<TCategory> currency = install(update.Text);
    // The table as it was before the update, to compare the rows no source covers.
    const std::unique_ptr<TCategory> before = install(DefaultCurrencyText());

    // USD per unit, as the fixture gives them: the bank's first, the euro's from the bank.
    const std::map<std::string, std::pair<Extended, const char*>> expected = {
        {"EUR", {1.0844L, "2026-12-23"}},
        {"JPY", {1.0844L / 168.84L, "2026-12-23"}},
        {"GBP", {1.0844L / 0.8551L, "2026-12-23"}},
        {"TRY", {1.0844L / 34.9471L, "2026-12-23"}},
        {"DEM", {1.0844L / 1.95583L, "2026-12-23"}},
        {"XEU", {1.0844L, "2026-12-23"}},
        {"NGN", {1 / 1545.2L, "2026-12-24"}},
        {"AED", {1 / 3.6725L, "2026-12-24"}},
        {"GHS", {1 / 15.1L, "2026-12-24"}},
        {"XCG", {1 / 1.79L, "2026-12-24"}},
    };
    const std::optional<TCurrencyAges> ages = CurrencyAges(*currency, update.Record);
    ASSERT_TRUE(ages);
    for (const auto& [symbol, rate] : expected) {
        SCOPED_TRACE(symbol);
        const TUnit* u = unitOf(*currency, symbol);
        ASSERT_TRUE(u);
        // Both sides are formatted first, because the currency text holds a rounded rate: 1 / 15.1
        // is stored as 0.06622517, and the factor read back differs from the full quotient.
        EXPECT_EQ(FormatRate(u->Factor), FormatRate(rate.first));
        const std::size_t i = static_cast<std::size_t>(u - currency->UnitItems[0].get());
        (void)i;
    }
    // Runs in step with the loop, as ages keeps its entries in the order of UnitItems. It has to
    // advance for every unit, whichever branch is taken.
    std::size_t index = 0;
    int current = 0, older = 0;
    for (const auto& u : currency->UnitItems) {
        SCOPED_TRACE(u->Symbol);
        const std::optional<TRateStamp>& stamp = ages->Units[index];
        const auto it = expected.find(u->Symbol);
        // The dollar is the base, so it counts as current without its stamp being looked at.
        if (u->Symbol == "USD") {
            EXPECT_FALSE(ages->Older[index]);
            ++current;
        } else if (it != expected.end()) {
            ASSERT_TRUE(stamp);
            EXPECT_EQ(stamp->Date, it->second.second);
            EXPECT_EQ(stamp->Source,
                      std::string(it->second.second) == "2026-12-23"
                          ? "European Central Bank"
                          : "Rates By Exchange Rate API, https://www.exchangerate-api.com");
            EXPECT_FALSE(ages->Older[index]);
            ++current;
        } else if (const TUnit* old = unitOf(*before, u->Symbol)) {
            // Not covered: its 1998 rate, dated so, and shown older.
            bool fixed = false;
            for (const char* f :
                 {"FRF", "ITL", "ESP", "NLG", "BEF", "LUF", "ATS", "PTE", "FIM", "IEP", "GRD",
                  "SIT", "CYP", "MTL", "SKK", "EEK", "LVL", "LTL", "HRK"})
                fixed = fixed || u->Symbol == f;
            // National currencies replaced by the euro. Like DEM they move with the euro's rate,
            // so they count as current though no feed names them.
            if (fixed) {
                EXPECT_FALSE(ages->Older[index]);
                ++current;
            } else {
                // Exact equality holds because both factors are read from the same unchanged rate
                // text.
                EXPECT_EQ(u->Factor, old->Factor);
                ASSERT_TRUE(stamp);
                EXPECT_EQ(stamp->Date, "1998-04-16");
                EXPECT_TRUE(ages->Older[index]);
                ++older;
            }
        }
        ++index;
    }
    EXPECT_EQ(ages->Current, current);
    EXPECT_EQ(ages->OlderCount, older);
    // A unit that is neither expected nor in the old table would be in neither count, so this sum
    // also catches an unforeseen new row.
    EXPECT_EQ(current + older, currency->UnitCount());
    EXPECT_EQ(RatesStatusText(*ages, "(tool tips)"),
              "Rates of 24 Dec 2026 for " + std::to_string(current) + " currencies; " +
                  std::to_string(older) + " older (tool tips)");

    // A code replaced since: the old line stays with its rate, marked; the new one is added.
    EXPECT_NE(update.Text.find("\r\nTRL Turkish Lira (replaced by TRY)        0.00000405597\r\n"),
              std::string::npos);
    EXPECT_NE(update.Text.find("\r\nGHC Ghanaian Cedi (replaced by GHS)       0.0004316\r\n"),
              std::string::npos);
    EXPECT_NE(update.Text.find("\r\nGHS Ghanaian Cedis                        0.06622517\r\n"),
              std::string::npos);
    // A row is marked as replaced only when the code that replaces it got a rate.
    EXPECT_EQ(update.Text.find("ZWD Zimbabwean Dollars (replaced"), std::string::npos)
        << "ZWL has no rate here";
    EXPECT_EQ(unitOf(*currency, "TRL")->Name, "Turkish Lira (replaced by TRY)");
    // The four are NGN, AED, GHS and XCG, the ones the bank does not list. JPY and EUR are in the
    // world feed as well but count for the bank.
    EXPECT_NE(
        update.Text.find("; December 24, 2026 for 4 currencies (Rates By Exchange Rate API, "
                         "https://www.exchangerate-api.com); April 16, 1998 EST for the rest"),
        std::string::npos)
        << update.Text.substr(update.Text.find("// Accurate"), 300);
}

TEST(RateSources, OneSourceDownTheOthersRatesLand) {
    for (int down : {0, 1}) {
        SCOPED_TRACE(down == 0 ? "the bank down" : "the world feed down");
        std::vector<TRateSourceResult> sources = {{"European Central Bank", bank(), ""},
                                                  {kWorldRatesSource, world(), ""}};
        // A source that is down has no feed and a failure text, so both are set together.
        sources[static_cast<std::size_t>(down)].Feed.reset();
        sources[static_cast<std::size_t>(down)].Failure = "No connection.";
        const TRatesUpdate update = UpdateRates(DefaultCurrencyText(), "", sources, "2026-12-24");
        ASSERT_TRUE(update.Changed);
        EXPECT_FALSE(update.Complete);
        // Each failure is the source's name, a colon and its text.
        EXPECT_EQ(update.Failures,
                  std::vector<std::string>{sources[static_cast<std::size_t>(down)].Name +
                                           ": No connection."});
        const std::unique_ptr<TCategory> currency = install(update.Text);
        // A currency the remaining source lists: NGN comes from the world feed alone, while JPY
        // must here show the bank's rate.
        const char* landed = down == 0 ? "NGN" : "JPY";
        const Extended rate = down == 0 ? 1 / 1545.2L : 1.0844L / 168.84L;
        EXPECT_EQ(FormatRate(unitOf(*currency, landed)->Factor), FormatRate(rate));
        // The world feed's euro stands in for the bank's.
        EXPECT_EQ(FormatRate(unitOf(*currency, "EUR")->Factor),
                  FormatRate(down == 0 ? 2 : 1.0844L));
    }
    // With no feed at all nothing changes, and both failures are still reported.
    std::vector<TRateSourceResult> none = {{"European Central Bank", std::nullopt, "a"},
                                           {kWorldRatesSource, std::nullopt, "b"}};
    const TRatesUpdate update = UpdateRates(DefaultCurrencyText(), "", none, "2026-12-24");
    EXPECT_FALSE(update.Changed);
    EXPECT_EQ(update.Failures.size(), 2u);
}

TEST(RateSources, AFeedFarAheadFailsAloneAndTheRecordKeepsEarlierDates) {
    // First both; then only the bank, the world feed dated far ahead: its currencies keep
    // the rates and dates of the first update.
    std::vector<TRateSourceResult> first = {{"European Central Bank", bank(), ""},
                                            {kWorldRatesSource, world(), ""}};
    const TRatesUpdate one = UpdateRates(DefaultCurrencyText(), "", first, "2026-12-24");
    // The same rates under a later date. That alone must make the second update count as a change.
    TRateFeed later = bank();
    later.Date = "2026-12-30";
    TRateFeed ahead = world();
    // 33 days after the second update's today, well past the 10 allowed.
    ahead.Date = "2027-02-01";
    std::vector<TRateSourceResult> second = {{"European Central Bank", later, ""},
                                             {kWorldRatesSource, ahead, ""}};
    // Carries on from the first update's text and record. With an empty record the world feed's
    // currencies would have no earlier dates to keep.
    const TRatesUpdate two = UpdateRates(one.Text, one.Record, second, "2026-12-30");
    ASSERT_TRUE(two.Changed);
    ASSERT_EQ(two.Failures.size(), 1u);
    EXPECT_EQ(two.Failures[0], "Rates By Exchange Rate API: The date of the rates, 2027-02-01, is "
                               "more than 10 days after today.");
    // NGN keeps the first update's date and source, whereas JPY below has the same rate under the
    // bank's new date. A record line is symbol, rate, date and source.
    EXPECT_NE(two.Record.find("\r\nNGN 0.0006471654 2026-12-24 Rates By Exchange Rate API, "
                              "https://www.exchangerate-api.com\r\n"),
              std::string::npos);
    EXPECT_NE(two.Record.find("\r\nJPY 0.006422649 2026-12-30 European Central Bank\r\n"),
              std::string::npos);
    // The installed category is destroyed at the end of this statement while ages is read further
    // on, so ages must not depend on it.
    const std::optional<TCurrencyAges> ages = CurrencyAges(*install(two.Text), two.Record);
    ASSERT_TRUE(ages);
    EXPECT_EQ(ages->Newest, "2026-12-30");
    // Six days older: not yet shown as older.
    EXPECT_EQ(RateAgeText(ages->Units[0]).substr(0, 8), "Rate of ");
}

TEST(RateSources, TheRecordOfBeforeIsStillRead) {
    const TRateFeed feed = bank();
    const TRateRewrite rewrite = RewriteCurrencyText(DefaultCurrencyText(), feed);
    // The earlier layout gives one date and one source at the top for all rows, and each row has
    // just a symbol and a rate.
    std::string old = "// Quantix keeps here the rates of its last currency update.\r\n"
                      "Date 2026-12-23\r\nSource European Central Bank\r\n";
    for (const auto& [symbol, rate] : rewrite.Updated)
        old += symbol + ' ' + rate + "\r\n";
    const std::optional<TCurrencyAges> ages = CurrencyAges(*install(rewrite.Text), old);
    ASSERT_TRUE(ages);
    EXPECT_EQ(ages->Newest, "2026-12-23");
    const std::unique_ptr<TCategory> currency = install(rewrite.Text);
    for (std::size_t i = 0; i < currency->UnitItems.size(); ++i)
        if (currency->UnitItems[i]->Symbol == "JPY") {
            ASSERT_TRUE(ages->Units[i]);
            // The row has no date of its own; its stamp comes from the two lines at the top.
            EXPECT_EQ(RateAgeText(ages->Units[i]), "Rate of 23 Dec 2026, European Central Bank");
        }
    // Rows the old record did not know are of no known date.
    EXPECT_EQ(ages->OlderCount, currency->UnitCount() - ages->Current);
    EXPECT_EQ(RateAgeText(std::nullopt), "Rate of an unknown date");
    EXPECT_FALSE(CurrencyAges(*currency, ""));
    // A record applies only to the table it was written for. Its rates do not match the default
    // text, so no ages are given, just as with an empty record.
    EXPECT_FALSE(CurrencyAges(*install(DefaultCurrencyText()), old)) << "1998's rates held";
}

} // namespace
} // namespace quantix

namespace quantix {
namespace {

std::string bankXml(const std::string& sender, const std::string& days) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<gesmes:Envelope xmlns:gesmes=\"http://www.gesmes.org/xml/2002-08-01\">\n"
           "<!-- a comment -->\n<gesmes:Sender><gesmes:name>" +
           sender + "</gesmes:name></gesmes:Sender>\n<Cube>" + days +
           "</Cube>\n</gesmes:Envelope>\n";
}

TEST(RateSources, TheBanksFile) {
    TRateFeed feed;
    // A history file: the newest day first, and only that one is taken.
    ASSERT_EQ(
        ParseBankRates(bankXml("European Central &amp; Bank &#x263A;",
                               "<Cube time=\"2026-12-23\"><Cube currency='USD' rate='1.0844'/>"
                               "<Cube currency=\"JPY\" rate=\" 168.84 \"></Cube></Cube>"
                               "<Cube time='2026-12-22'><Cube currency='GBP' rate='0.85'/></Cube>"),
                       feed),
        "");
    EXPECT_EQ(feed.Date, "2026-12-23");
    // USD and JPY from the first day; GBP belongs to the older day and is left out. Either kind of
    // quote is accepted, and the blanks around 168.84 are ignored.
    ASSERT_EQ(feed.Rates.size(), 2u);
    EXPECT_EQ(feed.Rates[1].first, "JPY");
    EXPECT_EQ(feed.Rates[1].second, 168.84L);
    // The entity &#x263A; is a character Windows-1252 lacks, and it costs the whole name, not just
    // that character.
    EXPECT_EQ(feed.Source, "an unnamed publisher") << "a name the code page cannot hold is none";
    ASSERT_EQ(
        ParseBankRates(bankXml("  Caf\xC3\xA9   " + std::string(100, 'x'),
                               "<Cube time='2026-12-23'><Cube currency='USD' rate='1'/></Cube>"),
                       feed),
        "");
    // Leading blanks are dropped and the run of three becomes one. The two UTF-8 bytes of the
    // accented letter become the single byte E9, so 4 letters, 1 blank and 75 x make up the 80.
    EXPECT_EQ(feed.Source, "Caf\xE9 " + std::string(75, 'x')) << "Windows-1252, 80 characters";
    // Control characters would split the record's line into other words: each is a blank.
    ASSERT_EQ(
        ParseBankRates(bankXml(std::string("European\x01"
                                           "Central\x7F") +
                                   '\0' + "Bank",
                               "<Cube time='2026-12-23'><Cube currency='USD' rate='1'/></Cube>"),
                       feed),
        "");
    // The two control characters before "Bank" give one blank between them. In the input, the
    // literal is split after \x01 because the C of "Central" would be read as a further hex digit,
    // and the null is added as a char because a literal converted to a string would end there.
    EXPECT_EQ(feed.Source, "European Central Bank");

    // A document type is refused as such, before its entities matter. The other markup faults name
    // the line on which the parser stopped.
    const struct {
        const char* name;
        std::string xml;
        std::string fault;
    } cases[] = {
        {"a document type", "<!DOCTYPE x [<!ENTITY a 'b'>]><gesmes:Envelope/>",
         "The answer is not XML: A document type declaration is not read."},
        {"an unknown entity", bankXml("&bank;", ""),
         "The answer is not well-formed XML: Entity 'bank' not declared (line 4)."},
        {"tags crossed", "<gesmes:Envelope><Cube></gesmes:Envelope></Cube>",
         "The answer is not well-formed XML: Opening and ending tag mismatch (line 1)."},
        {"a second root", "<gesmes:Envelope/><gesmes:Envelope/>",
         "The answer is not well-formed XML: Extra content at end of document (line 1)."},
        {"an attribute twice", bankXml("x", "<Cube time='2026-12-23' time='2026-12-24'/>"),
         "The answer is not well-formed XML: Attribute redefined (line 5)."},
        {"nothing", " \n ", "The answer is empty."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The feed is shared by the cases, so only the returned fault is compared, not what the
        // feed holds.
        EXPECT_EQ(ParseBankRates(c.xml, feed), c.fault);
    }
}

} // namespace
} // namespace quantix
