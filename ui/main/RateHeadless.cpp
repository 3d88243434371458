/*
 * Updates the currency rates from the command line and turns the outcome into an exit status. It
 * locks the program folder, runs the asynchronous fetch inside a local event loop, applies the
 * results to the folder, then swaps the Currency category of the package in use for the freshly
 * built one. The lock is held until the function returns, so reading, writing and reinstalling all
 * happen under it. Once the files are written, trouble with the reinstall is reported but does not
 * change the exit status.
 */
#include "ui/main/RateHeadless.h"

#include "builtin/BuiltinCatalogue.h"
#include "builtin/RateSources.h"
#include "model/Category.h"
#include "model/PackageLibrary.h"
#include "platform/Console.h"
#include "platform/FileSystem.h"
#include "platform/FolderLock.h"
#include "platform/TextCase.h"
#include "ui/main/Application.h"
#include "ui/main/Program.h"
#include "ui/main/RateFetch.h"
#include "ui/main/Startup.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>

#include <cstdio>
#include <deque>
#include <exception>

namespace quantix {

namespace {

constexpr int kFull = 0;
constexpr int kPartly = 1;
// Also returned when the run stops before fetching, for want of a folder or of the lock.
constexpr int kNothing = 2;

void say(std::FILE* to, const std::string& line) {
    std::fputs(("quantix: " + line + "\n").c_str(), to);
    // Flushed line by line, so messages on the two streams appear in the order they were made even
    // when output is buffered.
    std::fflush(to);
}

// Currency of the package in use replaced by the one built from the new file, as the window's
// update does; not when it holds units of the user's own, which would be lost.
std::string reinstall(const std::string& dir, std::unique_ptr<TCategory> currency) {
    if (!HoldsPackages(dir)) return "no package to reinstall Currency in";
    TPackageLibrary library(dir);
    // Replaced by an empty function, as there is no window here to show a dialog or a user to
    // answer it.
    library.ShowInstallDialog = [] {};
    if (!library.Startup()) return "no package to reinstall Currency in";
    TCategories& cats = library.Categories;
    int found = -1;
    // This pass only looks. A custom unit makes the function return before anything is deleted, so
    // the package is left as it was.
    for (int i = 0; i < cats.Count(); ++i)
        if (AnsiSameText(cats.CategoryAt(i).Name, "Currency")) {
            for (const auto& unit : cats.CategoryAt(i).UnitItems)
                if (unit->Custom)
                    return "Currency holds units of your own: reinstall it in the window to take "
                           "the new rates";
            found = i;
        }
    if (found < 0) return "the package in use has no Currency category";
    // The index moves on only when nothing was deleted, because the next category slides into the
    // freed place: after deleting number 2, the former number 3 is number 2.
    for (int i = 0; i < cats.Count();) {
        if (AnsiSameText(cats.CategoryAt(i).Name, "Currency"))
            cats.DeleteCategory(i);
        else
            ++i;
    }
    cats.Items.push_back(std::move(currency));
    std::deque<std::string> nothingLeft;
    InstallCategories(cats, nothingLeft, dir);
    library.SaveInUse();
    return {};
}

} // namespace

int RunHeadlessRateUpdate(int argc, char** argv) {
    // On Windows the window program has no console of its own: it writes to its starter's.
    UseStartersConsole();
    QCoreApplication app(argc, argv);
    // The folder is found by the window's rule, which needs the window's name.
    QCoreApplication::setApplicationName(kTitle);
    const QString dir = ProgramFolder();
    if (dir.isEmpty()) {
        say(stderr, "the rates were not updated: no folder to write them to");
        return kNothing;
    }
    QString lockFailure;
    // An empty pointer with no failure text means that another holder has the folder; with a text,
    // locking itself went wrong. The two get different advice below.
    const std::unique_ptr<TFolderLock> lock = LockProgramDir(dir, &lockFailure);
    if (!lock) {
        say(stderr, lockFailure.isEmpty()
                        ? "the rates were not updated: the Quantix window is running on " +
                              QDir::toNativeSeparators(dir).toStdString() +
                              "; update them there (Ctrl+U), or close it and try again"
                        : "the rates were not updated: cannot lock the folder " +
                              QDir::toNativeSeparators(dir).toStdString() + ": " +
                              lockFailure.toStdString());
        return kNothing;
    }
    const std::string folder = ModelPath(dir);

    TRatesFetch fetch;
    QEventLoop loop;
    // Connected before Start, which may emit the signal before it returns.
    QObject::connect(&fetch, &TRatesFetch::finished, &loop, &QEventLoop::quit);
    fetch.Start();
    // When both downloads ended inside Start, quit reached a loop that was not yet running and had
    // no effect; entering the loop then would wait for a signal that has already passed.
    if (fetch.IsBusy()) loop.exec();

    TRatesApplied applied = ApplyRatesToFolder(
        folder, fetch.Results(),
        [](const std::string& path, const std::string& bytes) { WriteWholeFile(path, bytes); });
    // Failures of single sources are reported even when the other source's rates were written.
    for (const std::string& failure : applied.Update.Failures)
        say(stderr, failure);
    if (!applied.Failure.isEmpty()) {
        say(stderr, "the rates were not updated: " + applied.Failure.toStdString());
        return kNothing;
    }
    if (!applied.Update.Changed) {
        say(stderr, "the rates were not updated: no source gave rates");
        return kNothing;
    }
    if (!applied.Update.SetAside.empty()) {
        std::string codes;
        // Joins the codes with commas, so AAA and BBB give "AAA, BBB".
        for (const std::string& c : applied.Update.SetAside)
            codes += (codes.empty() ? "" : ", ") + c;
        say(stderr, "out of range and left unchanged: " + codes);
    }
    std::optional<TCurrencyAges> ages;
    std::string record;
    // A record that cannot be read, or is over 1048576 bytes, leaves the text empty; it serves
    // only the status line, so the run goes on.
    try {
        record = ReadWholeFile(RateRecordPath(folder), 1 << 20);
    } catch (const std::exception&) {
    }
    // Must come before reinstall, which takes over applied.Currency and leaves the pointer null.
    if (applied.Currency) ages = CurrencyAges(*applied.Currency, record);
    try {
        const std::string notDone = reinstall(folder, std::move(applied.Currency));
        if (!notDone.empty()) say(stderr, "Currency.txt updated; " + notDone);
    } catch (const std::exception& e) {
        say(stderr, std::string("Currency.txt updated; Currency not reinstalled: ") + e.what());
    }
    if (ages) {
        std::fputs((RatesStatusText(*ages, "(quantix-cli --define CODE)") + "\n").c_str(), stdout);
        std::fflush(stdout);
    }
    return applied.Update.Complete ? kFull : kPartly;
}

} // namespace quantix
