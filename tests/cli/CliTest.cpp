// The command-line program as a user runs it: each row gives the arguments and standard input
// and expects standard output, standard error and the exit status.

#include "../support/RunProcess.h"
#include "../support/TempFolder.h"
#include "builtin/BuiltinCatalogue.h"
#include "entry/Misc.h"
#include "entry/NumberText.h"
#include "model/Category.h"
#include "platform/CodePage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quantix {
namespace {

using test::Result;
using test::RunProcess;
using test::TempFolder;

const std::string kDegree = "\xC2\xB0"; // the degree sign as a UTF-8 terminal sends it

// A unit of a fixture category. The factor is its size in the category's base unit, so 0.3048 for
// the foot means 0.3048 meters; rows leave out hidden unless it is true.
struct UnitRow {
    const char* symbol;
    const char* name;
    Extended factor;
    bool hidden = false;
};

void addCategory(TCategories& package, const std::string& name, std::vector<UnitRow> units,
                 int selected = 0) {
    package.AddCategory(name);
    // The category just added is the last one.
    TCategory& c = package.CategoryAt(package.Count() - 1);
    for (const UnitRow& u : units) {
        c.AddUnit(u.symbol, u.name, u.factor);
        c.UnitAt(c.UnitCount() - 1).Hidden = u.hidden;
    }
    c.SelectedUnit = selected;
    // Clears the marks of the user's own work, on the category and on its units, so that the
    // fixture looks like supplied data. This has to follow the AddUnit calls; a unit added
    // afterwards, like the smoot below, keeps its mark.
    c.Custom = false;
    for (auto& unit : c.UnitItems)
        unit->Custom = false;
}

// Length (with a hidden unit, a symbol with a blank, two symbols equal but for case and a
// user's own unit), Temperature, Mass, and two categories that share "min" and "s".
void writeFixture(const std::string& dir) {
    TCategories package;
    package.PackageName = "Fixture";
    package.Active = true;
    // Length has to come first, because the smoot is added to category 0 below.
    addCategory(package, "Length",
                {{"m", "meters", 1},
                 {"ft", "feet", 0.3048L},
                 {"in", "inches", 0.0254L},
                 {"li", "links", 0.201168L, true},
                 {"mm", "millimeters", 0.001L},
                 {"Mm", "megameters", 1e6L},
                 {"light yr", "light years", 9.4607e15L}});
    package.CategoryAt(0).AddUnit("smoot", "smoots", 1.7018L); // stays Custom: the user's own
    // The factors are all 1 because factors can't express the offset between temperature scales;
    // 100 degrees Celsius must still give 212 Fahrenheit. The symbols hold the degree sign as the
    // single byte B0, while the arguments send it as two bytes of UTF-8, so these units also test
    // the conversion of the text.
    addCategory(package, "Temperature",
                {{"C\xB0", "Celsius", 1}, {"F\xB0", "Fahrenheit", 1}, {"K", "Kelvin", 1}});
    addCategory(package, "Mass", {{"kg", "kilograms", 1}, {"lb", "pounds", 0.45359237L}});
    // Time and Angle both have "min" and "s", with a ratio of 60 in each. A conversion between
    // them gives the same number either way, yet the program has to ask which category is meant.
    addCategory(package, "Time", {{"s", "seconds", 1}, {"min", "minutes", 60}});
    addCategory(package, "Angle",
                {{"deg", "degrees", 1},
                 {"min", "arc minutes", 1.0L / 60},
                 {"s", "arc seconds", 1.0L / 3600}});
    package.SaveToFile(dir + "Fixture.qx");

    // A second package, which a call reaches only by naming it with --package. Active is set on
    // the first one alone.
    TCategories other;
    other.PackageName = "Other";
    addCategory(other, "Volume", {{"l", "liters", 1}, {"ml", "milliliters", 0.001L}});
    other.SaveToFile(dir + "Other.qx");
}

Result runCli(const std::vector<std::string>& args, const std::string& input,
              const std::map<std::string, std::string>& environment) {
    return RunProcess(QUANTIX_CLI, args, input, environment);
}

// How long a conversation waits for the program's next byte, or for its end, before it gives
// up: no measure of speed, only so that a program that waits for ever fails the test instead
// of hanging it.
constexpr int kWatchdogMs = 30000;

// The program on pipes of the test: what the test says is its standard input, and its standard
// output and error come back on one pipe, in the order they were written. Standard input may
// be a file instead. The program is never left running.
class Conversation {
public:
    struct End {
        int status = -1;
        long peakKb = 0; // the most resident memory the program held
    };

    // `as` runs in the started process just before the program replaces it; false ends it.
    Conversation(const std::vector<std::string>& args,
                 const std::map<std::string, std::string>& environment,
                 const std::string& inputFile = "", bool (*as)() = nullptr) {
        int input[2] = {-1, -1};
        int output[2];
        if ((inputFile.empty() && ::pipe(input) != 0) || ::pipe(output) != 0) {
            ADD_FAILURE() << "no pipe";
            return;
        }
        std::vector<std::string> argStrings{QUANTIX_CLI};
        argStrings.insert(argStrings.end(), args.begin(), args.end());
        std::vector<std::string> envStrings = test::EnvironmentStrings(environment);
        const std::vector<char*> argv = test::NullEnded(argStrings);
        const std::vector<char*> envp = test::NullEnded(envStrings);
        const int file = inputFile.empty() ? -1 : ::open(inputFile.c_str(), O_RDONLY);
        m_pid = ::fork();
        if (m_pid == 0) {
            // Only calls that are safe between fork and exec.
            ::dup2(inputFile.empty() ? input[0] : file, 0);
            ::dup2(output[1], 1);
            ::dup2(output[1], 2);
            for (int fd : {input[0], input[1], output[0], output[1], file})
                if (fd > 2) ::close(fd);
            if (as && !as()) ::_exit(126);
            ::execve(QUANTIX_CLI, argv.data(), envp.data());
            ::_exit(127);
        }
        for (int fd : {input[0], output[1], file})
            if (fd >= 0) ::close(fd);
        m_in = input[1];
        m_out = output[0];
        ::signal(SIGPIPE, SIG_IGN); // a program that ended early fails a write, not the test
        if (m_pid < 0) ADD_FAILURE() << "cannot start " << QUANTIX_CLI;
    }
    ~Conversation() {
        endInput();
        if (m_out >= 0) ::close(m_out);
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }
    Conversation(const Conversation&) = delete;
    Conversation& operator=(const Conversation&) = delete;

