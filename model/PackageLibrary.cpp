#include "model/PackageLibrary.h"

#include "model/PackageStream.h"
#include "platform/CodePage.h"
#include "platform/Exception.h"
#include "platform/FileSystem.h"
#include "platform/TextCase.h"

#include <algorithm>
#include <exception>
#include <string_view>
#include <utility>

namespace quantix {

namespace {

const std::string kExtension = ".qx";
// Room for " 999" and the extension within the 255 bytes a file name may have.
constexpr std::size_t kMaxBaseBytes = 200;

bool hasPackageExtension(const std::string& name) {
    return name.size() >= kExtension.size() &&
           AnsiSameText(name.substr(name.size() - kExtension.size()), kExtension);
}

// Every entry of the folder except "." and "..", of any kind. A folder that cannot be read is
// reported like a file that cannot be opened.
std::vector<std::string> listFolder(const std::string& dir) {
    try {
        return ListFolder(dir);
    } catch (const EFileSystemError&) {
        throw EFOpenError("Cannot open file " + dir);
    }
}

// Package files in file-name order, ignoring case; names equal but for case keep a fixed order.
std::vector<std::string> packageEntries(const std::string& dir) {
    std::vector<std::string> entries = listFolder(dir);
    std::erase_if(entries, [](const std::string& name) { return !hasPackageExtension(name); });
    std::sort(entries.begin(), entries.end(), [](const std::string& a, const std::string& b) {
        const int order = AnsiCompareText(a, b);
        return order != 0 ? order < 0 : a < b;
    });
    return entries;
}

// The length of the device name ("CON", "com1", "LPT\xC2\xB9", ...) a file name begins with,
// up to its first '.' and without trailing blanks; 0 when it names no device.
std::size_t deviceNameLength(const std::string& name) {
    std::string stem = name.substr(0, name.find('.'));
    while (!stem.empty() && stem.back() == ' ') stem.pop_back();
    std::string upper;
    for (char c : stem) upper += (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
    for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
        if (upper == device) return upper.size();
    if (upper.size() >= 4 && (upper.starts_with("COM") || upper.starts_with("LPT"))) {
        const std::string_view digit = std::string_view(upper).substr(3);
        // 1 to 9, and the superscripts one, two and three in UTF-8.
        if ((digit.size() == 1 && digit[0] >= '1' && digit[0] <= '9') || digit == "\xC2\xB9" ||
            digit == "\xC2\xB2" || digit == "\xC2\xB3")
            return upper.size();
    }
    return 0;
}

// The caption as a plain file name in the folder's encoding (UTF-8): path separators, "..",
// control characters and the characters file systems refuse become '_', so no caption can
// name a file elsewhere. The caption itself is stored in the file unchanged.
std::string fileBaseFor(const std::string& caption) {
    std::string base;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        const auto c = static_cast<unsigned char>(caption[i]);
        const bool dotRun = c == '.' && ((i + 1 < caption.size() && caption[i + 1] == '.') ||
                                         (i > 0 && caption[i - 1] == '.'));
        const char32_t code = AnsiToUnicode(c);
        // The bytes the code page leaves undefined come back as C1 controls.
        const bool refused = c < 0x20 || c == 0x7F || (code >= 0x80 && code <= 0x9F) || dotRun ||
                             std::string_view("/\\<>:\"|?*").find(static_cast<char>(c)) !=
                                 std::string_view::npos;
        std::string piece;
        AppendUtf8(piece, refused ? U'_' : code);
        if (base.size() + piece.size() > kMaxBaseBytes) break;
        base += piece;
    }
    if (base.find_first_not_of('.') == std::string::npos) base = "Package";
    // Windows takes these for devices, whatever extension follows; the files must be
    // writable on every system a package folder may move to.
    if (const std::size_t length = deviceNameLength(base)) base.insert(length, "_");
    return base;
}

// Read errors name the file, as open errors do: start-up reads every package of the folder,
// and the user may not know which one is damaged.
template <class Read>
void readNamed(const std::string& fileName, const Read& read) {
    try {
        read();
    } catch (const EFOpenError&) {
        throw;
    } catch (const EReadError& e) {
        throw EReadError(fileName + ": " + e.message());
    } catch (const EStreamError& e) {
        throw EStreamError(fileName + ": " + e.message());
    }
}

} // namespace

TPackageLibrary::TPackageLibrary(std::string programDir) : ProgramDir(std::move(programDir)) {
    // Ends with one separator: the one it came with, else '/'.
    char separator = '/';
    while (ProgramDir.size() > 1 && IsPathSeparator(ProgramDir.back())) {
        separator = ProgramDir.back();
        ProgramDir.pop_back();
    }
    if (ProgramDir.size() != 1 || !IsPathSeparator(ProgramDir[0])) ProgramDir += separator;
}

bool TPackageLibrary::Startup() {
    m_started = false;
    m_current = -1;
    Categories.Clear();
    Categories.Active = false;
    Categories.PackageName.clear();
    PackageNames.clear();
    PackageFiles.clear();
    PackageFile.clear();

    // One listing serves the survey and the choice, so positions in the lists are entries.
    // The survey reads the head of each file only, its active flag and caption: a package
    // damaged further on is listed, and fails when it is loaded.
    const std::vector<std::string> entries = packageEntries(ProgramDir);
    std::size_t chosen = 0; // the first active package, else the first
    bool activeFound = false;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const std::string file = ProgramDir + entries[i];
        readNamed(file, [&] { Categories.LoadHeaderFromFile(file); });
        if (Categories.Active && !activeFound) {
            chosen = i;
            activeFound = true;
        }
        PackageNames.push_back(Categories.PackageName);
        PackageFiles.push_back(entries[i]);
    }

