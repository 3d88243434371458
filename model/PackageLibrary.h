#pragma once

#include "model/Category.h"

#include <functional>
#include <string>
#include <vector>

namespace quantix {

// A save of the package in use that failed at exit or before a switch: what the question
// that follows tells the user.
struct TSaveFailure {
    std::string caption;  // the package's caption
    std::string fileName; // the file it went to, with its folder (UTF-8)
    std::string message;  // the error's text: "Stream write error", "Cannot create file ..."
    std::string reason;   // the system's reason (EFileSystemError::reason), or empty
};

// Owns the package in use and the list of known packages, finds and chooses packages at
// start-up, saves at exit and switches packages. The program's folder is a parameter, so tests
// run on temporary folders; the install dialog and the main window's rebuild are reached
// through the callbacks.
class TPackageLibrary {
public:
    TCategories Categories;
    std::vector<std::string> PackageNames; // captions, first those found at start-up
    std::vector<std::string> PackageFiles; // file names without folder; "" until first saved
    std::string ProgramDir;                // ends with exactly one path separator
    std::string PackageFile;               // file of the package in use, worked out at exit

    // Shows the install dialog modally (start-up with no package file).
    std::function<void()> ShowInstallDialog;
    // Full rebuild of the main window after a package switch.
    std::function<void()> RefreshWindow;
    // Asked when the save of the package in use fails in Exit or before a switch
    // (SelectPakChange): true to try it again, false to go on without it, which loses the
    // changes (the file keeps what it held before). Unset, the failure propagates after one
    // try, as it does for SaveInUse and the install dialog's saves.
    std::function<bool(const TSaveFailure&)> RetryFailedSave;

    explicit TPackageLibrary(std::string programDir);

    // Survey and choice: the active flag and caption of every package file, then the first
    // active package (else the first) loaded once. Returns false when the program should end
    // at once (the install dialog left the catalogue empty). Errors of the survey and of the
    // load propagate; the caller reports them and ends. A package that cannot be read is
    // named: "<folder><file>: Stream read error" (or "...: Invalid property value"), of the
    // same EReadError or EStreamError; one that cannot be opened names itself already.
    bool Startup();

    // Saves the package in use with Active set, when it has at least one category, and empties
    // the catalogue. A failed save asks RetryFailedSave; without it the error propagates and the
    // caller reports it. Does nothing after a start-up that did not complete.
    void Exit();

    // The save of Exit without ending: the package stays loaded. For a desktop session that is
    // ending, which may stop the program before its normal end.
    void SaveInUse();

    // The user chose entry `packageIndex` of PackageNames in the package selector: saves the
    // package in use inactive, loads the chosen one and calls RefreshWindow. A failed save asks
    // RetryFailedSave; one that stays failed loads nothing, unless the answer is to go on without
    // it. A failed load leaves the package in use loaded (as just written) and current.
    // Errors propagate without RefreshWindow, a read error naming the file as in Startup. An
    // entry never saved (started while empty) comes back as an empty package of that caption.
    // EListError for an index outside the lists.
    void SelectPakChange(int packageIndex);

    // Position of the package in use in PackageNames/PackageFiles, or -1. Tracked by position,
    // so packages whose captions differ only in case stay apart; falls back on FindPackage when
    // Categories.PackageName no longer matches that entry.
    int CurrentPackageIndex() const;

    // The file name a save of entry `index` uses: its stored name, or a new name made from its
    // caption (of Categories.PackageName for an index outside the lists), unique in the folder
    // and in PackageFiles ignoring case ("Work.qx", "Work 2.qx", ...) and never naming anything
    // outside the folder: separators, "..", control characters and < > : " | ? * become '_',
    // the name is UTF-8 and at most 200 bytes before the extension, an empty or all-dots
    // caption gives "Package", and a name Windows takes for a device ("CON", "com1.txt")
    // gets a '_' after the device name.
    std::string FileNameFor(int index) const;

    // Saves the package in use with Active false into its file (FileNameFor) and records the
    // name in PackageFiles. Used by a switch and by the install dialog before a new package.
    // A package in use that no entry names is appended to the lists first, so it is not lost.
    void SaveCurrentInactive();

    // The install dialog starts a new package: saves the one in use when it has categories,
    // empties the catalogue, appends the caption and "" to the lists and makes it current.
    void StartNewPackage(const std::string& caption);

    // First index whose caption equals `caption` ignoring case, or -1.
    int FindPackage(const std::string& caption) const;

private:
    // Writes the package in use into `fileName` of the folder, as SaveToFile does and with its
    // errors, but with the file layer's error nested in them for the question.
    void writePackage(const std::string& fileName);
    // Runs `save` again while it fails and RetryFailedSave answers so; false when the answer
    // was to go on without it. Without RetryFailedSave the first failure propagates.
    bool saveAsking(const std::function<void()>& save);

    int m_current = -1;
    bool m_started = false;
    std::string m_writing; // what writePackage last wrote to, with its folder
};

// True when the folder holds a package file; false also for a folder that cannot be read.
bool HoldsPackages(const std::string& dir);

// The package files of the folder, names without folder, in the order start-up reads them.
// EFOpenError for a folder that cannot be read.
std::vector<std::string> ListPackageFiles(const std::string& dir);

// The folder a reader of the packages (the command-line program) uses: `chosen` (its -d
// option) when given, else `environment` (QUANTIX_PROGRAM_DIR), else the executable's folder
// when it holds packages (a portable copy), else the per-user data folder. The window program
// also asks whether it may write there; a reader never writes, so it asks for packages.
std::string ReadingFolder(const std::string& chosen, const std::string& environment,
                          const std::string& executableDir, const std::string& dataDir);

} // namespace quantix