    bool say(const std::string& text) {
        std::size_t done = 0;
        while (m_in >= 0 && done < text.size()) {
            const ssize_t n = ::write(m_in, text.data() + done, text.size() - done);
            if (n <= 0) return false;
            done += static_cast<std::size_t>(n);
        }
        return done == text.size();
    }
    void endInput() {
        if (m_in >= 0) ::close(m_in);
        m_in = -1;
    }
    // What comes, up to `size` bytes; less at the end of the output or when the watchdog
    // gave up.
    std::string hear(std::size_t size = std::string::npos) {
        std::string got;
        while (got.size() < size) {
            pollfd ready{m_out, POLLIN, 0};
            if (::poll(&ready, 1, kWatchdogMs) <= 0) break;
            char buffer[4096];
            const ssize_t n = ::read(m_out, buffer, std::min(sizeof buffer, size - got.size()));
            if (n <= 0) break;
            got.append(buffer, static_cast<std::size_t>(n));
        }
        return got;
    }
    // Waits for the program to end; after the watchdog, ends it.
    End end() {
        End result;
        if (m_pid <= 0) return result;
        int status = 0;
        rusage usage{};
        pid_t ended = 0;
        for (int waited = 0; ended == 0 && waited < kWatchdogMs; waited += 50) {
            ended = ::wait4(m_pid, &status, WNOHANG, &usage);
            if (ended == 0) ::poll(nullptr, 0, 50);
        }
        if (ended == 0) {
            ADD_FAILURE() << "the program did not end";
            ::kill(m_pid, SIGKILL);
            ::wait4(m_pid, &status, 0, &usage);
        }
        m_pid = -1;
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        result.peakKb = usage.ru_maxrss; // kilobytes on Linux
        return result;
    }

private:
    pid_t m_pid = -1;
    int m_in = -1;
    int m_out = -1;
};

// The first installed locale whose decimal separator is a comma.
std::optional<std::string> commaLocale() {
    // Asks the system for its locales. Without a pipe, or with no output from the command, the
    // result is empty and the caller skips its test.
    std::FILE* pipe = ::popen("locale -a 2>/dev/null", "r");
    if (!pipe) return std::nullopt;
    std::vector<std::string> names;
    char line[256];
    while (std::fgets(line, sizeof line, pipe)) {
        std::string name(line);
        while (!name.empty() && (name.back() == '\n' || name.back() == '\r'))
            name.pop_back();
        names.push_back(name);
    }
    ::pclose(pipe);
    // Trying names changes the locale of the test process itself, so the old one is copied now and
    // set again before returning.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    std::optional<std::string> found;
    for (const std::string& name : names) {
        // localeconv describes the locale in force, so it has to be asked after setlocale has
        // accepted the name.
        if (std::setlocale(LC_NUMERIC, name.c_str()) &&
            std::strcmp(std::localeconv()->decimal_point, ",") == 0) {
            found = name;
            break;
        }
    }
    std::setlocale(LC_NUMERIC, saved.c_str());
    return found;
}

// One run of the program. All three results are compared exactly. The status is 0 for success, 1
// when a conversion, a name or a file fails, and 2 when the command line itself is wrong.
struct Row {
    std::vector<std::string> args;
    std::string input;
    std::string out;
    std::string err;
    int status;
};

class CliTest : public ::testing::Test {
protected:
    // Runs before each test, and the folders are members of a fixture object made anew for each
    // test, so files added by one test don't reach another.
    void SetUp() override { writeFixture(packages.dir()); }

    // A user with an empty home folder and the C locale; -d names the fixture folder.
    std::map<std::string, std::string> environment() const {
        return {{"HOME", home.dir()}, {"LC_ALL", "C.UTF-8"}};
    }
    // Runs the program once per row and checks both streams and the status, going on after a
    // failure so that the other rows are still reported. An empty env stands for the plain user's
    // environment. withDir puts -d and the fixture folder in front of the row's arguments; tests
    // that choose the folder themselves pass false.
    void check(const std::vector<Row>& rows, std::map<std::string, std::string> env = {},
               bool withDir = true) {
        if (env.empty()) env = environment();
        for (const Row& row : rows) {
            std::vector<std::string> args;
            if (withDir) args = {"-d", packages.dir()};
            args.insert(args.end(), row.args.begin(), row.args.end());
            const Result r = runCli(args, row.input, env);
            // Only the row's own arguments label a failure, without the folder.
            std::string shown;
            for (const std::string& a : row.args)
                shown += a + ' ';
            EXPECT_EQ(r.out, row.out) << shown;
            EXPECT_EQ(r.err, row.err) << shown;
            EXPECT_EQ(r.status, row.status) << shown;
        }
    }