    if (entries.empty()) {
        Categories.Clear();
        if (ShowInstallDialog) ShowInstallDialog();
        if (Categories.Count() == 0) return false;
        m_current = CurrentPackageIndex();
    } else {
        const std::string file = ProgramDir + entries[chosen];
        readNamed(file, [&] { Categories.LoadFromFile(file); });
        Categories.Active = true; // already, unless none was active
        m_current = static_cast<int>(chosen);
    }
    m_started = true;
    return true;
}

void TPackageLibrary::writePackage(const std::string& fileName) {
    m_writing = ProgramDir + fileName;
    WritePackageFile(m_writing, [this](PackageWriter& writer) { Categories.WriteTo(writer); });
}

bool TPackageLibrary::saveAsking(const std::function<void()>& save) {
    for (;;) {
        m_writing.clear();
        try {
            save();
            return true;
        } catch (const Exception& e) {
            if (!RetryFailedSave) throw;
            TSaveFailure failure{Categories.PackageName, m_writing, e.what(), {}};
            try {
                std::rethrow_if_nested(e);
            } catch (const EFileSystemError& cause) {
                failure.reason = cause.reason();
            } catch (...) {
            }
            if (!RetryFailedSave(failure)) return false;
        }
    }
}

void TPackageLibrary::SaveInUse() {
    if (!m_started) return;
    const int index = CurrentPackageIndex();
    if (index < 0) return;
    PackageFile = FileNameFor(index);
    if (Categories.Count() > 0) {
        Categories.Active = true;
        writePackage(PackageFile);
        PackageFiles[static_cast<std::size_t>(index)] = PackageFile;
    }
}

void TPackageLibrary::Exit() {
    if (!m_started) return;
    try {
        saveAsking([this] { SaveInUse(); });
        m_started = false;
    } catch (...) {
        m_started = false;
        Categories.Clear();
        throw;
    }
    Categories.Clear();
}

int TPackageLibrary::CurrentPackageIndex() const {
    if (m_current >= 0 && m_current < static_cast<int>(PackageNames.size()) &&
        AnsiSameText(PackageNames[static_cast<std::size_t>(m_current)], Categories.PackageName))
        return m_current;
    return FindPackage(Categories.PackageName);
}

