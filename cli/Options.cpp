/*
 * Turns the command line into a CliOptions in one pass from left to right. Each argument is first
 * judged to be a positional, the marker that ends the options, or an option; an option is then
 * split into name and value and matched against a chain of known names. The first fault ends the
 * pass with a UsageError, so the caller gets no half-filled result. The number of positionals is
 * checked after the pass, because the limit depends on an option that may come last.
 */
#include "cli/Options.h"

#include "platform/Locale.h"

namespace quantix {

namespace {

// Tells a negative entry such as -5, -.5 or -(3+2) from an option by its second character alone. A
// lone dash is too short to have one and gives false, as does an option such as -e.
bool looksLikeValue(const std::string& arg) {
    if (arg.size() < 2 || arg[0] != '-') return false;
    const char c = arg[1];
    // No option letter is a digit, a separator, a parenthesis or a prefix of the evaluator.
    return (c >= '0' && c <= '9') || c == '.' || c == DecimalSeparator() || c == '(' || c == '!' ||
           c == '$';
}

// Accepts one or two decimal digits and nothing else, so a sign, a blank or a fraction is refused.
// The text 10 builds up as 1, then 1 * 10 + 0; 07 passes as 7.
int parsePrecision(const std::string& text) {
    int value = 0;
    bool digits = !text.empty() && text.size() <= 2;
    for (char c : text) {
        if (c < '0' || c > '9')
            digits = false;
        else
            value = value * 10 + (c - '0');
    }
    if (!digits || value < 2 || value > 10)
        throw UsageError("precision must be a whole number from 2 to 10, not \"" + text + "\"");
    return value;
}

} // namespace

// A repeated option overwrites its earlier value. Asking for help does not end the pass, so a
// fault further on still throws.
CliOptions ParseArguments(const std::vector<std::string>& args) {
    CliOptions options;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Once the options have ended everything is positional, even a second end marker. A lone
        // dash stays positional because it stands for standard input, and an empty argument is
        // kept and counts towards the limits below.
        if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-' || looksLikeValue(arg)) {
            options.positional.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        // "--name=value" and "-xVALUE" carry their value; otherwise it is the next argument.
        std::string name = arg;
        std::string value;
        bool hasValue = false;
        if (arg.starts_with("--")) {
            // Only the first equals sign splits: --define=a=b gives the name --define and the
            // value a=b. Writing --names= counts as carrying an empty value, which noValue
            // refuses.
            if (const std::size_t eq = arg.find('='); eq != std::string::npos) {
                name = arg.substr(0, eq);
                value = arg.substr(eq + 1);
                hasValue = true;
            }
        } else if (arg.size() > 2) {
            // Short options cannot be bundled: -p4 is -p with 4, but -ev is -e with the value v
            // and is refused. An equals sign is not split off here, so -p=4 hands over =4.
            name = arg.substr(0, 2);
            value = arg.substr(2);
            hasValue = true;
        }
        // Taking the next argument moves the loop's own index, so that argument is not read again
        // as an option or positional. Call it at most once per option. The next argument is taken
        // whatever it looks like: --dir -v uses -v as the folder.
        const auto takeValue = [&]() -> std::string {
            if (hasValue) return value;
            if (i + 1 >= args.size()) throw UsageError("option " + name + " needs a value");
            return args[++i];
        };
        const auto noValue = [&] {
            if (hasValue) throw UsageError("option " + name + " takes no value");
        };
        if (name == "-c" || name == "--category") {
            options.category = takeValue();
            // An empty category would look the same as none given, so it is refused here.
            if (options.category.empty()) throw UsageError("option " + name + " needs a value");
        } else if (name == "-d" || name == "--dir") {
            options.dir = takeValue();
            if (options.dir.empty()) throw UsageError("option " + name + " needs a value");
        } else if (name == "--package") {
            options.package = takeValue();
            // The flag tells an empty caption from an option that was not given; --define and
            // --search do the same.
            options.hasPackage = true;
        } else if (name == "-p" || name == "--precision") {
            options.precision = parsePrecision(takeValue());
        } else if (name == "-e" || name == "--exponent") {
            noValue();
            options.exponent = true;
        } else if (name == "--names") {
            noValue();
            options.names = true;
        } else if (name == "--define") {
            options.define = takeValue();
            options.hasDefine = true;
        } else if (name == "--search") {
            options.search = takeValue();
            options.hasSearch = true;
        } else if (name == "-v" || name == "--verbose") {
            noValue();
            options.verbose = true;
        } else if (name == "--list") {
            noValue();
            options.list = true;
        } else if (name == "--complete") {
            options.complete = takeValue();
            // The words must match in letter case too. An empty value fails here as well, so a
            // non-empty complete means the option was given.
            if (options.complete != "options" && options.complete != "categories" &&
                options.complete != "units" && options.complete != "packages")
                throw UsageError("--complete takes options, categories, units or packages");
        } else if (name == "-h" || name == "--help") {
            noValue();
            options.help = true;
        } else if (name == "-V" || name == "--version") {
            noValue();
            options.version = true;
        } else {
            throw UsageError("unknown option " + arg + " (see quantix-cli --help)");
        }
    }
    // Tested only now, since --list may follow the positionals it limits.
    if (options.list && options.positional.size() > 1)
        throw UsageError("--list takes at most one category");
    if (!options.list && options.positional.size() > 3)
        throw UsageError("too many arguments: expected EXPR FROM [TO] (see quantix-cli --help)");
    return options;
}