    TempFolder packages;
    TempFolder home;
};

TEST_F(CliTest, OneConversion) {
    // Results have six significant digits unless -p says otherwise: 36 ft are 10.9728 m, and one
    // smoot in feet, 5.58333..., becomes 5.58 with three. With -e the zeros are kept. Arguments
    // such as -40, -(1+2) and -.5 are taken as values, but -pi begins like the option -p and needs
    // the "--" before it.
    check({
        {{"3*12", "ft", "m"}, "", "10.9728\n", "", 0},
        {{"1", "FT", "M"}, "", "0.3048\n", "", 0},                   // case ignored: unique
        {{"100", "C" + kDegree, "F" + kDegree}, "", "212\n", "", 0}, // by the fixed formulas
        {{"212", "F" + kDegree, "C" + kDegree}, "", "100\n", "", 0},
        {{"-40", "F" + kDegree, "C" + kDegree}, "", "-40\n", "", 0}, // a value, not an option
        {{"2", "smoot", "m"}, "", "3.4036\n", "", 0},                // the user's own unit
        {{"1", "li", "m"}, "", "0.201168\n", "", 0},                 // hidden, still a unit
        {{"1", "light yr", "m"}, "", "9.4607e15\n", "", 0},
        {{"1", "Mm", "mm"}, "", "1e9\n", "", 0}, // exact before ignoring case
        {{"-p", "3", "1", "smoot", "ft"}, "", "5.58\n", "", 0},
        {{"--precision=10", "1", "in", "ft"}, "", "0.08333333333\n", "", 0},
        {{"-e", "1", "ft", "m"}, "", "3.04800e-1\n", "", 0},
        {{"-c", "Time", "2", "min", "s"}, "", "120\n", "", 0},
        {{"2.5", "min", "min"}, "", "2.5\n", "", 0}, // itself: the same in Time and Angle
        {{"--category", "angle", "2", "min", "s"}, "", "120\n", "", 0},
        {{"--", "-pi", "deg", "min"}, "", "-188.496\n", "", 0},
        {{"-(1+2)", "ft", "in"}, "", "-36\n", "", 0},
        {{"-.5", "ft", "in"}, "", "-6\n", "", 0},
    });
}

TEST_F(CliTest, TableOfACategory) {
    // The heading describes one unit, not the amount asked for: with 10 ft it still reads "1 ft =
    // 0.305 m".
    const std::string status = "Length, 1 ft = 0.3048 m\n";
    // Without a target unit the program prints a line for each unit that isn't hidden, in the
    // order of the category; the links are missing here. With three digits, 3048 mm turns into
    // 3.05e3, because its whole part has four digits.
    check({
        {{"1", "ft"},
         "",
         status + "m\t0.3048\nft\t1\nin\t12\nmm\t304.8\nMm\t3.048e-7\n"
                  "light yr\t3.22175e-17\nsmoot\t0.179104\n",
         "",
         0},
        {{"--names", "-p", "3", "10", "ft"},
         "",
         "Length, 1 ft = 0.305 m\n"
         "m (meters)\t3.05\nft (feet)\t10\n"
         "in (inches)\t120\nmm (millimeters)\t3.05e3\n"
         "Mm (megameters)\t3.05e-6\n"
         "light yr (light years)\t3.22e-16\n"
         "smoot (smoots)\t1.79\n",
         "",
         0},
        {{"-c", "Time", "1", "min"}, "", "Time, 1 min = 60 s\ns\t60\nmin\t1\n", "", 0},
    });
}

TEST_F(CliTest, Lists) {
    // Here the hidden unit does appear, marked as such, unlike in the table of a conversion. Names
    // of categories and packages are found regardless of case.
    check({
        {{"--list"}, "", "Length\nTemperature\nMass\nTime\nAngle\n", "", 0},
        {{"--list", "length"}, "", "m\nft\nin\nli\thidden\nmm\nMm\nlight yr\nsmoot\n", "", 0},
        {{"--names", "--list", "Time"}, "", "s (seconds)\nmin (minutes)\n", "", 0},
        {{"--package", "other", "--list"}, "", "Volume\n", "", 0},
        {{"--package", "Other", "1", "l", "ml"}, "", "1000\n", "", 0},
    });
}

// The words the shells' completion offers, from the folder and package in use.
TEST_F(CliTest, CompletionWords) {
    check({
        {{"--complete", "categories"}, "", "Length\nTemperature\nMass\nTime\nAngle\n", "", 0},
        {{"--complete", "packages"}, "", "Fixture\nOther\n", "", 0},
        {{"--package", "other", "--complete", "categories"}, "", "Volume\n", "", 0},
        // Visible symbols of every category, each once, sorted; hidden ones are left out.
        {{"--complete", "units"},
         "",
         "C\xC2\xB0\nF\xC2\xB0\nK\nMm\ndeg\nft\nin\nkg\nlb\nlight yr\nm\nmin\nmm\ns\nsmoot\n",
         "",
         0},
        {{"--complete", "colours"}, "", "", "quantix-cli: --complete takes options, categories, units or packages\n", 2},
    });
}

TEST_F(CliTest, Errors) {
    const std::string p = "quantix-cli: ";
    check({
        {{"5+", "ft", "m"}, "", "", p + "5+: Invalid Expression\n", 1},
        {{"1/0", "ft", "m"}, "", "", p + "1/0: Floating point division by zero\n", 1},
        {{"sqrt-1", "ft", "m"}, "", "", p + "sqrt-1: Invalid floating point operation\n", 1},
        {{"x", "ft"}, "", "", p + "x: Entry could not be evaluated\n", 1},
        {{"", "ft", "m"}, "", "", p + "Entry cannot be blank\n", 1},
        {{"1", "fet", "m"}, "", "", p + "unknown unit fet; candidates: ft (feet) in Length\n", 1},
        {{"1", "yard", "m"}, "", "", p + "unknown unit yard (see quantix-cli --list)\n", 1},
        // What the user typed is cut to 80 characters.
        {{"1", std::string(300, 'y'), "m"},
         "",
         "",
         p + "unknown unit " + std::string(79, 'y') + "\xE2\x80\xA6 (see quantix-cli --list)\n",
         1},
        {{"-c", std::string(300, 'N'), "1", "ft", "m"},
         "",
         "",
         p + "unknown category " + std::string(79, 'N') +
             "\xE2\x80\xA6; categories: Length, Temperature, Mass, Time, Angle\n",
         1},
        // A unit that would not be seen in the message is quoted.
        {{"1", "", "m"}, "", "", p + "unknown unit \"\" (see quantix-cli --list)\n", 1},
        {{"1", "ft ", "m"},
         "",
         "",
         p + "unknown unit \"ft \"; candidates: ft (feet) in Length\n",
         1},
        {{"1", "ft", "kg"},
         "",
         "",
         p + "ft and kg are in no category together (ft: Length; kg: Mass)\n",
         1},
        {{"1", "min", "s"},
         "",
         "",
         p + "min and s are both in Time, Angle; choose one with -c\n",
         1},
        {{"1", "min"}, "", "", p + "min is in Time, Angle; choose one with -c\n", 1},
        {{"1", "MM", "m"},
         "",
         "",
         p + "unit MM is ambiguous in Length: mm, Mm; write it exactly\n",
         1},
        {{"-c", "Mass", "1", "ft", "m"},
         "",
         "",
         p + "unknown unit ft in Mass (see quantix-cli --list)\n",
         1},
        {{"-c", "Nothing", "1", "ft", "m"},
         "",
         "",
         p + "unknown category Nothing; categories: Length, Temperature, Mass, Time, Angle\n",
         1},
        {{"--list", "Nothing"},
         "",
         "",
         p + "unknown category Nothing; categories: Length, Temperature, Mass, Time, Angle\n",
         1},
        {{"--package", "Nope", "1", "ft", "m"},
         "",
         "",
         p + "no package Nope; packages: Fixture, Other\n",
         1},
        // Usage errors.
        {{"--bogus"}, "", "", p + "unknown option --bogus (see quantix-cli --help)\n", 2},
        {{"1"}, "", "", p + "missing unit after 1 (see quantix-cli --help)\n", 2},
        {{""}, "", "", p + "missing unit after \"\" (see quantix-cli --help)\n", 2},
        {{"1", "ft", "m", "in"},
         "",
         "",
         p + "too many arguments: expected EXPR FROM [TO] (see quantix-cli --help)\n",
         2},
        {{"-p", "12", "1", "ft", "m"},
         "",
         "",
         p + "precision must be a whole number from 2 to 10, not \"12\"\n",
         2},
        {{"-p"}, "", "", p + "option -p needs a value\n", 2},
        {{"--names=yes"}, "", "", p + "option --names takes no value\n", 2},
        // Control characters of the user's text are shown, not obeyed: still one line.
        {{"1\n2", "ft", "m"}, "", "", p + "1\\n2: Entry could not be evaluated\n", 1},
        {{"1", "f\x1B[2Jt", "m"},
         "",
         "",
         p + "unknown unit f\\x1B[2Jt (see quantix-cli --list)\n",
         1},
        {{"--bogus\r"}, "", "", p + "unknown option --bogus\\r (see quantix-cli --help)\n", 2},
    });
}

TEST_F(CliTest, Batch) {
    check({
        // Lines without EXPR FROM TO, failing lines and blank lines; the run goes on.
        {{},
         "3*12 ft m\n5+ ft m\n\n2\tft\tin\n1 ft kg\n1 light yr m\r\n2 + 3 m mm\n1 ft\n",
         "10.9728\n24\n9.4607e15\n5000\n",
         "quantix-cli: line 2: Invalid Expression\n"
         "quantix-cli: line 5: ft and kg are in no category together (ft: Length; kg: Mass)\n"
         "quantix-cli: line 8: expected EXPR FROM TO\n",
         1},
        {{"-"}, "100 C" + kDegree + " F" + kDegree + "\n", "212\n", "", 0},
        {{}, "1 ft in", "12\n", "", 0}, // the last line needs no line end
        // A file some Windows editors wrote: a byte-order mark, then CR LF line ends.
        {{}, std::string("\xEF\xBB\xBF") + "1 ft in\r\n2 ft in\r\n", "12\n24\n", "", 0},
        {{}, "2 * 3 light yr m\n1 light yr light yr\n", "5.67642e16\n1\n", "", 0},
        {{}, "1 + 1 + 1 + 1 + 1 light yr light yr\n", "5\n", "", 0},
        {{},
         "1 \xC2\xB5x m\n",
         "",
         "quantix-cli: line 1: unknown unit \xC2\xB5x (see quantix-cli --list)\n",
         1},
        {{"-c", "Time", "-p", "3"}, "1 min s\n1 s min\n", "60\n0.0167\n", "", 0},
        {{},
         "1 f\rt m\n",
         "",
         "quantix-cli: line 1: unknown unit f\\rt (see quantix-cli --list)\n",
         1},
    });
}

// Longer lines are passed over with their number; the batch goes on and fails in the end, as
// for any other line that fails.
TEST_F(CliTest, LinesOverOneMegabyteAreRefused) {
    constexpr std::size_t kMax = 1'000'000;
    // "1", blanks, " ft m": a line of `length` bytes that converts to 0.3048.
    const auto lineOf = [](std::size_t length) {
        return "1" + std::string(length - 6, ' ') + " ft m";
    };
    const auto refused = [](int line) {
        return "quantix-cli: line " + std::to_string(line) +
               ": longer than 1 MB (1000000 bytes); not converted\n";
    };
    check({
        {{}, lineOf(kMax) + "\n2 ft in\n", "0.3048\n24\n", "", 0},
        {{}, lineOf(kMax) + "\r\n", "0.3048\n", "", 0}, // the line end is no part of the line
        {{}, lineOf(kMax + 1) + "\n2 ft in\n", "24\n", refused(1), 1},
        {{}, "1 ft in\n" + lineOf(kMax + 1) + "\n\n3 ft in\n", "12\n36\n", refused(2), 1},
        {{}, "1 ft in\n" + std::string(12'000'000, '1'), "12\n", refused(2), 1}, // no line end
        {{}, lineOf(kMax + 1) + "\n" + lineOf(3 * kMax) + "\n", "", refused(1) + refused(2), 1},
    });
}

// A 12 MB line once took 619 MB; the evaluator alone takes about 50 bytes for each byte of
// "1+1+...". Read from a file or a pipe, a line too long is never held whole.
TEST_F(CliTest, ALongLineTakesLittleMemory) {
#ifdef QUANTIX_SANITIZED
    GTEST_SKIP() << "the sanitizers' own memory hides the program's";
#endif
    constexpr long kBoundKb = 20 * 1024;
    // The input is made piece by piece: the program starts as a copy of this process, and
    // what this one holds then counts as the program's.
    std::string piece;
    for (int i = 0; i < 32 * 1024; ++i)
        piece += "1+";
    const std::string answer =
        "quantix-cli: line 1: longer than 1 MB (1000000 bytes); not converted\n0.3048\n";
    // "1+1+...+1" of 1 MB and one byte, and 12 MB of "1+".
    for (const std::size_t size : {std::size_t{1'000'001}, std::size_t{12'000'000}}) {
        const auto feed = [&](const std::function<void(std::string_view)>& put) {
            std::size_t left = size;
            for (; left > piece.size(); left -= piece.size())
                put(piece);
            put(std::string_view(piece).substr(0, left - 1));
            put(size % 2 ? "1" : "+");
            put("\n1 ft m\n");
        };
        TempFolder io;
        {
            std::ofstream file(io.file("in"), std::ios::binary);
            feed([&](std::string_view bytes) { file.write(bytes.data(), bytes.size()); });
        }
        ASSERT_EQ(std::filesystem::file_size(io.file("in")), size + 8);
        for (const bool fromPipe : {false, true}) {
            const std::string form = std::to_string(size) + (fromPipe ? " from a pipe" : "");
            Conversation cli({"-d", packages.dir()}, environment(), fromPipe ? "" : io.file("in"));
            if (fromPipe) {
                feed([&](std::string_view bytes) { EXPECT_TRUE(cli.say(std::string(bytes))); });
                cli.endInput();
            }
            EXPECT_EQ(cli.hear(), answer) << form;
            const Conversation::End end = cli.end();
            EXPECT_EQ(end.status, 1) << form;
            EXPECT_LT(end.peakKb, kBoundKb) << form;
        }
    }
}

// A line just within the limit is evaluated whole: half a million operands in little memory.
TEST_F(CliTest, ALongExpressionWithinTheLimitTakesLittleMemory) {
#ifdef QUANTIX_SANITIZED
    GTEST_SKIP() << "the sanitizers' own memory hides the program's";
#endif
    TempFolder io;
    {
        std::ofstream file(io.file("in"), std::ios::binary);
        for (int i = 0; i < 499'990; ++i)
            file << "1+";
        file << "1 m ft\n";
    }
    ASSERT_LT(std::filesystem::file_size(io.file("in")), 1'000'000u);
    Conversation cli({"-d", packages.dir()}, environment(), io.file("in"));
    EXPECT_EQ(cli.hear(), "1.64039e6\n");
    const Conversation::End end = cli.end();
    EXPECT_EQ(end.status, 0);
    EXPECT_LT(end.peakKb, 20 * 1024);
}

// Units are looked for among the last words only: 20,000 words that name no unit once made
// the program try every split of the line.
TEST_F(CliTest, ALineOfManyWordsIsAnswered) {
    std::string words;
    for (int i = 0; i < 20'000; ++i)
        words += "0 ";
    TempFolder io;
    io.write("in", words + "x y\n" + words + "1 light yr m\n");
    Conversation cli({"-d", packages.dir()}, environment(), io.file("in"));
    EXPECT_EQ(cli.hear(), "quantix-cli: line 1: unknown unit x (see quantix-cli --list)\n"
                          "9.4607e15\n");
    EXPECT_EQ(cli.end().status, 1);
}

// A script on the other end of a pipe writes a line and waits for its answer before it writes
// the next: each answer is out before the program waits for more input, whatever standard
// output is (here a pipe too).
TEST_F(CliTest, PipedLinesAreAnsweredAsTheyCome) {
    Conversation cli({"-d", packages.dir()}, environment());
    const struct {
        std::string said, answer;
    } lines[] = {
        {"1 ft m\n", "0.3048\n"},
        {"5+ ft m\n", "quantix-cli: line 2: Invalid Expression\n"},
        {"2 ft in\n1 ft in\n", "24\n12\n"},
        {"100 C" + kDegree + " F" + kDegree + "\n", "212\n"},
    };
    for (const auto& line : lines) {
        ASSERT_TRUE(cli.say(line.said));
        ASSERT_EQ(cli.hear(line.answer.size()), line.answer) << line.said;
    }
    cli.endInput();
    EXPECT_EQ(cli.hear(), "");      // nothing held back
    EXPECT_EQ(cli.end().status, 1); // a line failed
}

// The user nobody, for a test run as root, who may read every folder.
uid_t nobodyUid = 0;
gid_t nobodyGid = 0;
bool asNobody() {
    return ::setgroups(0, nullptr) == 0 && ::setgid(nobodyGid) == 0 && ::setuid(nobodyUid) == 0;
}

// A folder that cannot be listed is no empty folder: the message says why, in the system's
// words; one that is missing is made by the window program.
TEST_F(CliTest, AFolderThatCannotBeReadSaysWhy) {
    const std::string file = packages.file("Fixture.qx");
    const std::string missing = home.dir() + "missing";
    const std::string p = "quantix-cli: cannot read the folder ";
    auto env = environment();
    check(
        {
            {{"-d", file, "1", "ft", "m"}, "", "", p + file + "/: Not a directory\n", 1},
            {{"-d", missing + "/", "--list"},
             "",
             "",
             p + missing +
                 "/: No such file or directory (start quantix to install a package, "
                 "or name a folder with -d)\n",
             1},
        },
        env, false);
    env["QUANTIX_PROGRAM_DIR"] = file;
    check({{{}, "1 ft m\n", "", p + file + "/: Not a directory\n", 1}}, env, false);

    // A folder the user may not list.
    const std::string closed = home.dir() + "closed";
    std::filesystem::create_directory(closed);
    writeFixture(closed + "/");
    ASSERT_EQ(::chmod(closed.c_str(), 0), 0);
    bool (*as)() = nullptr;
    if (::geteuid() == 0) {
        const passwd* nobody = ::getpwnam("nobody");
        if (!nobody) {
            ::chmod(closed.c_str(), 0700);
            GTEST_SKIP() << "run as root, and no user nobody to run the program as";
        }
        nobodyUid = nobody->pw_uid;
        nobodyGid = nobody->pw_gid;
        as = asNobody;
    }
    Conversation cli({"-d", closed, "1", "ft", "m"}, environment(), "/dev/null", as);
    const std::string heard = cli.hear();
    const int status = cli.end().status;
    ::chmod(closed.c_str(), 0700); // so that the folder can be removed
    if (status == 126) GTEST_SKIP() << "cannot run the program as nobody";
    EXPECT_EQ(heard, p + closed + "/: Permission denied\n");
    EXPECT_EQ(status, 1);
}

TEST_F(CliTest, HelpAndVersion) {
    const Result help = runCli({"--help"}, "", environment());
    // Only the beginning of the help is fixed, so its text may change freely: rfind with position
    // 0 finds a match at the very start or none.
    EXPECT_EQ(help.out.rfind("Usage: quantix-cli ", 0), 0u) << help.out;
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(help.status, 0);
    // Runs without -d, so the version must be available with no package at all. The version text
    // is a macro joined to the literals around it.
    check({{{"--version"}, "", "quantix-cli " QUANTIX_VERSION_TEXT "\n", "", 0}}, {}, false);
}

TEST_F(CliTest, CommaLocale) {
    const std::optional<std::string> locale = commaLocale();
    if (!locale)
        GTEST_SKIP() << "no locale with a decimal comma is installed "
                        "(scripts/deps.sh generates de_DE.UTF-8)";
    auto env = environment();
    env["LC_ALL"] = *locale;
    // The locale's comma applies to input and output alike, also in batch lines. A point is then
    // refused in an expression, rather than being read as a second separator.
    check(
        {
            {{"1,5", "ft", "in"}, "", "18\n", "", 0},
            {{"1", "in", "ft"}, "", "0,0833333\n", "", 0},
            {{"-e", "1", "ft", "m"}, "", "3,04800e-1\n", "", 0},
            {{"1.5", "ft", "in"}, "", "", "quantix-cli: 1.5: Entry could not be evaluated\n", 1},
            {{"-,5", "ft", "in"}, "", "-6\n", "", 0},
            {{}, "1,5 ft in\n", "18\n", "", 0},
        },
        env);
}

TEST_F(CliTest, FolderRules) {
    TempFolder empty;
    auto env = environment();
    // The per-user data folder, when nothing else names one.
    const std::string data = home.dir() + ".local/share/Quantix/";
    std::filesystem::create_directories(data);
    writeFixture(data);
    check({{{"1", "ft", "in"}, "", "12\n", "", 0}}, env, false);
    // QUANTIX_PROGRAM_DIR before the data folder, -d before both. A folder without a package
    // (a fresh machine) is read as the built-in catalogue, and --verbose says so.
    env["QUANTIX_PROGRAM_DIR"] = empty.dir();
    check({{{"1", "ft", "in"}, "", "12\n", "", 0},
           {{"-v", "1", "mi", "km"},
            "",
            "1.60934\n",
            "quantix-cli: no package in " + empty.dir() +
                "; reading the built-in catalogue (without Currency)\n",
            0}},
          env, false);
    std::string builtin;
    for (const std::string& name : BuiltinCategoryNames())
        if (name != "Currency") builtin += name + "\n";
    check({{{"--list"}, "", builtin, "", 0}}, env, false);
    check({{{"1", "smoot", "in"}, "", "67\n", "", 0}}, env, true);

    // A folder name the terminal wrote in UTF-8 is used as it is, also in messages.
    // Octal escapes: a hex escape would take in the 'c' that follows.
    const std::string named = empty.dir() + "P\303\244ckchen/";
    std::filesystem::create_directories(named);
    check({{{"-v", "-d", named, "1", "ft", "in"},
            "",
            "12\n",
            "quantix-cli: no package in " + named +
                "; reading the built-in catalogue (without Currency)\n",
            0}},
          env, false);
    writeFixture(named);
    check({{{"-d", named, "1", "ft", "in"}, "", "12\n", "", 0},
           {{"-d", named, "--package", "N\xC3\xB6pe", "--list"},
            "",
            "",
            "quantix-cli: no package N\xC3\xB6pe; packages: Fixture, Other\n",
            1}},
          env, false);
}

TEST_F(CliTest, OutputThatCannotBeWrittenIsAFailure) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    // The folder is quoted for the shell, which splits the command at blanks.
    const std::string command = std::string(QUANTIX_CLI) + " -d '" + packages.dir() + "'";
    // One form for each way of producing output: a conversion, a table, a list, a batch, the help
    // and the version. Writing to /dev/full fails as on a full disk, and short output may sit in a
    // buffer until it is flushed, so a program that ignores the flush would report success.
    for (const std::string& form :
         {command + " 1 ft m", command + " 1 ft", command + " --list", "echo '1 ft m' | " + command,
          command + " --help", command + " --version"}) {
        // In the form with echo the redirection falls on the program, the last command of the
        // pipeline, and its status is the one the shell returns.
        const Result r = RunProcess("/bin/sh", {"-c", form + " > /dev/full"}, "", environment());
        EXPECT_EQ(r.err, "quantix-cli: cannot write the results to standard output\n") << form;
        EXPECT_EQ(r.status, 1) << form;
    }
}

TEST_F(CliTest, InputThatCannotBeReadIsAFailure) {
    const std::string command = std::string(QUANTIX_CLI) + " -d '" + packages.dir() + "'";
    // A folder as standard input, and none at all: not an empty input.
    for (const std::string& form : {command + " < /", command + " - < /", command + " <&-"}) {
        // A folder can be opened for reading but not read, and "<&-" starts the program with
        // descriptor 0 closed. In both cases the first read fails instead of reporting an end, and
        // the status must not be 0.
        const Result r = RunProcess("/bin/sh", {"-c", form}, "", environment());
        EXPECT_EQ(r.out, "") << form;
        EXPECT_EQ(r.err, "quantix-cli: cannot read standard input\n") << form;
        EXPECT_EQ(r.status, 1) << form;
    }
}

TEST_F(CliTest, APackageThatCannotBeReadIsNamed) {
    // Start-up reads every package of the folder, not only the one in use.
    packages.write("Broken.qx", "not a package");
    const std::string broken = packages.file("Broken.qx");
    // The last row is a batch, yet its message has no line number: the program gives up before
    // reading any input.
    check({
        {{"1", "ft", "m"}, "", "", "quantix-cli: " + broken + ": Invalid property value\n", 1},
        {{"--package", "Other", "--list"},
         "",
         "",
         "quantix-cli: " + broken + ": Invalid property value\n",
         1},
        {{}, "1 ft m\n", "", "quantix-cli: " + broken + ": Invalid property value\n", 1},
    });
}

// Typed at a terminal, each line is answered before the next one is typed, whatever
// standard output is.
TEST_F(CliTest, TypedLinesAreAnsweredAsTheyCome) {
    // Opens the controlling side of a pseudo-terminal, where the test plays the keyboard. O_NOCTTY
    // keeps it from becoming the test's own terminal. Access has to be granted and unlocked before
    // the other side can be opened by name.
    const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
    if (terminal < 0 || ::grantpt(terminal) != 0 || ::unlockpt(terminal) != 0)
        GTEST_SKIP() << "no pseudo-terminal";
    // ptsname returns a shared buffer, so the name is copied.
    const std::string typing = ::ptsname(terminal);
    // Output and errors share one pipe, which keeps them in the order they were written and makes
    // standard output no terminal, the case in which a program would normally hold its output
    // back.
    int answers[2];
    ASSERT_EQ(::pipe(answers), 0);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The actions run in the child in this order. The terminal becomes standard input and the pipe
    // standard output and error; only then are the original descriptors closed, as they are no
    // longer needed under their old numbers.
    posix_spawn_file_actions_addopen(&actions, 0, typing.c_str(), O_RDONLY | O_NOCTTY, 0);
    posix_spawn_file_actions_adddup2(&actions, answers[1], 1);
    posix_spawn_file_actions_adddup2(&actions, answers[1], 2);
    posix_spawn_file_actions_addclose(&actions, answers[0]);
    posix_spawn_file_actions_addclose(&actions, answers[1]);
    posix_spawn_file_actions_addclose(&actions, terminal);
    // The strings are kept in named variables because argv and envp hold bare pointers, which must
    // stay valid until the spawn is done.
    std::vector<std::string> argStrings{QUANTIX_CLI, "-d", packages.dir()};
    std::vector<std::string> envStrings = test::EnvironmentStrings(environment());
    const std::vector<char*> argv = test::NullEnded(argStrings);
    const std::vector<char*> envp = test::NullEnded(envStrings);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, QUANTIX_CLI, &actions, nullptr, argv.data(), envp.data());
    // Right after the spawn the test also gives up its own writing end of the pipe. While that
    // stayed open, read would never report the end of the output.
    posix_spawn_file_actions_destroy(&actions);
    ::close(answers[1]);
    ASSERT_EQ(spawned, 0);

    // What arrives within a few seconds, up to `size` bytes; at the end of output, less.
    const auto answer = [&](std::size_t size) {
        std::string got;
        while (got.size() < size) {
            pollfd ready{answers[0], POLLIN, 0};
            // Waits up to ten seconds for each piece. A program that held its answer back until
            // the end of input would run into this limit, and the comparison would fail on a short
            // text.
            if (::poll(&ready, 1, 10000) <= 0) break;
            char buffer[256];
            // Asks for no more than is still missing, so that anything extra stays in the pipe and
            // spoils the next comparison instead of going unnoticed.
            const ssize_t n =
                ::read(answers[0], buffer, std::min(sizeof buffer, size - got.size()));
            if (n <= 0) break;
            got.append(buffer, static_cast<std::size_t>(n));
        }
        return got;
    };
    // The second line fails on purpose: its message must arrive in turn, the program must go on,
    // and the failure must show in the final status.
    const struct {
        std::string typed, answer;
    } lines[] = {
        {"1 ft m\n", "0.3048\n"},
        {"5+ ft m\n", "quantix-cli: line 2: Invalid Expression\n"},
        {"100 C" + kDegree + " F" + kDegree + "\n", "212\n"},
    };
    // No assertion ends the test early: the program must not be left waiting for input.
    for (const auto& line : lines) {
        // The terminal hands over typed text line by line, so the newline is what releases it to
        // the program.
        EXPECT_EQ(::write(terminal, line.typed.data(), line.typed.size()),
                  static_cast<ssize_t>(line.typed.size()));
        EXPECT_EQ(answer(line.answer.size()), line.answer) << line.typed;
    }
    // Ends the input only at the start of a line, which holds here because every line typed before
    // ended in a newline.
    const char endOfInput = '\x04'; // Ctrl+D
    EXPECT_EQ(::write(terminal, &endOfInput, 1), 1);
    EXPECT_EQ(answer(1), ""); // the program ends
    ::close(answers[0]);
    int status = 0;
    pid_t ended = 0;
    // Up to 100 rounds of a tenth of a second, about ten seconds in all. WNOHANG makes waitpid
    // return 0 while the program still runs, and poll without descriptors serves as a pause.
    for (int wait = 0; wait < 100 && ended == 0; ++wait) {
        ended = ::waitpid(pid, &status, WNOHANG);
        if (ended == 0) ::poll(nullptr, 0, 100);
    }
    if (ended == 0) {
        ::kill(pid, SIGKILL); // never left behind when it failed to end
        ::waitpid(pid, &status, 0);
    }
    // A program that had to be killed didn't exit by itself, so WIFEXITED is false and a hang
    // fails here too.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1); // a line failed
    ::close(terminal);
}

TEST_F(CliTest, NeverWritesInThePackageFolder) {
    // Maps each file name to its content, so that a file added, removed or altered makes the two
    // snapshots differ.
    auto snapshot = [this] {
        std::map<std::string, std::string> files;
        for (const std::string& name : packages.entries())
            files[name] = packages.read(name);
        return files;
    };
    packages.write("Quantix.lock", "4242\n"); // the window program runs on the folder
    const auto before = snapshot();
    // The results are ignored here; the three runs cover a conversion, another package and a
    // batch, and only what they leave in the folder matters.
    runCli({"-d", packages.dir(), "1", "ft", "m"}, "", environment());
    runCli({"-d", packages.dir(), "--package", "Other", "--list"}, "", environment());
    runCli({"-d", packages.dir()}, "1 ft m\n1 C\xC2\xB0 K\n", environment());
    EXPECT_EQ(snapshot(), before); // no lock, no rate file, no package marked in use
}

// Start-up names the package that failed: not one before it that is damaged after its
// caption, which start-up only surveys, and without reading the 2 GB a sparse file claims to
// hold (within 256 MB of address space, where no sanitizer needs more).
TEST_F(CliTest, APackageThatFailsAtStartUpIsNamedItself) {
    packages.write("Earlier.qx", std::string("\x08\x06\x01", 3) + "E\xFF"); // before Fixture.qx
    const std::string fixture = packages.file("Fixture.qx");
    const std::string sparse = std::string("\x09\x0C\x00\x94\x35\x77", 6) + "Fixture";
    struct Step {
        const char* title;
        std::string bytes; // of Fixture.qx, the active package
        std::uintmax_t size;
        std::string err;
    };
    const std::vector<Step> steps = {
        {"cut after its caption", packages.read("Fixture.qx").substr(0, 14), 14,
         "quantix-cli: " + fixture + ": Stream read error\n"},
        {"a caption of 2,000,000,000 bytes in 2 GB", sparse, std::uintmax_t(1) << 31,
         "quantix-cli: " + fixture + ": Invalid property value\n"},
    };
#if defined(__SANITIZE_ADDRESS__)
    const std::string limit = "";
#else
    const std::string limit = "ulimit -v 262144 && ";
#endif
    for (const Step& step : steps) {
        SCOPED_TRACE(step.title);
        packages.write("Fixture.qx", step.bytes);
        std::filesystem::resize_file(test::pathOf(fixture), step.size);
        const Result r = RunProcess(
            "/bin/sh",
            {"-c", limit + "exec \"$0\" \"$@\"", QUANTIX_CLI, "-d", packages.dir(), "1", "m", "ft"},
            "", environment());
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, step.err);
        EXPECT_EQ(r.status, 1);
    }
}

} // namespace
} // namespace quantix

