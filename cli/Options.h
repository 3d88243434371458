#pragma once

#include "platform/Exception.h"

#include <string>
#include <vector>

namespace quantix {

// A command line the program cannot run: exit status 2.
class UsageError : public Exception {
    using Exception::Exception;
};

struct CliOptions {
    std::vector<std::string> positional; // EXPR [FROM [TO]], "-", or the category of --list
    std::string category;                // -c, empty when not given
    std::string dir;                     // -d
    std::string package;                 // --package
    bool hasPackage = false;
    int precision = 6;
    bool exponent = false;
    bool names = false;
    bool list = false;
    bool verbose = false;
    std::string define; // --define UNIT
    std::string search; // --search WORD
    bool hasDefine = false;
    bool hasSearch = false;
    bool help = false;
    bool version = false;
    // --complete WHAT, for the shells' completion scripts (not in --help): "options",
    // "categories", "units" or "packages" of the folder in use, one a line.
    std::string complete;
};

// Reads the arguments after the program name. An argument that starts with '-' and then a
// digit, a decimal separator, '(', '!' or '$' is a negative value, not an option; "--" ends
// the options.
// UsageError for an unknown option, a missing option value or a precision outside 2 to 10.
CliOptions ParseArguments(const std::vector<std::string>& args);

// The text of --help.
std::string UsageText();

} // namespace quantix