// The precision range and default are written out by hand, so a change in parsePrecision or
// CliOptions must be repeated here.
std::string UsageText() {
    return "Usage: quantix-cli [OPTION]... EXPR FROM TO\n"
           "  or:  quantix-cli [OPTION]... EXPR FROM\n"
           "  or:  quantix-cli [OPTION]... QUANTITY [TO]    (as '60 km/h' m/s, '5 ft 10 in')\n"
           "  or:  quantix-cli [OPTION]... QUANTITY 'U1;U2' (as 1.8 m 'ft;in': 5 ft 10.8661 in)\n"
           "  or:  quantix-cli [OPTION]... --define UNIT | --search WORD\n"
           "  or:  quantix-cli [OPTION]... [-]          (lines \"EXPR FROM TO\" on standard "
           "input)\n"
           "  or:  quantix-cli [OPTION]... --list [CATEGORY]\n"
           "Converts the value of EXPR, in unit FROM, into unit TO, or into every visible unit of\n"
           "FROM's category, with the packages of the Quantix window program.\n"
           "\n"
           "  -c, --category NAME    look for the units in category NAME only\n"
           "  -p, --precision N      significant digits, 2 to 10 (default 6)\n"
           "  -e, --exponent         exponent form, as 3.04800e-1\n"
           "      --names            label units with their names, as m (meters)\n"
           "      --list [CATEGORY]  list the categories, or the units of CATEGORY\n"
           "      --define UNIT      category, dimension and value of UNIT in SI units\n"
           "      --search WORD      units of every category whose symbol or name holds WORD\n"
           "  -v, --verbose          say on standard error which catalogue and category were\n"
           "                         chosen\n"
           "  -d, --dir DIR          read the packages in DIR\n"
           "      --package CAPTION  use package CAPTION instead of the one in use\n"
           "  -h, --help             show this help and end\n"
           "  -V, --version          show the version and end\n"
           "\n"
           "A unit may also be written as people do (km/h, degC, m^2, kg*m/s^2, W/(m^2*K));\n"
           "a temperature in a product or quotient is a difference. With no package in the\n"
           "folder the built-in catalogue is read.\n"
           "Units are found by symbol, exactly or else ignoring case. EXPR may be any entry of\n"
           "the window's value field (3*12, sqrt2, !5); put -- before an EXPR that starts with a\n"
           "letter after '-'. Exit status: 0 on success, 1 when a conversion failed, 2 on a\n"
           "usage error.\n";
}

} // namespace quantix