int TPackageLibrary::FindPackage(const std::string& caption) const {
    for (std::size_t i = 0; i < PackageNames.size(); ++i)
        if (AnsiSameText(PackageNames[i], caption)) return static_cast<int>(i);
    return -1;
}

std::string TPackageLibrary::FileNameFor(int index) const {
    const bool listed = index >= 0 && index < static_cast<int>(PackageFiles.size());
    if (listed && !PackageFiles[static_cast<std::size_t>(index)].empty())
        return PackageFiles[static_cast<std::size_t>(index)];

    const std::string base =
        fileBaseFor(listed ? PackageNames[static_cast<std::size_t>(index)] : Categories.PackageName);
    std::vector<std::string> taken = PackageFiles;
    try {
        const std::vector<std::string> present = listFolder(ProgramDir);
        taken.insert(taken.end(), present.begin(), present.end());
    } catch (const Exception&) {
        // The save itself reports a folder that cannot be used.
    }
    const auto isTaken = [&taken](const std::string& name) {
        return std::any_of(taken.begin(), taken.end(),
                           [&name](const std::string& t) { return AnsiSameText(t, name); });
    };
    std::string name = base + kExtension;
    for (int n = 2; isTaken(name); ++n) name = base + " " + std::to_string(n) + kExtension;
    return name;
}

void TPackageLibrary::SaveCurrentInactive() {
    int index = CurrentPackageIndex();
    if (index < 0) {
        // A package in use that no list entry names would be lost by a switch; list it.
        PackageNames.push_back(Categories.PackageName);
        PackageFiles.emplace_back();
        index = static_cast<int>(PackageNames.size()) - 1;
    }
    m_current = index;
    Categories.Active = false;
    const std::string name = FileNameFor(index);
    writePackage(name);
    PackageFiles[static_cast<std::size_t>(index)] = name;
}

void TPackageLibrary::StartNewPackage(const std::string& caption) {
    if (Categories.Count() > 0) SaveCurrentInactive();
    Categories.Clear();
    Categories.Active = false;
    Categories.PackageName = caption;
    PackageNames.push_back(caption);
    PackageFiles.emplace_back();
    m_current = static_cast<int>(PackageNames.size()) - 1;
}

void TPackageLibrary::SelectPakChange(int packageIndex) {
    if (packageIndex < 0 || packageIndex >= static_cast<int>(PackageNames.size()))
        throw EListError(packageIndex);
    // Going on without the save leaves the file as it was and the changes lost.
    saveAsking([this] { SaveCurrentInactive(); });

    // Read into a catalogue of its own: when the read fails, the package in use stays loaded,
    // exactly as it was just written, and no half-read package can be saved over its file.
    TCategories chosen;
    const std::string& file = PackageFiles[static_cast<std::size_t>(packageIndex)];
    if (file.empty()) {
        // Started by the install dialog and left while still empty: nothing was ever saved.
        chosen.PackageName = PackageNames[static_cast<std::size_t>(packageIndex)];
    } else {
        readNamed(ProgramDir + file, [&] { chosen.LoadFromFile(ProgramDir + file); });
    }
    std::swap(Categories.Items, chosen.Items);
    Categories.Active = chosen.Active;
    Categories.PackageName = std::move(chosen.PackageName);
    // The list shows what the file holds now, should it have changed since the survey.
    PackageNames[static_cast<std::size_t>(packageIndex)] = Categories.PackageName;
    m_current = packageIndex;

    if (RefreshWindow) RefreshWindow();
}

bool HoldsPackages(const std::string& dir) {
    try {
        return !packageEntries(dir).empty();
    } catch (const Exception&) {
        return false;
    }
}

std::vector<std::string> ListPackageFiles(const std::string& dir) { return packageEntries(dir); }

std::string ReadingFolder(const std::string& chosen, const std::string& environment,
                          const std::string& executableDir, const std::string& dataDir) {
    if (!chosen.empty()) return chosen;
    if (!environment.empty()) return environment;
    if (!executableDir.empty() && HoldsPackages(executableDir)) return executableDir;
    return dataDir;
}

} // namespace quantix
