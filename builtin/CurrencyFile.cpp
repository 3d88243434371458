/*
 * Supplies the currency category with its units from a text file that the user may edit. Loading
 * first makes sure that the file is there, writing built-in default rates when it is not, then
 * walks it word by word and adds one unit per entry, with the entry's rate in US dollars as the
 * factor. The dollar goes in ahead of the file's entries, since all those factors refer to it.
 * Errors from writing, reading or adding travel up to the caller, and the units added by then stay
 * in the category.
 */
#include "builtin/CurrencyFile.h"

#include "builtin/WordRead.h"
#include "model/Category.h"
#include "platform/Exception.h"
#include "platform/FileSystem.h"

#include <string_view>
#include <unordered_set>

namespace quantix {

namespace {

// Compared with std::string sizes, so it counts bytes and not letters: 255 bytes pass, 256 are
// refused. Symbol and name are held against it separately.
constexpr std::size_t kMaxTextLength = 255;

// The rows stand in byte order of their names, capitals ahead of small letters, which is why both
// CFA francs come before the Cambodian riel. Keep a new row in order: the rate update places added
// currencies by comparing names from the top, and a row out of place could draw them to the wrong
// spot. A name must hold no word that reads as a number, since the first such word after the
// symbol is taken for the rate.
struct RateRow {
    const char* symbol;
    const char* name;
    const char* rate; // written as is, trailing zeros included
};

// USD per unit, mid April 1998.
const RateRow kRates[] = {
    {"AFA", "Afghanistan Afghani", "0.0002105263"},
    {"ALL", "Albanian Lek", "0.006578947"},
    {"DZD", "Algerian Dinars", "0.01689189"},
    {"USD", "American Dollars", "1.0000"},
    {"ADF", "Andorran Francs", "0.1631321"},
    {"ADP", "Andorran Pesetas", "0.006443299"},
    {"AON", "Angolan New Kwanza", "0.00000508"},
    {"ARP", "Argentinian Pesos", "1.000200"},
    {"AWG", "Aruban Florin", "0.5586592"},
    {"AUD", "Australian Dollars", "0.6532"},
    {"ATS", "Austrian Schillings", "0.07768"},
    {"BSD", "Bahamian Dollars", "1.0000"},
    {"BHD", "Bahraini Dinars", "2.652520"},
    {"BDT", "Bangladesh Takas", "0.02159827"},
    {"BBD", "Barbados Dollars", "0.4975124"},
    {"BEF", "Belgian Francs", "0.02649"},
    {"BZD", "Belize Dollars", "0.5"},
    {"BMD", "Bermudian Dollars", "1.0000"},
    {"BTN", "Bhutan Ngultrum", "0.02525253"},
    {"BOB", "Bolivian Boliviano", "0.1855288"},
    {"BWP", "Botswana Pulas", "3.835771"},
    {"BRR", "Brazilian Real", "0.8771930"},
    {"GBP", "British Pounds", "1.6832"},
    {"BND", "Brunei Dollars", "0.6191950"},
    {"BGL", "Bulgarian Lev", "0.0005474"},
    {"BIF", "Burundi Francs", "0.002475248"},
    {"XOF", "CFA Franc BCEAO", "0.001631321"},
    {"XAF", "CFA Franc BEAC", "0.001631321"},
    {"KHR", "Cambodian/Kampuchean Riel", "0.0002631579"},
    {"CAD", "Canadian Dollars", "0.6995"},
    {"CVE", "Cape Verde Escudo", "0.009803922"},
    {"KYD", "Cayman Islands Dollars", "1.219512"},
    {"CLP", "Chilean Pesos", "0.002207506"},
    {"CNY", "Chinese Yuan Renminbi", "0.1207846"},
    {"COP", "Colombian Peso", "0.0007407407"},
    {"KMF", "Comoros Francs", "0.002174387"},
    {"CRC", "Costa Rican Colon", "0.003953"},
    {"HRK", "Croatian Kunas", "0.154840"},
    {"CUP", "Cuban Pesos", "0.04545455"},
    {"CYP", "Cyprus Pounds", "1.8867"},
    {"CSK", "Czech Krona", "0.02912"},
    {"DKK", "Danish Krone", "0.1429"},
    {"DJF", "Djibouti Francs", "0.005649718"},
    {"DOP", "Dominican Pesos", "0.06557377"},
    {"NLG", "Dutch Guilders", "0.4842"},
    {"XEC", "Eastern Caribbean Units", "0.3703704"},
    {"ECS", "Ecuadorian Sucre", "0.0002053388"},
    {"EGP", "Egyptian Pounds", "0.2941176"},
    {"SVC", "El Salvador Colon", "0.1142857"},
    {"EEK", "Estonian Kroon", "0.06829"},
    {"ETB", "Ethiopian Birr", "0.1449275"},
    {"XEU", "European Currency Units", "1.0816"},
    {"FKP", "Falkland Islands Pounds", "1.6832"},
    {"FJD", "Fijian Dollars", "0.4995"},
    {"FIM", "Finnish Markka", "0.1797"},
    {"FRF", "French Francs", "0.1631"},
    {"GMD", "Gambia Dalasi", "0.09433962"},
    {"DEM", "German Marks", "0.5466"},
    {"GHC", "Ghanaian Cedi", "0.0004316"},
    {"GIP", "Gibraltar Pounds", "1.6832"},
    {"XAU", "Gold Ounces (New York)", "307.30"},
    {"GRD", "Greek Drachmas", "0.003189"},
    {"GTQ", "Guatemalan Quetzal", "0.1589825"},
    {"GNF", "Guinea Francs", "0.0008163265"},
    {"GYD", "Guyanan Dollars", "0.006968641"},
    {"HTG", "Haitian Gourde", "0.05988024"},
    {"HNL", "Honduran Lempira", "0.07653"},
    {"HKD", "Hong Kong Dollars", "0.12907"},
    {"HUF", "Hungarian Forint", "0.004673"},
    {"ISK", "Icelandic Krona", "0.01391"},
    {"INR", "Indian Rupees", "0.02525253"},
    {"IDR", "Indonesian Rupiah", "0.0001204819"},
    {"IRR", "Iranian Rial", "0.0005714286"},
    {"IQD", "Iraqi Dinars", "3.216468"},
    {"IEP", "Irish Punt", "1.3751"},
    {"ILS", "Israeli New Shekels", "0.2747"},
    {"ITL", "Italian Lira", "0.0005546"},
    {"JMD", "Jamaican Dollars", "0.02762431"},
    {"JPY", "Japanese Yen", "0.007535"},
    {"JOD", "Jordanian Dinar", "1.410437"},
    {"KZT", "Kazakhstan Tenge", "0.01312336"},
    {"KES", "Kenyan Shillings", "0.01636661"},
    {"KPW", "Korean Won (North)", "0.4545455"},
    {"KRW", "Korean Won (South)", "0.0007209805"},
    {"KWD", "Kuwaiti Dinars", "3.2733"},
    {"LAK", "Lao Kips", "0.0004347826"},
    {"LVL", "Latvian Lats", "1.6694"},
    {"LBP", "Lebanese Pounds", "0.0006587615"},
    {"LSL", "Lesotho Loti", "0.1988"},
    {"LRD", "Liberian Dollars", "1.0"},
    {"LYD", "Libyan Dinars", "2.597403"},
    {"LTL", "Lithuanian Litas", "0.25"},
    {"LUF", "Luxembourg Francs", "0.02649"},
    {"MOP", "Macau Pataca", "0.1253133"},
    {"MGF", "Malagasy Francs", "0.0001828154"},
    {"MWK", "Malawi Kwacha", "0.04385965"},
    {"MYR", "Malaysian Ringgit", "0.2642"},
    {"MVR", "Maldive Rufiyaa", "0.08496177"},
    {"MTL", "Maltese Lira", "2.5284"},
    {"MRO", "Mauritania Ouguiya", "0.005208333"},
    {"MUR", "Mauritius Rupees", "0.04166667"},
    {"MXP", "Mexican New Pesos", "0.1174"},
    {"MNT", "Mongolian Tugrik", "0.001223990"},
    {"MAD", "Moroccan Dirham", "0.1044932"},
    {"MZM", "Mozambique Metical", "0.00008658009"},
    {"MMK", "Myanmar Kyat", "0.1587302"},
    {"ANG", "NL Antillian Guilder", "0.5586592"},
    {"NAD", "Namibia Dollars", "0.1988"},
    {"NPR", "Nepalese Rupees", "0.01574803"},
    {"NZD", "New Zealand Dollars", "0.5479"},
    {"NIO", "Nicaraguan Cordoba Oro", "0.09478673"},
    {"NGN", "Nigerian Naira", "0.04566210"},
    {"NOK", "Norwegian Kroner", "0.1330"},
    {"OMR", "Omani Rial", "2.597403"},
    {"PKR", "Pakistani Rupees", "0.02277904"},
    {"XPD", "Palladium Ounces (New York)", "297.0"},
    {"PAB", "Panamanian Balboa", "1.0"},
    {"PGK", "Papua New Guinea Kina", "0.5195"},
    {"PYG", "Paraguay Guarani", "0.0003717472"},
    {"PEN", "Peruvian Nuevo Sol", "0.3558719"},
    {"PHP", "Philippines Pesos", "0.02597403"},
    {"XPT", "Platinum Ounces (New York)", "411.00"},
    {"PLZ", "Polish Zloty", "0.2894"},
    {"PTE", "Portugese Escudo", "0.005332"},
    {"QAR", "Qatari Rial", "0.2747253"},
    {"ROL", "Romanian Leu", "0.0001189061"},
    {"SUR", "Russian Rubles", "0.1631321"},
    {"WST", "Samoan Tala", "0.3484321"},
    {"STD", "Sao Tome/Principe Dobra", "0.0001449275"},
    {"SAR", "Saudi Arabian Riyal", "0.2666311"},
    {"SCR", "Seychelles Rupees", "0.1953125"},
    {"SLL", "Sierra Leone Leone", "0.0006666667"},
    {"XAG", "Silver Ounces (New York)", "6.29"},
    {"SGD", "Singapore Dollars", "0.6219"},
    {"SKK", "Slovakian Koruna", "0.02844"},
    {"SIT", "Slovenian Tolars", "0.005834"},
    {"SBD", "Solomon Islands Dollars", "0.2105263"},
    {"SOS", "Somali Shillings", "0.0007692308"},
    {"ZAR", "South African Rand", "0.1988"},
    {"ESP", "Spanish Pesetas", "0.006443"},
    {"XDR", "Special Drawing Right", "1.3475"},
    {"LKR", "Sri Lanka Rupees", "0.01524390"},
    {"SHP", "St. Helena Pounds", "1.6832"},
    {"SDD", "Sudanese Dinar", "0.005681818"},
    {"SDP", "Sudanese Pounds", "0.0005681818"},
    {"SRG", "Suriname Guilders", "0.002493766"},
    {"SZL", "Swaziland Lilangeni", "0.1988"},
    {"SEK", "Swedish Krona", "0.1261"},
    {"CHF", "Swiss Francs", "0.6609"},
    {"SYP", "Syrian Pounds", "0.02386635"},
    {"TWD", "Taiwan New Dollars", "0.03031"},
    {"TZS", "Tanzanian Shillings", "0.001587302"},
    {"THB", "Thai Baht", "0.02564"},
    {"TOP", "Tongan Pa'anga", "0.7092199"},
    {"TTD", "Trinidad and Tobago Dollars", "0.1602564"},
    {"TND", "Tunisian Dinars", "0.8628128"},
    {"TRL", "Turkish Lira", "0.00000405597"},
    {"UGS", "Uganda Schillings", "0.0008896797"},
    {"UAH", "Ukraine Hryvnia/Gryvna", "0.4878049"},
    {"AED", "United Arab Emirates Dirham", "0.2722941"},
    {"UYP", "Uruguay New Peso", "0.09606148"},
    {"VUV", "Vanuatu Vatu", "0.008361204"},
    {"VEB", "Venezuelan Bolivar", "0.001905488"},
    {"VND", "Vietnamese Dong", "0.00008403361"},
    {"YUN", "Yugoslav Dinars", "0.09523810"},
    {"ZMK", "Zambian Kwacha", "0.0007380074"},
    {"ZWD", "Zimbabwean Dollars", "0.05509642"},
};

// A comment line needs the blank after its slashes, because the loader skips a line only when its
// first word is exactly "//"; "//Note" would be taken for a symbol. The line opening with "//
// Accurate as of" is also looked up by the rate update, which replaces it and carries its date
// over, so those four words must stay.
const char* const kHeader[] = {
    "// Quantix ignores all lines beginning with // (i.e. these are comments) and blank lines",
    "",
    "// Updates at:",
    "//   https://www.federalreserve.gov/releases/h10/current/",
    "// Accurate as of April 16, 1998 EST",
    "",
    "// First numeric column represents USD per Unit, e.g. 1.00 GBP = 1.67 USD",
    "",
    "// To update the currency information in Quantix, update this file and then reinstall the "
    "Currency category",
    "// Currency entries must be listed one entry per line, and take the form "
    "\"SYMBOL Currency Name ConversionRate\"",
    "// (Quantix only uses the first three columns)",
    "",
};

std::string defaultContent() {
    std::string text;
    for (const char* line : kHeader) {
        text += line;
        // The line ends are spelled out, so the text has CR LF on every platform. The rate update
        // later copies the first line end it finds for the lines it adds.
        text += "\r\n";
    }
    for (const RateRow& row : kRates) {
        std::string line = std::string(row.symbol) + ' ' + row.name;
        // The precious metals have always been written two columns narrower.
        const std::string symbol = row.symbol;
        const std::size_t width = (symbol == "XAU" || symbol == "XPD" || symbol == "XPT") ? 40 : 42;
        // "USD American Dollars" is 20 characters long, so 22 blanks follow and the rate starts at
        // offset 42. Silver, XAG, is padded to 42 like the currencies. At full width or beyond no
        // blank is added and the rate would join the last word of the name, so a name in this
        // table has to stay under 38 characters, or under 36 in the three narrow rows.
        if (line.size() < width) line.append(width - line.size(), ' ');
        text += line;
        text += row.rate;
        text += "\r\n";
    }
    return text;
}

} // namespace

// The parts are joined without a separator: "/opt/quantix/" gives "/opt/quantix/Currency.txt", but
// "/opt/quantix" would give "/opt/quantixCurrency.txt", a file outside the folder.
std::string CurrencyFilePath(const std::string& programDir) { return programDir + "Currency.txt"; }

// Gives the text that WriteCurrencyFile would write, without looking at the disk.
std::string DefaultCurrencyText() { return defaultContent(); }

void WriteCurrencyFile(const std::string& programDir) {
    const std::string path = CurrencyFilePath(programDir);
    // A folder of that name is no rate file; writing then fails with the folder's error.
    const PathKind kind = KindOfPath(path);
    // Whatever is neither absent nor a folder counts as the user's file and is left as it stands,
    // so edited rates survive a reinstall of the category.
    if (kind != PathKind::Missing && kind != PathKind::Folder) return;

    // Whole or not at all, so a failed write or a power cut never leaves a half or empty file
    // that every later installation would take as the user's own.
    WriteWholeFile(path, defaultContent());
}

// An entry is read as symbol, name and rate, in that order. "GBP British Pounds 1.6832" becomes
// the unit GBP with factor 1.6832, that is 1.6832 dollars to the pound. A file of comments alone
// is accepted and leaves just the dollar.
void ReadCurrencyUnits(TCategory& currency, const std::string& programDir) {
    WriteCurrencyFile(programDir);
    TWordReader reader(CurrencyFilePath(programDir));
    // Has to come before the loop: the file counts in dollars per unit, so its rates only fit a
    // dollar of factor 1. The file's own USD line is passed over below, whatever rate it gives.
    currency.AddUnit("USD", "American Dollars", 1.0L);
    // The symbols taken, so that a file of many lines does not look through every unit for
    // each new one. They point into the units, which keep their symbols unchanged.
    std::unordered_set<std::string_view> taken;
    // Starting from the units themselves takes in the dollar just added and anything the category
    // held before.
    for (const auto& unit : currency.UnitItems)
        taken.insert(unit->Symbol);

    // The first word is read unconditionally, so a file without any word fails as
    // incomplete; after that, trailing empty lines simply end the file.
    for (bool first = true;; first = false) {
        if (!first) {
            reader.SkipEmptyLines();
            if (reader.AtEnd()) break;
        }
        const std::string symbol = reader.ReadWord();
        // Noted before the name is read, because a name may run on to later lines and the message
        // should point to the line of the symbol. LineIndex counts from 0, the message from 1.
        const int line = reader.LineIndex + 1;
        if (symbol == "//" || symbol == "USD") {
            reader.NextLine();
            continue;
        }
        std::string name = reader.ReadText();
        // Far longer than any currency's; the window could not even show such a unit.
        if (symbol.size() > kMaxTextLength || name.size() > kMaxTextLength) {
            // Thrown before the rate is read and before a unit is made, so the category keeps
            // exactly the units of the earlier entries.
            throw EInOutError("Line " + std::to_string(line) +
                              " of the rate file holds a symbol or name longer than " +
                              std::to_string(kMaxTextLength) + " characters.");
        }
        const Extended rate = reader.ReadFloat();
        if (taken.contains(symbol)) {
            // A second "GBP" entry ends up here and stops the load, with the first GBP kept.
            currency.AddUnit(symbol, name, rate); // refused with the catalogue's own message
        } else {
            currency.AppendUnit(symbol, std::move(name), rate);
            // The view has to be taken from the unit's own string. The local symbol dies at the
            // end of this pass, and a view of it would dangle in the set.
            taken.insert(currency.UnitItems.back()->Symbol);
        }
        // Drops whatever follows the rate on its line. Without this step a remark after the rate
        // would be read as the next symbol.
        reader.NextLine();
    }
}

} // namespace quantix
