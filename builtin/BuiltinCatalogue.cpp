/*
 * Holds the built-in unit categories as constant tables and turns requested category names into
 * live categories. Each name is looked up in kCatalogue, whose entry points to a table of units or
 * marks the category as filled from the currency rate file. InstallCategories works through a
 * queue of names: it adds a category, fills it with units, and only then picks the default unit by
 * position, since the position means nothing before the units are there. BuiltinCategoryNames
 * returns the catalogue's names in the form the lookup expects. The tables live for the whole
 * program, so pointers and spans into them stay valid.
 */
#include "builtin/BuiltinCatalogue.h"

#include "builtin/CurrencyFile.h"
#include "model/Category.h"
#include "platform/Extended.h"

#include <iterator>
#include <span>

namespace quantix {

namespace {

// Factors are in the entry's first unit; installation rebases them on the default unit.
// Strings are Windows-1252: \xB5 micro, \xB0 degree, \xB2 and \xB3 superscript two and three.
struct UnitRow {
    // Short label handed to AddUnit as its first argument. It need not be unique across
    // categories: "s" is steres in Volume, seconds in Time and arc seconds in Angle.
    const char* symbol;
    // Longer label for the same unit, handed to AddUnit second. Like the symbol, it points to a
    // string literal, so the row owns nothing and can be copied freely.
    const char* name;
    // Size of one such unit measured in the table's first unit, so only ratios between rows of one
    // table matter. In Length, km is 1e18 and m is 1e15, so one kilometer is 1e18 / 1e15 = 1000
    // meters. A new row must use the same base as its neighbours.
    Extended factor;
};

// Ties a category name to its unit table and default unit. Entries with fromRateFile false take
// their units from the span; an entry with it true leaves the span empty and gets them while being
// installed.
struct CategoryEntry {
    // Both the name given to the new category and the key findEntry compares, so changing its
    // spelling also changes which requests match it.
    const char* name;
    // A view of one of the arrays above kCatalogue, not a copy. It carries the length, so a row
    // added to an array is picked up without changing a count anywhere.
    std::span<const UnitRow> units;
    // Zero-based position of the default unit: 6 in Length selects "m", the seventh row.
    // Inserting, removing or reordering rows before it silently selects another unit unless this
    // number is changed too.
    int defaultIndex;
    // When true, the span is not read at all, and defaultIndex counts within the units that
    // ReadCurrencyUnits supplies.
    bool fromRateFile; // units come from Currency.txt
};

// clang-format off

const UnitRow kLength[] = {
    {"fm", "fermies", 1.0L},
    {"A", "angstroms", 100000.0L},
    {"m\xB5", "millimicrons", 1000000.0L},
    {"\xB5", "microns", 1e9L},
    {"mm", "millimeters", 1e12L},
    {"cm", "centimeters", 1e13L},
    {"m", "meters", 1e15L},
    {"km", "kilometers", 1e18L},
    {"\xB5in", "microinches", 2.54e7L},
    {"mil", "mils", 2.54e10L},
    {"caliber", "calibers", 2.54e11L},
    {"in", "inches", 2.54e13L},
    {"hand", "hands", 1.016e14L},
    {"link", "links, surveyor", 2.01168e14L},
    {"span", "spans", 2.286e14L},
    {"link en", "links, engineer", 3.048e14L},
    {"ft", "feet", 3.048e14L},
    {"ft surv", "feet, U.S. survey", 304800609601219.2L},
    {"cubit", "cubits", 4.572e14L},
    {"pace", "paces", 7.62e14L},
    {"yd", "yards", 9.144e14L},
    {"f", "fathoms", 1.8288e15L},
    {"rd", "rods", 5.0292e15L},
    {"perch", "perches", 5.0292e15L},
    {"pole", "poles", 5.0292e15L},
    {"chain", "chains, surveyor", 2.01168e16L},
    {"chain en", "chains, engineer", 3.048e16L},
    {"skein", "skeins", 1.09728e17L},
    {"furlong", "furlongs", 2.01168e17L},
    {"cable", "cables", 2.19456e17L},
    {"mi", "miles, statute", 1.609344e18L},
    {"nmi", "nautical miles, U.S.", 1.852e18L},
    {"league", "leagues, statute", 4.828032e18L},
    {"au", "astronomical units", 1.4959789e26L},
    {"light yr", "light years", 9.46055e30L},
    {"parsec", "parsecs", 3.08374e31L},
    {"pt", "points, printer", 3.514598e11L},
    {"p", "picas, printer", 4.2175176e12L},
};

// Based on the barn, 1e-28 square meters, which puts the square meter at 1e28. The rest follows
// from that: a hectare is 10000 square meters, hence 1e32, and a township is 36 sections, 36 x
// 2.58998811034e34 = 9.32395719721e35.
const UnitRow kArea[] = {
    {"b", "barns", 1.0L},
    {"cm\xB2", "centimeters\xB2", 1e24L},
    {"m\xB2", "meters\xB2", 1e28L},
    {"are", "ares", 1e30L},
    {"ha", "hectares", 1e32L},
    {"km\xB2", "kilometers\xB2", 1e34L},
    {"d", "darcies", 9.869233e15L},
    {"c m", "circular mils", 5.0670748e18L},
    {"in\xB2", "inches\xB2", 6.4516e24L},
    {"ft\xB2", "feet\xB2", 9.290304e26L},
    {"yd\xB2", "yards\xB2", 8.3612736e27L},
    {"a", "acres", 4.0468564224e31L},
    {"mi\xB2", "miles\xB2", 2.58998811034e34L},
    {"section", "sections", 2.58998811034e34L},
    {"township", "townships", 9.32395719721e35L},
};

// Based on the microliter. The U.S. liquid measures hang together through the gallon of 231 cubic
// inches: 231 x 16387.064 = 3785411.784, a quarter of which is the quart, 946352.946, and a 128th
// the ounce, 29573.5295625. Changing one of them alone would break those exact ratios.
const UnitRow kVolume[] = {
    {"\xB5l", "microliters", 1.0L},
    {"ml", "milliliters", 1000.0L},
    {"cl", "centiliters", 10000.0L},
    {"l", "liters", 1000000.0L},
    {"s", "steres", 1e9L},
    {"mm\xB3", "millimeter\xB3", 0.999972L},
    {"cc", "centimeters\xB3", 999.972L},
    {"m\xB3", "meters\xB3", 9.99972e8L},
    {"in\xB3", "inches\xB3", 16387.064L},
    {"ft\xB3", "feet\xB3", 2.8316846592e7L},
    {"yd\xB3", "yards\xB3", 7.64554857984e8L},
    {"tsp", "teaspoons", 4928.92159375L},
    {"tbsp", "tablespoons", 14786.7647812L},
    {"oz", "ounces", 29573.5295625L},
    {"gi", "gills", 118294.12L},
    {"gi UK", "British gills", 142065.3L},
    {"c", "cups", 236588.2365L},
    {"pt", "pints", 473176.473L},
    {"pt dry", "dry pints", 550610.5L},
    {"qt", "quarts", 946352.946L},
    {"qt dry", "dry quarts", 1101221.0L},
    {"bd-ft", "board feet", 2359737.216L},
    {"gal", "gallons", 3785411.784L},
    {"gal dry", "dry gallons", 4404883.77086L},
    {"gal UK", "British gallons", 4546279.55258L},
    {"gal CA", "Canadian gallons", 4546090.0L},
    {"pk", "pecks", 8809767.54172L},
    {"pk UK", "British pecks", 9092000.0L},
    {"bsh", "bushels", 3.523907e7L},
    {"bbl", "barrels", 1.19828e8L},
    {"bbl oil", "oil barrels", 1.58987294928e8L},
    {"hogshead", "hogsheads", 2.38474264926e8L},
    {"t", "tons, register", 2.83160537203e9L},
    {"cord", "cords", 3.62445481242e9L},
    {"a-ft", "acre feet", 1.233489e12L},
};

// Based on the nanosecond. A year is 365.25 days, 365.25 x 8.64e13 = 3.15576e16, and a month is a
// twelfth of that, 2.6298e15, so neither follows the calendar: a month comes to 30.4375 days.
const UnitRow kTime[] = {
    {"ns", "nanoseconds", 1.0L},
    {"ms", "milliseconds", 1000000.0L},
    {"s", "seconds", 1e9L},
    {"min", "minutes", 6e10L},
    {"hr", "hours", 3.6e12L},
    {"day", "days", 8.64e13L},
    {"week", "weeks", 6.048e14L},
    {"month", "months", 2.6298e15L},
    {"yr", "years", 3.15576e16L},
    {"decade", "decades", 3.15576e17L},
    {"century", "centuries", 3.15576e18L},
    {"millennium", "millenia", 3.15576e19L},
    {"eon", "eons", 3.15576e25L},
};

// Based on millimeters per second. Rates per minute or hour are the length in millimeters divided
// by 60 or 3600: a mile is 1609344 mm, so mph is 1609344 / 3600 = 447.04. Factors that do not end
// are rounded to about twelve digits.
const UnitRow kVelocity[] = {
    {"mm/s", "millimeters/second", 1.0L},
    {"mm/min", "millimeters/minute", 0.0166666666667L},
    {"mm/hr", "millimeters/hour", 0.000277777777778L},
    {"cm/s", "centimeters/second", 10.0L},
    {"cm/min", "centimeters/minute", 0.166666666667L},
    {"cm/hr", "centimeters/hour", 0.00277777777778L},
    {"m/s", "meters/second", 1000.0L},
    {"m/min", "meters/minute", 16.6666666667L},
    {"m/hr", "meters/hour", 0.277777777778L},
    {"km/s", "kilometers/second", 1000000.0L},
    {"km/min", "kilometers/minute", 16666.6666667L},
    {"kph", "kilometers/hour", 277.777777778L},
    {"in/s", "inches/second", 25.4L},
    {"in/min", "inches/minute", 0.423333333333L},
    {"in/hr", "inches/hour", 0.00705555555556L},
    {"ft/s", "feet/second", 304.8L},
    {"ft/min", "feet/minute", 5.08L},
    {"ft/hr", "feet/hour", 0.0846666666667L},
    {"ft/day", "feet/day", 0.00352777777778L},
    {"mi/s", "miles/second", 1609344.0L},
    {"mi/min", "miles/minute", 26822.4L},
    {"mph", "miles/hour", 447.04L},
    {"knot", "knots", 514.4444L},
    {"mach", "sea level soundspeed", 330556.0L},
    {"warp", "multiple of lightspeed", 2.99792e11L},
};

// Based on centimeters per second squared. For km/(hr-s), one km/hr is 100000 cm / 3600 s, which
// gives 27.7777777778.
const UnitRow kAcceleration[] = {
    {"cm/s\xB2", "centimeters/second\xB2", 1.0L},
    {"m/s\xB2", "meters/second\xB2", 100.0L},
    {"km/(hr-s)", "kilometers per hour second", 27.7777777778L},
    {"in/s\xB2", "inches/second\xB2", 2.54L},
    {"ft/s\xB2", "feet/second\xB2", 30.48L},
    {"g", "gravity", 980.665L},
};

// Based on the atomic mass unit, so the gram's factor is the number of such units in a gram,
// 6.022137377e23. The other rows are built on that same figure: a carat is 0.2 g, giving
// 1.2044274754e23. Updating the constant means updating the whole table, or the ratios between
// rows drift.
const UnitRow kMass[] = {
    {"amu", "atmoic mass units", 1.0L},
    {"mg", "milligrams", 6.022137377e20L},
    {"ct", "carats", 1.2044274754e23L},
    {"g", "grams", 6.022137377e23L},
    {"kg", "kilograms", 6.022137377e26L},
    {"tonne", "Metric Tons", 6.022137377e29L},
    {"grain", "grains", 3.90227937901e22L},
    {"scruple", "scruples", 7.804558758e23L},
    {"pwt", "pennyweights", 9.36547147313e23L},
    {"dram", "drams", 1.06702951769e24L},
    {"troy dram", "troy drams", 2.3413676274e24L},
    {"oz", "ounces mass", 1.70724722831e25L},
    {"troy oz", "troy ounces", 1.87309410192e25L},
    {"lbm", "pounds mass", 2.7315955653e26L},
    {"troy lbm", "troy pounds", 2.24771279222e26L},
    {"slug", "slugs", 8.78864881304e27L},
    {"cwt", "hundredweights, short", 2.73159574596e28L},
    {"cwt long", "hundredweights, long", 3.05938730774e28L},
    {"t", "US Tons, short", 5.4631911306e29L},
    {"t long", "US Tons, long", 6.11877406627e29L},
};

// Based on the dyne; a newton is 100000 of them. J/m equals N, because a joule is a newton meter,
// and J/cm is a hundred times that, 1e7.
const UnitRow kForce[] = {
    {"dyne", "dynes", 1.0L},
    {"N", "newtons", 100000.0L},
    {"J/m", "joules/meter", 100000.0L},
    {"kN", "kilonewtons", 1e8L},
    {"J/cm", "joules/centimeter", 1e7L},
    {"kgf", "kilograms force", 980665.0L},
    {"tonnes", "metric tons", 9.80665e8L},
    {"pdl", "poundals", 13825.5L},
    {"ozf", "ounces force", 27801.39L},
    {"lbf", "pounds force", 444822.2L},
    {"kip", "kilopounds", 4.448222e8L},
    {"tonf", "U.S. Tons force, short", 8.896443e8L},
    {"tonf long", "U.S. Tons force, long", 9.96401728e8L},
};

// Based on the standard atmosphere: a torr is 1/760 of it, 0.00131578947368. Labels such as "\xB0"
// "C" are split in two because a hex escape takes in every hex digit that follows it; written as
// one literal, \xB0C would be read as a single, oversized character code. The compiler joins the
// two halves again, so the split does not show in the text.
const UnitRow kPressure[] = {
    {"atm", "atmosphere, kgf/cm\xB2", 1.0L},
    {"Pa", "pascals", 9.86924240735e-6L},
    {"kPa", "kilopascals", 0.00986924240735L},
    {"MPa", "megapascals", 9.86924240735L},
    {"bar", "bar", 0.986924240735L},
    {"mbar", "millibars", 0.000986924240735L},
    {"torr", "torricellis, mm Hg 0\xB0" "C", 0.00131578947368L},
    {"mm Hg 0\xB0", "millimeters of mercury, 0\xB0" "C", 0.00131578947368L},
    {"cm Hg 0\xB0", "centimeters of mercury, 0\xB0" "C", 0.0131578947368L},
    {"mm Water 4\xB0", "millimeters of water, 4\xB0" "C", 9.67815413585e-5L},
    {"cm Water 4\xB0", "centimeters of water, 4\xB0" "C", 0.000967815413585L},
    {"dyne/cm\xB2", "dynes/centimeter\xB2", 9.86924240735e-7L},
    {"N/m\xB2", "newtons/meter\xB2", 9.86924240735e-6L},
    {"gf/m\xB2", "grams force/meter\xB2", 9.67842060543e-8L},
    {"gf/cm\xB2", "grams force/centimeter\xB2", 0.000967842060543L},
    {"gf/mm\xB2", "grams force/millimeter\xB2", 0.0967842060543L},
    {"kgf/m\xB2", "kilograms force/meter\xB2", 9.67842060543e-5L},
    {"kgf/cm\xB2", "kilograms force/centimeter\xB2", 0.967842060543L},
    {"kgf/mm\xB2", "kilograms force/millimeter\xB2", 96.7842060543L},
    {"in Water 60\xB0", "inches of water, 60\xB0" "F", 0.0024558598569L},
    {"in Water 39.2\xB0", "inches of water, 39.2\xB0" "F", 0.00245825063731L},
    {"ft Water 39.2\xB0", "feet of water, 39.2\xB0" "F", 0.0294990076477L},
    {"in Hg 60\xB0", "inches of mercury, 60\xB0" "F", 0.0333269512232L},
    {"in Hg 32\xB0", "inches of mercury, 32\xB0" "F", 0.0334210939266L},
    {"psf", "pounds/foot\xB2, lbf/ft\xB2", 0.000472541876018L},
    {"psi", "pounds/inch\xB2, lbf/in\xB2", 0.0680460301466L},
    {"ksf", "kilopounds/foot\xB2, kip/ft\xB2", 0.472541876018L},
    {"tsf", "tons/foot\xB2, t/ft\xB2", 0.945083752036L},
    {"ksi", "kilopounds/inch\xB2, kip/in\xB2", 68.0460301466L},
};

// Subgrade Modulus has the same units as Density.
const UnitRow kDensity[] = {
    {"g/cm\xB3", "grams/centimeter\xB3", 1.0L},
    {"kg/m\xB3", "kilograms/meter\xB3", 0.001L},
    {"N/m\xB3", "newtons/meter\xB3", 0.000101971607166L},
    {"N/cm\xB3", "newtons/centimeter\xB3", 101.971607166L},
    {"Pa/cm", "pascals/centimeter", 0.0101971607166L},
    {"kPa/m", "kilopascals/meter", 0.101971607166L},
    {"slug/ft\xB3", "slugs/foot\xB3", 0.515379L},
    {"lb/ft\xB3", "pounds/foot\xB3", 0.016018463L},
    {"lb/in\xB3", "pounds/inch\xB3", 27.679904064L},
    {"kip/ft\xB3", "kilopounds/foot\xB3", 16.018463L},
    {"kip/in\xB3", "kilopounds/inch\xB3", 27679.904064L},
};

// The equal factors carry no conversion. These scales differ in their zero points as well as in
// degree size, which no single factor can express: 0 Celsius is 32 Fahrenheit, while a factor
// alone would turn 0 into 0. Keep temperature readings here and temperature intervals in
// kTemperatureDifference.
const UnitRow kTemperature[] = {
    {"C\xB0", "Celsius", 1.0L},
    {"F\xB0", "Fahrenheit", 1.0L},
    {"K", "Kelvin", 1.0L},
    {"R\xB0", "Rankine", 1.0L},
};

// Based on atto so that the smallest prefix is 1, which puts the plain unit, "B", at 1e18. A
// prefix's usual power of ten is its factor divided by 1e18: for kilo, 1e21 / 1e18 = 1000. The
// default index 8 points at that "B" row.
const UnitRow kMetricPrefixes[] = {
    {"a", "atto", 1.0L},
    {"f", "femto", 1000.0L},
    {"p", "pico", 1000000.0L},
    {"n", "nano", 1e9L},
    {"\xB5", "micro", 1e12L},
    {"m", "milli", 1e15L},
    {"c", "centi", 1e16L},
    {"d", "deci", 1e17L},
    {"B", "base units", 1e18L},
    {"da", "deka", 1e19L},
    {"h", "hecto", 1e20L},
    {"k", "kilo", 1e21L},
    {"M", "mega", 1e24L},
    {"G", "giga", 1e27L},
    {"T", "tera", 1e30L},
    {"P", "penta", 1e33L},
    {"E", "exa", 1e36L},
};

// Based on the radian. A degree is pi/180 = 0.01745329252 and a grade pi/200 = 0.015707963268;
// minutes and seconds here are parts of a degree, 1/60 and 1/3600, not of time.
const UnitRow kAngle[] = {
    {"rad", "radians", 1.0L},
    {"s", "seconds", 4.8481368111e-6L},
    {"min", "minutes", 0.000290888208666L},
    {"gr", "grades", 0.015707963268L},
    {"\xB0", "degrees", 0.01745329252L},
    {"quad", "quadrants", 1.57079632679L},
    {"rev", "revolutions", 6.28318530718L},
};

// Based on the dyne centimeter. A newton is 1e5 dynes and a meter 100 cm, so a newton meter is
// 1e7. The pound foot is twelve pound inches: 12 x 1129848.32 = 13558179.84.
const UnitRow kTorque[] = {
    {"dyne-cm", "dyne centimers", 1.0L},
    {"N-m", "newton meters", 1e7L},
    {"kgf-m", "kilogram meters", 9.80665e7L},
    {"kN-m", "kilonewton meters", 1e10L},
    {"ozf-in", "ounce inches", 70615.52L},
    {"lbf-in", "pound inches", 1129848.32L},
    {"lbf-ft", "pound feet", 1.355817984e7L},
    {"kip-in", "kilopound inches ", 1.12984832e9L},
    {"kip-ft", "kilopound feet", 1.355817984e10L},
};

// Based on the erg, with 1e7 ergs to the joule. N-m and W-s are other spellings of the joule and
// so share its factor; a watt hour is 3600 of them, 3.6e10.
const UnitRow kEnergy[] = {
    {"erg", "ergs", 1.0L},
    {"J", "joules", 1e7L},
    {"N-m", "newton meters", 1e7L},
    {"W-s", "watt seconds", 1e7L},
    {"W-hr", "watt hours", 3.6e10L},
    {"kW-hr", "kilowatt hours", 3.6e13L},
    {"eV", "electron volts", 1.60219e-12L},
    {"ft-pdl", "foot poundals", 421401.1L},
    {"ft-lbf", "foot pounds force", 1.355818e7L},
    {"ft-kip", "foot kilopounds", 1.355818e10L},
    {"cal", "calories", 4.1902e7L},
    {"Btu", "British thermal unit", 1.05587e10L},
    {"kcal", "kilocalories", 4.1902e10L},
    {"therm", "therms, U.S.", 1.054804e15L},
    {"ton", "nuclear equivalent TNT", 4.184e16L},
    {"megaton", "1000000 x nuclear equivalent TNT", 4.184e22L},
};

// Based on ergs per second, so a watt is 1e7. Calorie rates use 4.184 joules to the calorie:
// 4.184e7 per second, and a sixtieth of that, 697333.3, per minute. The 550 ft-lb/s horsepower
// agrees with the foot pound row: 550 x 1.3558179e7 is about 7.457e9.
const UnitRow kPower[] = {
    {"erg/s", "ergs/second, therm", 1.0L},
    {"J/s", "joules/sec", 1e7L},
    {"W", "watts", 1e7L},
    {"kW", "kilowatts", 1e10L},
    {"ft-lbf/hr", "foot pounds/hour", 3766.16083333L},
    {"ft-lbf/min", "foot pounds/minute", 225969.65L},
    {"ft-lbf/s", "foot pounds/second", 1.3558179e7L},
    {"Btu/hr", "BTU/hour, therm", 2928751.0L},
    {"Btu/min", "BTU/minute, therm", 1.75725e8L},
    {"Btu/s", "BTU/second, therm", 1.05435e10L},
    {"cal/min", "calories/minute, therm", 697333.3L},
    {"cal/s", "calories/second, therm", 4.184e7L},
    {"kcal/min", "kilocalories/minute, therm", 6.973333e8L},
    {"kcal/s", "kilocalories/second, therm", 4.184e10L},
    {"t", "tons, refrigeration", 3.517e10L},
    {"hp", "horsepower, metric", 7.35499e9L},
    {"hp US", "horsepower, 550 ft-lb/s", 7.456999e9L},
    {"hp UK", "horsepower, U.K.", 7.457e9L},
    {"hp elec", "horsepower, electric", 7.46e9L},
    {"hp water", "horsepower, water", 7.46043e9L},
    {"hp boil", "horsepower, boiler", 9.8095e10L},
};

// Based on kilograms per cubic meter and mixes weight with mass: a kilogram force and a kilogram
// mass count as the same number, which holds under standard gravity. A gram per cubic centimeter
// and a tonne per cubic meter are then both 1000.
const UnitRow kUnitWeight[] = {
    {"kgf/m\xB3", "kilograms/meter\xB3", 1.0L},
    {"kN/m\xB3", "kilonewtons/meter\xB3", 101.9716L},
    {"gf/cm\xB3", "grams/centimeter\xB3", 1000.0L},
    {"tonnes/m\xB3", "Metric Tons/meter\xB3", 1000.0L},
    {"lbf/ft\xB3", "pounds/foot\xB3", 16.01846L},
    {"lbf/in\xB3", "pounds/inches\xB3", 27679.9L},
};

// Based on the centistoke, which is one square millimeter per second. A square meter per second is
// therefore 1e6, and per day 1e6 / 86400 = 11.5740740741.
const UnitRow kKinematicViscosity[] = {
    {"cstoke", "centistokes", 1.0L},
    {"stoke", "stokes", 100.0L},
    {"cm\xB2/hr", "centimeters\xB2/hour", 0.0277777777778L},
    {"cm\xB2/min", "centimeters\xB2/minute", 1.66666666667L},
    {"cm\xB2/s", "centimeters\xB2/second", 100.0L},
    {"m\xB2/day", "meters\xB2/day", 11.5740740741L},
    {"m\xB2/hr", "meters\xB2/hour", 277.777777778L},
    {"m\xB2/min", "meters\xB2/minute", 16666.6666667L},
    {"m\xB2/s", "meters\xB2/second", 1000000.0L},
    {"ft\xB2/day", "feet\xB2/day", 1.07526666667L},
    {"ft\xB2/hr", "feet\xB2/hour", 25.8064L},
    {"ft\xB2/min", "feet\xB2/minute", 1548.384L},
    {"ft\xB2/s", "feet\xB2/second", 92903.04L},
};

// Lengths to the fourth power, based on the centimeter, so a length ratio enters four times: a
// meter is 100 cm and m^4 is 100^4 = 1e8, and in^4 is 2.54^4 = 41.6231.
const UnitRow kMomentsOfInertia[] = {
    {"cm^4", "centimeters^4", 1.0L},
    {"m^4", "meters^4", 1e8L},
    {"in^4", "inches^4", 41.6231L},
    {"ft^4", "feet^4", 863097.0L},
};

// Based on radians per second. A revolution is 2 pi radians, so rpm is 6.28318530718 / 60 =
// 0.104719755 and rph is that divided by 60 again.
const UnitRow kAngularVelocity[] = {
    {"rad/s", "radians/second", 1.0L},
    {"deg/hr", "degrees/hour", 4.84813681e-6L},
    {"deg/min", "degrees/minute", 0.000290888208666L},
    {"deg/s", "degrees/second", 0.0174532925L},
    {"rph", "revolutions/hour", 0.00174532925L},
    {"rpm", "revolutions/minute", 0.104719755L},
    {"rps", "revolutions/second", 6.28318530718L},
};

// Time enters twice here, and the two may differ: rev/min\xB2 divides 2 pi by 60 x 60, giving
// 0.00174532925, while rev/min-s divides by 60 only, giving 0.104719755.
const UnitRow kAngularAcceleration[] = {
    {"rad/s\xB2", "radians/second\xB2", 1.0L},
    {"rev/min\xB2", "revolutions/minute\xB2", 0.00174532925L},
    {"rev/min-s", "revolutions/minute second", 0.104719755L},
    {"rev/s\xB2", "revolutions/second\xB2", 6.28318531L},
};

// Based on the picofarad. ESU and EMU repeat the statfarad and abfarad factors under their system
// names, so each pair must be changed together. "\xB5" "F" is split because F is a hex digit and
// would otherwise be taken into the escape.
const UnitRow kCapacitance[] = {
    {"pF", "picofarads", 1.0L},
    {"sF", "statfarads", 1.11265L},
    {"\xB5" "F", "microfarads", 1000000.0L},
    {"F", "farads", 1e12L},
    {"aF", "abafarads", 1e21L},
    {"ESU", "electrostatic units of capacitance", 1.11265L},
    {"EMU", "electromagnetic units of capacitance", 1e21L},
};

// Based on the statcoulomb. An ampere hour is 3600 coulombs: 3600 x 2.9979254356e9 =
// 1.07925315682e13. The coulomb factor here is the same figure as the ampere's in kCurrent, which
// keeps charge and current in step.
const UnitRow kCharge[] = {
    {"sC", "statcoulombs", 1.0L},
    {"C", "coulombs", 2.9979254356e9L},
    {"aC", "abacoulombs", 2.9979254356e10L},
    {"A-hr", "ampere hours", 1.07925315682e13L},
    {"faraday", "faradays, carbon 12", 2.89260831506e14L},
    {"faraday chem", "faradays, chemical", 2.89286913455e14L},
    {"faraday phys", "faradays, physical", 2.89365459103e14L},
};

// Based on the statampere, with milliamperes and microamperes scaled down from the ampere row by
// 1000 and 1000000. "\xB5" "A" is split because A is a hex digit.
const UnitRow kCurrent[] = {
    {"sA", "statamperes", 1.0L},
    {"\xB5" "A", "microamperes", 2997.9254356L},
    {"mA", "milliamperes", 2997925.4356L},
    {"A", "amperes", 2.9979254356e9L},
    {"aA", "abamperes", 2.9979254356e10L},
    {"ESU", "electrostatic units of current", 0.999988008298L},
    {"EMU", "electromagnetic units of current", 2.9979254356e10L},
    {"gil", "gilberts", 2.38567321413e9L},
};

// Based on the centipoise; a pascal second is 1000 of them. The hourly rows are rounded to three
// digits: 1000 / 3600 is stored as 0.278 and 1488.164 / 3600 as 0.413, so results through them are
// no more exact than that.
const UnitRow kDynamicViscosity[] = {
    {"cp", "centipoises", 1.0L},
    {"poise", "poises", 100.0L},
    {"Pa-s", "pascal seconds", 1000.0L},
    {"kg/m-hr", "kilograms/meter hour", 0.278L},
    {"gm/cm-s", "grams/centimeter second", 100.0L},
    {"dyne-s/cm\xB2", "dynes seconds/centimeter\xB2", 100.0L},
    {"N-s/m\xB2", "newton seconds/meter\xB2", 1000.0L},
    {"gmf-s/cm\xB2", "gram force seconds/centimeter\xB2", 98039.21L},
    {"lb/ft-hr", "pounds/foot hour", 0.413L},
    {"lb/ft-s", "pounds/foot-second", 1488.164L},
    {"lb/in-s", "pounds/inch second", 17857.14L},
    {"slug/ft-s", "slugs/foot second", 47880.26L},
    {"pdl-s/ft\xB2", "poundal seconds/foot\xB2", 1488.164L},
    {"lbf-s/ft\xB2", "pound force seconds/foot\xB2", 47880.26L},
    {"lbf-s/in\xB2", "pound force seconds/inch\xB2", 6894757.0L},
};

// Based on the lux, which is one lumen per square meter, so the first two rows are equal. A foot
// candle is a lumen per square foot, 1 / 0.09290304 = 10.76391.
const UnitRow kIlluminance[] = {
    {"lx", "lux", 1.0L},
    {"lm/m\xB2", "lumens/meter\xB2", 1.0L},
    {"lm/ft\xB2", "lumens/foot\xB2", 10.76391L},
    {"fc", "foot candles", 10.76391L},
};

// Based on the abhenry, 1e-9 henry, so the henry is 1e9. The EMU and ESU rows repeat the abhenry
// and stathenry factors and have to move with them.
const UnitRow kInductance[] = {
    {"aH", "abhenry", 1.0L},
    {"\xB5H", "microhenry", 1000.0L},
    {"mH", "millihenry", 1000000.0L},
    {"H", "henry", 1e9L},
    {"sH", "stathenry", 8.987554e20L},
    {"EMU", "electromagnetic units of inductance", 1.0L},
    {"ESU", "electrostatic units of inductance", 8.987554e20L},
};

// Based on candelas per square meter. The lambert units contain a division by pi: a lambert is
// 10000 / pi = 3183.099 and a footlambert 10.76391 / pi = 3.426259.
const UnitRow kLuminance[] = {
    {"cd/m\xB2", "candelas/meter\xB2", 1.0L},
    {"cd/in\xB2", "candelas/inch\xB2", 1550.003L},
    {"footlambert", "footlamberts", 3.426259L},
    {"lambert", "lamberts", 3183.099L},
};

// Based on the maxwell; a weber is 1e8 of them and a unit pole 4 pi, 12.56637.
const UnitRow kMagneticFlux[] = {
    {"Mx", "maxwells", 1.0L},
    {"Wb", "webers", 1e8L},
    {"unit pole", "unit poles", 12.56637L},
};

// Celsius and Kelvin rows come in equal pairs, as do Fahrenheit and Rankine, because only the size
// of a degree counts here, not the zero point. Btu/lb per Fahrenheit degree equals cal/g per
// Celsius degree, hence 4184 in both.
const UnitRow kSpecificHeat[] = {
    {"J/kg\xB0" "C", "joules/kilogram degrees Celcius", 1.0L},
    {"J/kg\xB0K", "joules/kilogram degrees Kelvin", 1.0L},
    {"J/g\xB0" "C", "joules/gram degrees Celcius", 1000.0L},
    {"J/g\xB0K", "joules/gram degrees Kelvin", 1000.0L},
    {"cal/g\xB0" "C", "calories/gram degrees Celcius, therm", 4184.0L},
    {"cal/g\xB0K", "calories/gram degrees Kelvin. therm", 4184.0L},
    {"kW-hr/kg\xB0" "C", "kilowatt hours/kilogram degrees Celcius", 3600000.0L},
    {"kW-hr/kg\xB0K", "kilowatt hours/kilogram degrees Kelvin", 3600000.0L},
    {"Btu/lb\xB0" "F", "BTUs/pound degrees Fahrenheit, therm", 4184.0L},
    {"Btu/lb\xB0R", "BTUs/pound degrees Rankine, therm", 4184.0L},
};

// Degrees are intervals here, so each Celsius row equals its Kelvin row and each Fahrenheit row
// its Rankine row. The Btu rows derive from one another: 12 inches to the foot takes 0.1441314 to
// 1.729577, and 3600 seconds to the hour takes 0.1441314 to 518.8732.
const UnitRow kThermalConductivity[] = {
    {"W/m\xB0" "C", "watts/meter degrees Celcius", 1.0L},
    {"W/m\xB0K", "watts/meter degrees Kelvin", 1.0L},
    {"W/cm\xB0" "C", "watts/centimeter degrees Celcius", 100.0L},
    {"W/cm\xB0K", "watts/centimeter degrees Kelvin", 100.0L},
    {"cal/cm-s\xB0" "C", "calories/centimeter second degrees Celcius, therm", 418.4L},
    {"cal/cm-s\xB0K", "calories/centimeter second degrees Kelvin, therm", 418.4L},
    {"Btu-in/hr-ft\xB2\xB0" "F", "BTU inches/hour foot\xB2 degrees Fahrenheit, therm", 0.1441314L},
    {"Btu-in/hr-ft\xB2\xB0R", "BTU inches/hour foot\xB2 degrees Rankine, therm", 0.1441314L},
    {"Btu-ft/hr-ft\xB2\xB0" "F", "BTU feet/hour foot\xB2 degrees Fahrenheit, therm", 1.729577L},
    {"Btu-ft/hr-ft\xB2\xB0R", "BTU feet/hour foot\xB2 degrees Rankine, therm", 1.729577L},
    {"Btu-in/s-ft\xB2\xB0" "F", "BTU inches/second foot\xB2 degrees Fahrenheit, therm", 518.8732L},
    {"Btu-in/s-ft\xB2\xB0R", "BTU inches/second foot\xB2 degrees Rankine, therm", 518.8732L},
};

// Based on the picovolt, so the volt is 1e12. An abvolt is 1e-8 volt, giving 10000, and a statvolt
// 299.79 volts, giving 2.9979e14; EMU and ESU repeat those two.
const UnitRow kVoltage[] = {
    {"pV", "picovolts", 1.0L},
    {"abV", "abvolts", 10000.0L},
    {"\xB5V", "microvolts", 1000000.0L},
    {"mV", "millivolts", 1e9L},
    {"V", "volts", 1e12L},
    {"sV", "statvolts", 2.9979e14L},
    {"EMU", "electromagnetic units of electric potential", 10000.0L},
    {"ESU", "electrostatic units of electric potential", 2.9979e14L},
};

// Force times length squared, so a change of length unit counts twice: lbf-ft\xB2 is 12 x 12 = 144
// times lbf-in\xB2, 144 x 2.9263967874 = 421.401137386.
const UnitRow kFlexuralRigidity[] = {
    {"kgf-cm\xB2", "kilogram force centimeters\xB2", 1.0L},
    {"kgf-m\xB2", "kilogram force meters\xB2", 10000.0L},
    {"kN-m\xB2", "kilonewton meters\xB2", 1019716.2L},
    {"lbf-in\xB2", "pound force inches\xB2", 2.9263967874L},
    {"lbf-ft\xB2", "pound force feet\xB2", 421.401137386L},
    {"kip-in\xB2", "kilopound force inches\xB2", 2926.3967874L},
    {"kip-ft\xB2", "kilopound force feet\xB2", 421401.137386L},
};

// Prefixes step by 1024, not 1000, and a byte is 8 bits, so KB is 8 x 1024 = 8192. Symbols differ
// only in case between bits and bytes: "Kb" is 1024 and "KB" 8192.
const UnitRow kComputerBits[] = {
    {"b", "bits", 1.0L},
    {"Kb", "kilobits", 1024.0L},
    {"Mb", "megabits", 1048576.0L},
    {"Gb", "gigabits", 1073741824.0L},
    {"Tb", "terabits", 1099511627776.0L},
    {"B", "bytes", 8.0L},
    {"KB", "kilobytes", 8192.0L},
    {"MB", "megabytes", 8388608.0L},
    {"GB", "gigabytes", 8589934592.0L},
    {"TB", "terabytes", 8796093022208.0L},
};

// A change of temperature, not a reading: converted by factors alone, unlike Temperature.
const UnitRow kTemperatureDifference[] = {
    {"dC\xB0", "Celsius degrees, difference", 1.0L},
    {"dF\xB0", "Fahrenheit degrees, difference", 5.0L / 9},
    {"dK", "kelvins, difference", 1.0L},
    {"dR\xB0", "Rankine degrees, difference", 5.0L / 9},
};

// The order here is the order BuiltinCategoryNames reports. Names must be unique, because
// findEntry stops at the first match and a second entry of the same name could not be reached. Two
// entries may share a table, as Density and Subgrade Modulus do, so an edit to kDensity affects
// both, as well as their default index.
const CategoryEntry kCatalogue[] = {
    {"Length", kLength, 6, false},
    {"Area", kArea, 2, false},
    {"Volume", kVolume, 7, false},
    {"Time", kTime, 2, false},
    {"Velocity (Speed)", kVelocity, 6, false},
    {"Acceleration", kAcceleration, 1, false},
    {"Mass", kMass, 4, false},
    {"Force (Weight)", kForce, 1, false},
    {"Pressure (Stress)", kPressure, 1, false},
    {"Density", kDensity, 1, false},
    {"Subgrade Modulus", kDensity, 1, false},
    {"Temperature", kTemperature, 0, false},
    {"Metric Prefixes", kMetricPrefixes, 8, false},
    {"Angle", kAngle, 0, false},
    {"Torque (Moment)", kTorque, 0, false},
    {"Energy (Work)", kEnergy, 1, false},
    {"Power", kPower, 2, false},
    {"Unit Weight & Mass Density", kUnitWeight, 2, false},
    {"Kinematic Viscosity (Coefficient of Consolidation)", kKinematicViscosity, 8, false},
    {"Moments of Inertia", kMomentsOfInertia, 1, false},
    {"Angular Velocity", kAngularVelocity, 0, false},
    {"Angular Acceleration", kAngularAcceleration, 0, false},
    {"Capacitance", kCapacitance, 3, false},
    {"Charge", kCharge, 1, false},
    {"Current", kCurrent, 3, false},
    {"Dynamic Viscosity", kDynamicViscosity, 6, false},
    {"Illuminance", kIlluminance, 0, false},
    {"Inductance", kInductance, 3, false},
    {"Luminance", kLuminance, 0, false},
    {"Magnetic Flux", kMagneticFlux, 0, false},
    {"Specific Heat", kSpecificHeat, 0, false},
    {"Thermal Conductivity", kThermalConductivity, 0, false},
    {"Voltage", kVoltage, 4, false},
    {"Flexural Rigidity (Bending Sitffness)", kFlexuralRigidity, 2, false},
    {"Currency", {}, 0, true},
    {"Computer Bits", kComputerBits, 5, false},
    {"Temperature Difference", kTemperatureDifference, 0, false},
};

// clang-format on

const CategoryEntry* findEntry(const std::string& name) {
    // Compares whole names, case included, so "length" does not find "Length". The loop variable
    // has to be a reference: the address returned must be that of the table's own element, not of
    // a copy that ends with the loop step.
    for (const CategoryEntry& entry : kCatalogue)
        if (name == entry.name) return &entry;
    // Null means the name is not in the catalogue; InstallCategories tests for it before using the
    // entry.
    return nullptr;
}

} // namespace

// Builds a fresh list of owned strings on each call, so the caller may reorder or trim it without
// touching the catalogue. Each name in it is one that findEntry will find.
std::vector<std::string> BuiltinCategoryNames() {
    std::vector<std::string> names;
    names.reserve(std::size(kCatalogue));
    for (const CategoryEntry& entry : kCatalogue) names.emplace_back(entry.name);
    return names;
}

// Consumes InstallList: after a normal return it is empty, whether or not its names were known.
// Categories are appended in the order of the list to whatever is already there. No check is made
// for repeats, so a name listed twice goes through AddCategory twice. The directory is used only
// for an entry filled from the rate file.
void InstallCategories(TCategories& categories, std::deque<std::string>& InstallList,
                       const std::string& programDir) {
    // Each pass removes exactly one name, on either path, which is what ends the loop. Names still
    // waiting can be seen in the list while the work goes on.
    while (!InstallList.empty()) {
        const CategoryEntry* entry = findEntry(InstallList.front());
        if (!entry) {
            // Not ours to build; dropping it keeps the loop moving.
            InstallList.pop_front();
            // Needed because the name is already gone: falling through would use a null entry, and
            // the removal at the bottom would take a second name.
            continue;
        }
        // Takes the name from the catalogue entry rather than from the list, so nothing added here
        // depends on the string that is removed later.
        categories.AddCategory(entry->name);
        // Relies on AddCategory putting the new category last. The reference is fetched anew for
        // every name and is not kept across the next AddCategory.
        TCategory& category = categories.CategoryAt(categories.Count() - 1);
        if (entry->fromRateFile) {
            // The entry's own span is empty in this case, so the units can come only from this
            // call, and it must finish before the default is chosen below.
            ReadCurrencyUnits(category, programDir);
        } else {
            // Units are added in table order, because defaultIndex counts rows of the table and is
            // used below as a position in the category.
            for (const UnitRow& row : entry->units)
                category.AddUnit(row.symbol, row.name, row.factor);
        }
        // Has to come after the units: the index refers to them, and the rebasing needs the
        // default unit's factor. For Length, index 6 is the meter at 1e15, against which the
        // kilometer's 1e18 becomes 1000 and the millimeter's 1e12 becomes 0.001.
        category.SetDefaultUnit(entry->defaultIndex);
        // Both selections start on the default unit, so they are read from DefaultUnit only after
        // SetDefaultUnit has run.
        category.InputUnit = category.DefaultUnit;
        category.SelectedUnit = category.DefaultUnit;
        // Done last, so if an earlier step throws, the name of the unfinished category is still at
        // the front of the list.
        InstallList.pop_front();
    }

    // Covers everything in the collection, not just what this call added, and runs even if the
    // list was empty. Categories and units that were already present therefore lose their Custom
    // mark too, so one that should keep it must be marked after this call.
    for (auto& category : categories.Items) {
        category->Custom = false;
        for (auto& unit : category->UnitItems) unit->Custom = false;
    }
}

} // namespace quantix