namespace quantix {
namespace {

// Quantities as people write them, read against the built-in catalogue of an empty folder.
class CliQuantityTest : public ::testing::Test {
protected:
    Result run(std::vector<std::string> args) const {
        args.insert(args.begin(), {"-d", empty.dir()});
        return runCli(args, "", {{"HOME", home.dir()}, {"LC_ALL", "C.UTF-8"}});
    }
    TempFolder empty;
    TempFolder home;
};

TEST_F(CliQuantityTest, FormsOfAQuantity) {
    const std::string p = "quantix-cli: ";
    const std::vector<Row> rows = {
        {{"60 km/h", "m/s"}, "", "16.6667\n", "", 0},
        {{"1", "km/h", "m/s"}, "", "0.277778\n", "", 0},
        {{"1", "kg*m/s^2", "N"}, "", "1\n", "", 0},
        {{"100 " + kDegree + "C", kDegree + "F"}, "", "212\n", "", 0},
        {{"100 " + kDegree + "C to " + kDegree + "F"}, "", "212\n", "", 0},
        {{"100", "degC", "K"}, "", "373.15\n", "", 0},
        {{"10", "C" + kDegree, "F" + kDegree}, "", "50\n", "", 0}, // a reading, as before
        {{"10", "dC", "dF"}, "", "18\n", "", 0},                   // a difference
        {{"1.8", "m", "ft;in"}, "", "5 ft 10.8661 in\n", "", 0},
        {{"90", "min", "h;min"}, "", "1 hr 30 min\n", "", 0},
        {{"5'10\"", "cm"}, "", "177.8\n", "", 0},
        {{"5 ft 10 in", "m"}, "", "1.778\n", "", 0},
        {{"1 h 30 min", "s"}, "", "5400\n", "", 0},
        {{"1:30:15", "s"}, "", "5415\n", "", 0},
        {{"1", "mi", "km"}, "", "1.60934\n", "", 0},
        {{"3", "W/(m*K)",
          "Btu-ft/hr-ft"
          "\xC2\xB2" +
              kDegree + "F"},
         "",
         "1.73453\n",
         "",
         0},
        {{"-v", "2 N*m", "lbf-ft"},
         "",
         "1.47512\n",
         p + "no package in " + empty.dir() +
             "; reading the built-in catalogue (without Currency)\n" + p +
             "Torque (Moment) chosen; Energy (Work) has this dimension too\n",
         0},
        {{"--search", "kph"}, "", "kph (kilometers/hour)\tVelocity (Speed)\n", "", 0},
        // C is the coulomb and F the farad: no number, and what was meant.
        {{"100", "C", "F"},
         "",
         "",
         p +
             "C (coulombs, Charge) and F (farads, Capacitance) differ in dimension; for "
             "temperatures write " +
             kDegree + "C and " + kDegree + "F\n",
         1},
        {{"1 kg*m^2/s^3*A"},
         "",
         "",
         p + "kg"
             "\xC2\xB7"
             "m"
             "\xC2\xB2"
             "/s"
             "\xC2\xB3"
             "\xC2\xB7"
             "A: no category has this "
             "dimension\n",
         1},
        {{"60 kmph", "m/s"}, "", "", p + "unknown unit 'kmph'; did you mean kph, km/h?\n", 1},
        {{"5 ft 3 s", "m"},
         "",
         "",
         p + "ft (feet, Length), s (steres, Volume; seconds, Time; seconds, Angle) and m "
             "(meters, Length; milli, Metric Prefixes) differ in dimension\n",
         1},
    };
    for (const Row& row : rows) {
        std::string shown;
        for (const std::string& a : row.args)
            shown += a + ' ';
        const Result r = run(row.args);
        EXPECT_EQ(r.out, row.out) << shown;
        EXPECT_EQ(r.err, row.err) << shown;
        EXPECT_EQ(r.status, row.status) << shown;
    }
}

TEST_F(CliQuantityTest, BatchLinesMayBeQuantities) {
    const Result r = runCli({"-d", empty.dir()}, "60 km/h m/s\n1 ft in\n5'10\" cm\n100 C F\n",
                            {{"HOME", home.dir()}, {"LC_ALL", "C.UTF-8"}});
    EXPECT_EQ(r.out, "16.6667\n12\n177.8\n");
    EXPECT_EQ(r.err,
              "quantix-cli: line 4: C (coulombs, Charge) and F (farads, Capacitance) differ in "
              "dimension; for temperatures write " +
                  kDegree + "C and " + kDegree + "F\n");
    EXPECT_EQ(r.status, 1);
}

TEST_F(CliQuantityTest, AQuantityAloneGivesTheTableOfItsCategory) {
    const Result r = run({"60 km/h"});
    EXPECT_EQ(r.out.rfind("Velocity (Speed), 1 kph = 0.277778 m/s\nmm/s\t16666.7\n", 0), 0u)
        << r.out;
    EXPECT_NE(r.out.find("\nmph\t37.2823\n"), std::string::npos) << r.out;
    EXPECT_EQ(r.status, 0);
}

TEST_F(CliQuantityTest, DefineSaysDimensionValueAndOlderDefinitions) {
    const Result cal = run({"--define", "cal"});
    EXPECT_EQ(cal.out, "cal (calories) in Energy (Work)\n"
                       "dimension: kg\xC2\xB7m\xC2\xB2/s\xC2\xB2\n"
                       "1 cal = 4.1902 kg\xC2\xB7m\xC2\xB2/s\xC2\xB2\n"
                       "1 cal = 4.1902 J (the category's default unit)\n"
                       "older definition: 4.1902 J; today the thermochemical calorie is 4.184 J\n");
    const Result kph = run({"--define", "km/h"});
    EXPECT_EQ(kph.out, "kph (kilometers/hour) in Velocity (Speed)\n"
                       "dimension: m/s\n"
                       "1 kph = 0.277778 m/s\n"
                       "1 kph = 0.277778 m/s (the category's default unit)\n");
    EXPECT_EQ(kph.status, 0);
}

// For random pairs of units of one category, 'X A' B is the window's conversion.
TEST_F(CliQuantityTest, QuantityConversionIsTheWindowsConversion) {
    TCategories catalogue;
    std::deque<std::string> names;
    for (const std::string& name : BuiltinCategoryNames())
        if (name != "Currency") names.push_back(name);
    InstallCategories(catalogue, names, empty.dir());
    const auto holders = [&](const std::string& symbol) {
        int n = 0;
        for (const auto& c : catalogue.Items)
            for (const auto& u : c->UnitItems)
                n += u->Symbol == symbol;
        return n;
    };
    std::uint32_t seed = 12345;
    const auto next = [&seed](std::uint32_t n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    for (int round = 0; round < 60; ++round) {
        TCategory& c = catalogue.CategoryAt(static_cast<int>(next(catalogue.Count())));
        const int a = static_cast<int>(next(c.UnitCount()));
        const int b = static_cast<int>(next(c.UnitCount()));
        const Extended x = static_cast<Extended>(next(2000)) / 8 + 0.25L;
        c.InputUnit = a;
        c.Value = x;
        const std::string expected = FormatValue(c.ConvertTo(b), 6, false) + "\n";
        const std::string from = AnsiToUtf8(c.UnitAt(a).Symbol);
        const std::string to = AnsiToUtf8(c.UnitAt(b).Symbol);
        std::vector<std::string> args;
        // A symbol several categories hold needs the category named, as in the window.
        if (holders(c.UnitAt(a).Symbol) > 1 || holders(c.UnitAt(b).Symbol) > 1)
            args = {"-c", c.Name};
        const std::string quantity = FormatValue(x, 10, false) + " " + from;
        // "240.5 E" is 240.5 to the evaluator: a bare expression wins over a quantity.
        try {
            EvaluateExpression(FormatValue(x, 10, false) + " " + c.UnitAt(a).Symbol);
            continue;
        } catch (const std::exception&) {
        }
        args.push_back(quantity);
        args.push_back(to);
        const Result r = run(args);
        EXPECT_EQ(r.out, expected)
            << c.Name << ": " << args[args.size() - 2] << " -> " << to << " " << r.err;
    }
}

} // namespace
} // namespace quantix
