/*
 * Exercises TPackageLibrary against real package files in temporary folders, from choosing a
 * package at start-up through switching, creating and saving to the exit. A typical test writes
 * files with writePackage or raw bytes, calls Startup, works on library.Categories, then calls
 * SelectPakChange, SaveInUse or Exit, and reads the folder back with loaded. Startup has to come
 * first, since it fills the lists PackageNames and PackageFiles, which run in parallel and which
 * the indexes refer to. The dialogs and the window are stood in for by the callbacks
 * ShowInstallDialog, RefreshWindow and RetryFailedSave. Failures are provoked with damaged bytes
 * or with a folder standing in a file's place, and the tests then look at both the memory and the
 * disk.
 */
#include "model/PackageLibrary.h"

#include "AllocationProbe.h"
#include "ModelTestSupport.h"
#include "model/PackageStream.h"
#include "platform/Exception.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace quantix {
namespace {

using test::describe;
using test::TempFolder;
using Names = std::vector<std::string>;

// The default category matters: the library does not write a catalogue without categories, so a
// package made empty here would not get its Active mark at exit.
void writePackage(const std::string& path, const std::string& caption, bool active,
                  const Names& categories = {"Things"}) {
    TCategories package;
    package.PackageName = caption;
    package.Active = active;
    // AddCategory appends, so Count() - 1 is the index of the category just added, and each one
    // gets a single unit.
    for (const std::string& name : categories) {
        package.AddCategory(name);
        package.CategoryAt(package.Count() - 1).AddUnit("u", "units", 1);
    }
    package.SaveToFile(path);
}

// Reads into a new TCategories, independent of any library, so a test compares what is on disk and
// not what the library still holds in memory.
std::unique_ptr<TCategories> loaded(const std::string& path) {
    auto package = std::make_unique<TCategories>();
    package->LoadFromFile(path);
    return package;
}

// The names keep the order of Items, so comparing two lists also compares the order of the
// categories.
Names categoryNames(const TCategories& package) {
    Names names;
    for (const auto& category : package.Items) names.push_back(category->Name);
    return names;
}

// Lets the result of loaded() be passed directly. The names are copied out, so the package may be
// destroyed at the end of the calling expression.
Names categoryNames(const std::unique_ptr<TCategories>& package) { return categoryNames(*package); }

// None, one or three trailing slashes in the argument give the same ProgramDir.
TEST(PackageLibraryTest, ProgramDirEndsWithOneSlash) {
    EXPECT_EQ(TPackageLibrary("/tmp/q").ProgramDir, "/tmp/q/");
    EXPECT_EQ(TPackageLibrary("/tmp/q/").ProgramDir, "/tmp/q/");
    EXPECT_EQ(TPackageLibrary("/tmp/q///").ProgramDir, "/tmp/q/");
}

// Each row is one full session: write the files, start, look at the choice, exit, and then read
// the Active marks back from disk.
TEST(PackageLibraryTest, StartupChoosesTheFirstActivePackageInNameOrder) {
    struct File {
        const char* name;
        const char* caption;
        bool active;
    };
    struct Row {
        const char* title;
        std::vector<File> files;
        const char* chosen;
        Names names;        // PackageNames after start-up
        Names activeAfter;  // files carrying Active after exit
    };
    // In the last row "y.qxx" and "qx" are active but do not have the extension, so they are not
    // listed. Of the two that are, neither is active, and ".qx" sorts before "x.QX", so Dot is
    // chosen and only ".qx" is marked at exit.
    const std::vector<Row> rows = {
        {"none active: the first is used and marked", {{"a.qx", "A", false}, {"b.qx", "B", false}},
         "A", {"A", "B"}, {"a.qx"}},
        {"both active: the first wins, the other keeps its mark",
         {{"a.qx", "A", true}, {"b.qx", "B", true}}, "A", {"A", "B"}, {"a.qx", "b.qx"}},
        {"only the second active", {{"a.qx", "A", false}, {"b.qx", "B", true}}, "B", {"A", "B"},
         {"b.qx"}},
        {"name order ignores case", {{"b.qx", "B", false}, {"A.qx", "A", false}}, "A",
         {"A", "B"}, {"A.qx"}},
        {"extension in any case, other names ignored",
         {{"x.QX", "X", false}, {"y.qxx", "Y", true}, {"qx", "Q", true}, {".qx", "Dot", false}},
         "Dot", {"Dot", "X"}, {".qx"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title);
        TempFolder folder;
        for (const File& file : row.files)
            writePackage(folder.file(file.name), file.caption, file.active);

        TPackageLibrary library(folder.dir());
        bool dialogShown = false;
        // Only records the call: with at least one package in the folder, start-up must not ask
        // for an installation.
        library.ShowInstallDialog = [&dialogShown] { dialogShown = true; };
        ASSERT_TRUE(library.Startup());
        EXPECT_FALSE(dialogShown);
        EXPECT_EQ(library.Categories.PackageName, row.chosen);
        EXPECT_TRUE(library.Categories.Active);
        EXPECT_EQ(library.PackageNames, row.names);
        EXPECT_EQ(library.PackageNames[library.CurrentPackageIndex()], row.chosen);

        // The mark of the chosen package reaches its file here, so the files are read only
        // afterwards.
        library.Exit();
        Names active;
        // The two files the library ignores still carry the Active flag they were written with, so
        // they are left out or they would appear among the marked ones.
        for (const File& file : row.files)
            if (file.name != std::string("y.qxx") && file.name != std::string("qx") &&
                loaded(folder.file(file.name))->Active)
                active.push_back(file.name);
        // Rows list their files in the order they are written, which need not be sorted. Sorting
        // both sides compares only which files are marked.
        std::sort(active.begin(), active.end());
        Names want = row.activeAfter;
        std::sort(want.begin(), want.end());
        EXPECT_EQ(active, want);
    }
}

TEST(PackageLibraryTest, PackageFileNamedOutsideTheCodePageIsFoundAndLoads) {
    // The user named the file; "\xCE\xA9" (Omega) has no byte in Windows-1252 nor in most
    // narrow code pages, so the survey must hand back a name that opens.
    const std::string name = "\xCE\xA9mega.qx";
    TempFolder folder;
    // Written under a plain name and then renamed through pathOf, so that setting up the file does
    // not depend on how SaveToFile treats the unusual name.
    writePackage(folder.file("plain.qx"), "Omega", false);
    std::filesystem::rename(test::pathOf(folder.file("plain.qx")), test::pathOf(folder.file(name)));

    TPackageLibrary library(folder.dir());
    ASSERT_TRUE(library.Startup());
    EXPECT_EQ(library.Categories.PackageName, "Omega");
    EXPECT_EQ(library.PackageFiles, Names{name});
    library.Exit();
    // The exit save must go back to the same file; a name converted wrongly on the way would leave
    // a second entry in the folder.
    EXPECT_EQ(folder.entries(), Names{name});
    EXPECT_TRUE(loaded(folder.file(name))->Active);
}

// Startup returns whether there is a catalogue to work with once the dialog has closed: false
// after a dialog that does nothing, true after one that begins a package and fills it.
TEST(PackageLibraryTest, StartupWithoutPackagesShowsTheInstallDialog) {
    TempFolder folder;
    {
        // The inner block ends this library before another one is started on the same, still
        // empty, folder.
        TPackageLibrary library(folder.dir());
        int shown = 0;
        library.ShowInstallDialog = [&shown] { ++shown; };
        EXPECT_FALSE(library.Startup()); // the dialog left the catalogue empty
        EXPECT_EQ(shown, 1);
        library.Exit();
        EXPECT_TRUE(folder.entries().empty());
    }

    TPackageLibrary library(folder.dir());
    // Plays the part of a user who installs something. The callback uses the library itself, so it
    // can only be set after construction, and library must outlive it.
    library.ShowInstallDialog = [&library] {
        library.StartNewPackage("Custom Package");
        library.Categories.AddCategory("Length");
        library.Categories.CategoryAt(0).AddUnit("m", "meters", 1);
    };
    ASSERT_TRUE(library.Startup());
    EXPECT_EQ(library.PackageNames, Names{"Custom Package"});
    // An empty file name marks an entry that has never been saved. The name is settled by the
    // save, here the one in Exit, as PackageFile shows below.
    EXPECT_EQ(library.PackageFiles, Names{""});
    EXPECT_EQ(library.CurrentPackageIndex(), 0);

    library.Exit();
    EXPECT_EQ(library.PackageFile, "Custom Package.qx");
    const auto saved = loaded(folder.file("Custom Package.qx"));
    EXPECT_TRUE(saved->Active);
    EXPECT_EQ(saved->PackageName, "Custom Package");
    EXPECT_EQ(categoryNames(saved), Names{"Length"});
}

// Start-up fails as a whole even though a.qx is sound, and the Exit that follows must not save
// anything from the half-finished start.
TEST(PackageLibraryTest, StartupThatCannotReadAPackageFailsAndExitWritesNothing) {
    struct Row {
        const char* title;
        const char* brokenName;
        std::string brokenBytes; // empty: a folder of that name
        std::string message;     // before or after the file's name
    };
    // The bytes 09 06 05 41 announce a caption of five bytes and hold only one, so the read runs
    // into the end of the file.
    const std::vector<Row> rows = {
        {"folder named like a package", "b.qx", "", "Cannot open file "},
        {"truncated package", "b.qx", test::hex("09 06 05 41"), "Stream read error"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title);
        TempFolder folder;
        // Written inactive on purpose: had Exit saved it as the package in use, its Active flag
        // would be set and the comparison of bytes would notice.
        writePackage(folder.file("a.qx"), "A", false);
        const std::string before = test::readFile(folder.file("a.qx"));
        if (row.brokenBytes.empty())
            std::filesystem::create_directory(folder.file(row.brokenName));
        else
            test::writeFile(folder.file(row.brokenName), row.brokenBytes);

        TPackageLibrary library(folder.dir());
        try {
            library.Startup();
            ADD_FAILURE() << "started";
        } catch (const Exception& e) {
            const std::string path = folder.file(row.brokenName);
            // A file that cannot be opened has its path at the end of the message; one that fails
            // while being read has its path put in front.
            const std::string want =
                row.brokenBytes.empty() ? row.message + path : path + ": " + row.message;
            EXPECT_EQ(e.message(), want);
        }
        library.Exit();
        EXPECT_EQ(test::readFile(folder.file("a.qx")), before);
    }
}

// The survey reads each package's active flag and caption only: damage further on in a package
// that start-up does not load shows when the package is chosen, and not before.
TEST(PackageLibraryTest, SurveyReadsOnlyTheHeadOfEachPackage) {
    const std::string longCaption(600, 'L'); // more than the survey's first read
    struct Row {
        const char* title;
        const char* damagedName; // beside a.qx, a sound package "A"
        std::string damagedBytes;
        bool aActive;
        const char* startupError; // nullptr: starts with A
        Names names;              // after start-up
        const char* switchError;  // choosing the damaged package
    };
    // A first byte of 08 is an inactive package and 09 an active one. In the long caption 0C
    // announces a four-byte length, low byte first: 58 02 00 00 is 0x258, the 600 characters of
    // longCaption. The name 0.qx in the last row sorts before a.qx, which makes the damaged
    // package the first and therefore the one loaded.
    const std::vector<Row> rows = {
        {"garbage after the caption", "b.qx", test::hex("08 06 01") + "B" + test::hex("FF FF"),
         true, nullptr, {"A", "B"}, "Invalid property value"},
        {"cut after the caption", "b.qx", test::hex("08 06 01") + "B", false, nullptr,
         {"A", "B"}, "Stream read error"},
        {"long caption, then garbage", "b.qx",
         test::hex("08 0C 58 02 00 00") + longCaption + test::hex("FF"), true, nullptr,
         {"A", longCaption}, "Invalid property value"},
        // The package start-up loads fails as any load does.
        {"the damaged package is the active one", "b.qx",
         test::hex("09 06 01") + "B" + test::hex("FF"), false, "Invalid property value", {},
         nullptr},
        {"none active: the first, damaged, is loaded", "0.qx",
         test::hex("08 06 01") + "B" + test::hex("01 06 04") + "Time", false,
         "Stream read error", {}, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title);
        TempFolder folder;
        // The category One tells package A from whatever might be left of a damaged package, both
        // in memory and after the exit.
        writePackage(folder.file("a.qx"), "A", row.aActive, {"One"});
        const std::string a = test::readFile(folder.file("a.qx"));
        test::writeFile(folder.file(row.damagedName), row.damagedBytes);

        TPackageLibrary library(folder.dir());
        // Stays empty when Startup succeeds, so one variable serves the rows that fail and those
        // that start.
        std::string error;
        try {
            library.Startup();
        } catch (const Exception& e) {
            error = e.what();
        }
        const std::string damaged = folder.file(row.damagedName);
        if (row.startupError) {
            EXPECT_EQ(error, damaged + ": " + row.startupError);
            library.Exit();
            EXPECT_EQ(test::readFile(folder.file("a.qx")), a);
        } else {
            ASSERT_EQ(error, "");
            EXPECT_EQ(library.PackageNames, row.names);
            EXPECT_EQ(library.Categories.PackageName, "A");
            EXPECT_EQ(categoryNames(library.Categories), Names{"One"});
            try {
                // In the rows that get here A sorts first, so index 1 is the damaged package. A
                // has already been saved inactive when the load fails; it stays in use, and Exit
                // writes it again.
                library.SelectPakChange(1);
                ADD_FAILURE() << "switched";
            } catch (const Exception& e) {
                EXPECT_EQ(e.message(), damaged + ": " + row.switchError);
            }
            EXPECT_EQ(library.CurrentPackageIndex(), 0);
            library.Exit();
            EXPECT_EQ(categoryNames(loaded(folder.file("a.qx"))), Names{"One"});
        }
        // Whatever happened above, the damaged file keeps its bytes: neither the survey, the
        // failed load nor the exit may write to it.
        EXPECT_EQ(test::readFile(folder.file(row.damagedName)), row.damagedBytes);
    }
}

// The error names the package that failed, also when one before it in the folder is damaged
// further on: the survey reads only its head, so it is not the one.
TEST(PackageLibraryTest, StartupNamesThePackageThatFailed) {
    TempFolder folder;
    const std::string damagedLater = test::hex("08 06 01") + "A" + test::hex("FF");
    test::writeFile(folder.file("a.qx"), damagedLater);
    // This package is active, so it is the one start-up loads. It ends after announcing a
    // four-byte category name, which gives the read error, while a.qx is inactive and passes the
    // survey with its caption intact.
    test::writeFile(folder.file("b.qx"), test::hex("09 06 01") + "B" + test::hex("01 06 04"));
    TPackageLibrary library(folder.dir());
    try {
        library.Startup();
        ADD_FAILURE() << "started";
    } catch (const EReadError& e) {
        EXPECT_EQ(e.message(), folder.file("b.qx") + ": Stream read error");
    }
}

// A package that states a string longer than it holds, in a file of 2 GB that holds 100
// bytes (sparse: the rest reads as NUL bytes) or in a small file, is refused after a few
// reads, whether the survey reads the string (the caption) or the load does, and is named.
TEST(PackageLibraryTest, StartupRefusesAStatedLengthAfterLittleIsRead) {
    // The conversion comes before the shift because 1 << 31 does not fit a 32-bit int. The result,
    // 2,147,483,648, leaves room for a stated length of 2,000,000,000.
    constexpr std::uintmax_t kSparse = std::uintmax_t(1) << 31;
    const std::string example = test::exampleBytes();
    struct Field {
        const char* name;
        std::size_t at; // of its tag and 1-byte length in the example
    };
    // Counted in exampleBytes: byte 0 comes before the caption's tag at 1, its 14 characters end
    // at 16, the category name's tag is at 18, and the tag of "seconds" is at 28.
    const std::vector<Field> fields = {{"caption", 1}, {"category name", 18}, {"unit name", 28}};
    enum Length { TwoBillion, OnePastTheRest, TheRest };
    struct Row {
        const char* title;
        std::uintmax_t size; // 0: the bytes alone
        Length length;
        const char* error;
    };
    // The error tells whether the stated length fits in the file. A length that fits is an invalid
    // value, and one that passes the end is a read error, even by a single byte.
    const std::vector<Row> rows = {
        {"2,000,000,000 of 2 GB", kSparse, TwoBillion, "Invalid property value"},
        {"one past the rest of 2 GB", kSparse, OnePastTheRest, "Stream read error"},
        {"the rest of 2 GB", kSparse, TheRest, "Invalid property value"},
        {"2,000,000,000 of a small file", 0, TwoBillion, "Stream read error"},
    };
    for (const Field& field : fields) {
        for (const Row& row : rows) {
            SCOPED_TRACE(std::string(field.name) + ", " + row.title);
            TempFolder folder;
            const std::string path = folder.file("Sparse.qx");
            // The tag and one-byte length become a tag and a four-byte length, so the example
            // grows by 3, from 97 to 100 bytes.
            const std::uintmax_t size = row.size ? row.size : example.size() + 3;
            // What follows the tag and the four length bytes. For the caption in the sparse file
            // that is 2,147,483,648 - 6 = 2,147,483,642, so one more than the rest still fits in
            // 32 bits.
            const std::uintmax_t rest = size - (field.at + 5);
            const std::uint32_t length = row.length == TwoBillion       ? 2000000000u
                                         : row.length == OnePastTheRest ? std::uint32_t(rest + 1)
                                                                        : std::uint32_t(rest);
            // Replaces the two bytes at field.at with 0C and the length, low byte first. The casts
            // to char keep the lowest eight bits of each shifted value.
            test::writeFile(path, example.substr(0, field.at) + test::hex("0C") +
                                      std::string{static_cast<char>(length),
                                                  static_cast<char>(length >> 8),
                                                  static_cast<char>(length >> 16),
                                                  static_cast<char>(length >> 24)} +
                                      example.substr(field.at + 2));
            // Extends the file with NUL bytes for the sparse rows; for the small file the size is
            // already the right one.
            std::filesystem::resize_file(test::pathOf(path), size);

            TPackageLibrary library(folder.dir());
            // Reset only now, so that building the file is not counted and the limit below applies
            // to Startup alone.
            test::ResetLargestAllocation();
            std::string error;
            try {
                library.Startup();
            } catch (const Exception& e) {
                error = e.what();
            }
            EXPECT_EQ(error, path + ": " + row.error);
            // The readers' buffers and a read's worth of the string, of the 2 GB stated.
            EXPECT_LE(test::AllocatedBytes(), 8 * kPackageReadSize);
            library.Exit();
            // Had Exit saved anything here, the file would have shrunk to the size of a real
            // package.
            EXPECT_EQ(std::filesystem::file_size(test::pathOf(path)), size);
        }
    }
}

// Two sessions on the same folder, one after the other. In both the file keeps its bytes and so
// does not even gain the Active mark, which a normal exit would have added.
TEST(PackageLibraryTest, ExitSkipsAnEmptyCatalogueAndAnUnlistedPackage) {
    TempFolder folder;
    writePackage(folder.file("a.qx"), "A", false, {"One", "Two"});
    const std::string before = test::readFile(folder.file("a.qx"));

    TPackageLibrary emptied(folder.dir());
    ASSERT_TRUE(emptied.Startup());
    emptied.Categories.Clear();
    emptied.Exit();
    EXPECT_EQ(test::readFile(folder.file("a.qx")), before);

    TPackageLibrary renamed(folder.dir());
    ASSERT_TRUE(renamed.Startup());
    // No entry has this caption, so Exit has no file to save to, and it must neither write to a.qx
    // nor create a new file.
    renamed.Categories.PackageName = "Nowhere";
    renamed.Exit();
    EXPECT_EQ(test::readFile(folder.file("a.qx")), before);
    EXPECT_EQ(folder.entries(), Names{"a.qx"});
}

TEST(PackageLibraryTest, SaveInUseWritesTheExitSaveAndKeepsThePackageLoaded) {
    TempFolder folder;
    writePackage(folder.file("a.qx"), "A", false, {"One"});
    TPackageLibrary library(folder.dir());
    ASSERT_TRUE(library.Startup());
    library.Categories.AddCategory("Two");
    library.Categories.CategoryAt(1).AddUnit("t", "twos", 1);

    // Saves as Exit does, with the Active mark set, but leaves the catalogue in memory so that
    // work can go on.
    library.SaveInUse();
    EXPECT_TRUE(loaded(folder.file("a.qx"))->Active);
    EXPECT_EQ(categoryNames(loaded(folder.file("a.qx"))), (Names{"One", "Two"}));
    EXPECT_EQ(categoryNames(library.Categories), (Names{"One", "Two"}));

    // Work after it is saved again at exit.
    library.Categories.DeleteCategory(0);
    library.Exit();
    EXPECT_EQ(categoryNames(loaded(folder.file("a.qx"))), Names{"Two"});
    // Exit, unlike SaveInUse, leaves the catalogue empty.
    EXPECT_EQ(library.Categories.Count(), 0);
}

// A package in use that no entry names would have nowhere to go; a switch lists it instead
// of dropping it.
TEST(PackageLibraryTest, SwitchKeepsAnUnlistedPackageInUse) {
    TempFolder folder;
    writePackage(folder.file("a.qx"), "A", true, {"Alpha"});
    TPackageLibrary library(folder.dir());
    ASSERT_TRUE(library.Startup());
    library.Categories.PackageName = "Renamed";

    // Index 0 is the entry "A", whose file was never overwritten by the renamed package. The
    // renamed one is first saved under a name made from its caption, and then A is loaded from
    // a.qx as it was.
    library.SelectPakChange(0);
    EXPECT_EQ(library.PackageNames, (Names{"A", "Renamed"}));
    EXPECT_EQ(library.PackageFiles, (Names{"a.qx", "Renamed.qx"}));
    EXPECT_EQ(library.Categories.PackageName, "A");
    EXPECT_EQ(loaded(folder.file("Renamed.qx"))->PackageName, "Renamed");
    EXPECT_EQ(categoryNames(loaded(folder.file("Renamed.qx"))), Names{"Alpha"});
}

// A switch runs in a fixed order: save the package in use without its Active mark, load the chosen
// one, then refresh the window once.
TEST(PackageLibraryTest, SwitchSavesTheOneInUseInactiveAndLoadsTheChosenOne) {
    TempFolder folder;
    writePackage(folder.file("a.qx"), "A", true, {"Alpha"});
    writePackage(folder.file("b.qx"), "B", false, {"Beta"});
    TPackageLibrary library(folder.dir());
    ASSERT_TRUE(library.Startup());
    int refreshed = 0;
    library.RefreshWindow = [&refreshed] { ++refreshed; };
    library.Categories.AddCategory("Added");

    library.SelectPakChange(1);
    EXPECT_EQ(refreshed, 1);
    EXPECT_EQ(library.Categories.PackageName, "B");
    EXPECT_EQ(categoryNames(library.Categories), Names{"Beta"});
    EXPECT_EQ(library.CurrentPackageIndex(), 1);
    const auto a = loaded(folder.file("a.qx"));
    EXPECT_FALSE(a->Active);
    EXPECT_EQ(categoryNames(a), (Names{"Alpha", "Added"}));

    // Choosing the package in use saves it and reads it again.
    library.Categories.DeleteCategory(0);
    // The empty result proves that the save comes before the load: without it, Beta would be back
    // from the file.
    library.SelectPakChange(1);
    EXPECT_EQ(refreshed, 2);
    EXPECT_TRUE(library.Categories.Items.empty());
    EXPECT_TRUE(loaded(folder.file("b.qx"))->Items.empty());

    // With two entries, index 2 is one past the end. It is refused before the window is refreshed.
    EXPECT_THROW(library.SelectPakChange(2), EListError);
    EXPECT_EQ(refreshed, 2);
}

// Captions equal or equal but for case cannot be told apart by a look-up; each package must
// still go to its own file.
TEST(PackageLibraryTest, PackagesWithTheSameCaptionKeepTheirOwnFiles) {
    // Going back and forth between the two shows that the library follows the index of the package
    // and not its caption. With a look-up by caption, the edit to the second could end up in a.qx.
    for (const char* second : {"Work", "WORK"}) {
        SCOPED_TRACE(second);
        TempFolder folder;
        writePackage(folder.file("a.qx"), "Work", true, {"First"});
        writePackage(folder.file("b.qx"), second, false, {"Second"});
        TPackageLibrary library(folder.dir());
        ASSERT_TRUE(library.Startup());

        library.SelectPakChange(1);
        EXPECT_EQ(categoryNames(library.Categories), Names{"Second"});
        library.Categories.AddCategory("Edited");
        library.SelectPakChange(0);
        EXPECT_EQ(categoryNames(library.Categories), Names{"First"});
        library.SelectPakChange(1);
        EXPECT_EQ(categoryNames(library.Categories), (Names{"Second", "Edited"}));
        library.Exit();

        const auto a = loaded(folder.file("a.qx"));
        const auto b = loaded(folder.file("b.qx"));
        EXPECT_EQ(categoryNames(a), Names{"First"});
        // Only the package in use at exit is marked; the first lost its mark when it was switched
        // away from.
        EXPECT_FALSE(a->Active);
        EXPECT_EQ(categoryNames(b), (Names{"Second", "Edited"}));
        EXPECT_TRUE(b->Active);
        EXPECT_EQ(folder.entries(), (Names{"a.qx", "b.qx"}));
    }
}

TEST(PackageLibraryTest, NewPackageNeverTakesAnotherFile) {
    TempFolder folder;
    // For the caption "Work" the first two candidates are taken, the second by a name that differs
    // only in case. "Work 3.qx.txt" has another extension and does not block "Work 3.qx".
    writePackage(folder.file("Work.qx"), "Other", true, {"Kept"});
    writePackage(folder.file("work 2.QX"), "Another", false, {"Kept too"});
    test::writeFile(folder.file("Work 3.qx.txt"), "not a package");
    TPackageLibrary library(folder.dir());
    ASSERT_TRUE(library.Startup());

    library.StartNewPackage("Work");
    // " " sorts before ".", so "work 2.QX" comes first.
    EXPECT_EQ(library.PackageNames, (Names{"Another", "Other", "Work"}));
    EXPECT_EQ(library.PackageFiles, (Names{"work 2.QX", "Work.qx", ""}));
    EXPECT_EQ(library.Categories.PackageName, "Work");
    EXPECT_EQ(library.Categories.Count(), 0);
    EXPECT_FALSE(loaded(folder.file("Work.qx"))->Active); // the one in use was saved inactive
    // FileNameFor proposes a name without creating or reserving the file, which is why the same
    // call gives another answer below once a file of that name exists.
    EXPECT_EQ(library.FileNameFor(2), "Work 3.qx");

    // A file made since start-up is also avoided.
    writePackage(folder.file("WORK 3.qx"), "Stranger", false);
    EXPECT_EQ(library.FileNameFor(2), "Work 4.qx");

    library.Categories.AddCategory("Fresh");
    library.Exit();
    EXPECT_EQ(library.PackageFile, "Work 4.qx");
    EXPECT_EQ(categoryNames(loaded(folder.file("Work 4.qx"))), Names{"Fresh"});
    EXPECT_EQ(categoryNames(loaded(folder.file("Work.qx"))), Names{"Kept"});
    EXPECT_EQ(categoryNames(loaded(folder.file("work 2.QX"))), Names{"Kept too"});
    EXPECT_EQ(loaded(folder.file("WORK 3.qx"))->PackageName, "Stranger");
}

TEST(PackageLibraryTest, StartNewPackageSavesOnlyAPackageWithCategories) {
    TempFolder folder;
    writePackage(folder.file("a.qx"), "A", true);
    TPackageLibrary library(folder.dir());
    ASSERT_TRUE(library.Startup());
    // With no categories left, A counts as nothing to save. Its file stays as it was, still marked
    // active, when B is started.
    library.Categories.Clear();
    const std::string before = test::readFile(folder.file("a.qx"));

    library.StartNewPackage("B");
    EXPECT_EQ(test::readFile(folder.file("a.qx")), before);
    library.StartNewPackage("C"); // B never held anything, so it gets no file either
    EXPECT_EQ(library.PackageFiles, (Names{"a.qx", "", ""}));
    EXPECT_EQ(folder.entries(), Names{"a.qx"});

    // Choosing the never-saved B gives it back empty instead of opening a file with no name.
    library.Categories.AddCategory("In C");
    // The switch saves C first, since it now has a category, which gives it the file C.qx. B has
    // an empty file name, so there is nothing to load.
    library.SelectPakChange(1);
    EXPECT_EQ(library.Categories.PackageName, "B");
    EXPECT_EQ(library.Categories.Count(), 0);
    EXPECT_EQ(library.CurrentPackageIndex(), 1);
    EXPECT_EQ(categoryNames(loaded(folder.file("C.qx"))), Names{"In C"});
}

TEST(PackageLibraryTest, CaptionsNeverNameAFileOutsideTheFolder) {
    struct Row {
        std::string caption;
        std::string file;
    };
    // In "../../etc/passwd" each ".." becomes two underscores and each slash one, which gives the
    // six at the front. The dot of "v1.2" stays. A device name gets its underscore before the
    // first dot or trailing space, so "con.txt" becomes "con_.txt"; COM0, COM10 and a.CON are no
    // device names and stay. Captions are Windows-1252, where 0x80 is the euro sign and 0x81 has
    // no character and becomes an underscore.
    const std::vector<Row> rows = {
        {"Plain", "Plain.qx"},
        {"a/b", "a_b.qx"},
        {"../../etc/passwd", "______etc_passwd.qx"},
        {"..", "__.qx"},
        {".", "Package.qx"},
        {"", "Package.qx"},
        {"v1.2", "v1.2.qx"},
        {"a\\b<c>d:e\"f|g?h*i", "a_b_c_d_e_f_g_h_i.qx"},
        {"tab\there\x7F", "tab_here_.qx"},
        {"Gr\xF6\xDF" "e \x80", "Gr\xC3\xB6\xC3\x9F" "e \xE2\x82\xAC.qx"}, // as UTF-8
        {"odd\x81", "odd_.qx"},
        {std::string(300, 'x'), std::string(200, 'x') + ".qx"},
        // Device names on Windows, with any extension, in any case.
        {"CON", "CON_.qx"},
        {"con.txt", "con_.txt.qx"},
        {"Nul ", "Nul_ .qx"},
        {"AUX", "AUX_.qx"},
        {"COM1", "COM1_.qx"},
        {"lpt9.x", "lpt9_.x.qx"},
        {"COM\xB9", "COM\xC2\xB9_.qx"},
        {"COM10", "COM10.qx"},
        {"COM0", "COM0.qx"},
        {"CONSOLE", "CONSOLE.qx"},
        {"a.CON", "a.CON.qx"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.caption);
        TempFolder folder;
        TPackageLibrary library(folder.dir());
        // The folder is empty and no dialog is set, so Startup reports that there is no catalogue.
        // The package started next is then entry 0.
        ASSERT_FALSE(library.Startup());
        library.StartNewPackage(row.caption);
        EXPECT_EQ(library.FileNameFor(0), row.file);

        // A package without categories is not saved, so it needs one for the file to appear.
        library.Categories.AddCategory("Data");
        library.SaveCurrentInactive();
        // Exactly one entry with the expected name shows that the file landed in the folder
        // itself, with no subfolder made from the caption.
        EXPECT_EQ(folder.entries(), Names{row.file});
        EXPECT_EQ(loaded(folder.file(row.file))->PackageName, row.caption); // stored unchanged
    }
}

// A package that cannot be read must never replace the one in use in memory, or the next
// save would write the half-read package over the file that could not be read.
TEST(PackageLibraryTest, FailedLoadInASwitchKeepsThePackageInUse) {
    TempFolder folder;
    writePackage(folder.file("a.qx"), "A", true, {"One", "Two"});
    writePackage(folder.file("b.qx"), "B", false, {"Three", "Four"});
    TPackageLibrary library(folder.dir());
    ASSERT_TRUE(library.Startup());
    int refreshed = 0;
    library.RefreshWindow = [&refreshed] { ++refreshed; };

    // b.qx loses its last bytes after start-up.
    const std::string b = test::readFile(folder.file("b.qx"));
    // The survey has already listed b.qx, so the damage is met only when the switch loads it.
    test::writeFile(folder.file("b.qx"), b.substr(0, b.size() - 20));
    library.Categories.AddCategory("Edit");
    // Taken while the package is still marked active; the text from describe includes that flag.
    const std::string inUse = describe(library.Categories);

    try {
        library.SelectPakChange(1);
        ADD_FAILURE() << "switched";
    } catch (const EReadError& e) {
        EXPECT_EQ(e.message(), folder.file("b.qx") + ": Stream read error");
    }
    EXPECT_EQ(refreshed, 0);
    EXPECT_EQ(library.CurrentPackageIndex(), 0);
    EXPECT_FALSE(library.Categories.Active);
    // The failed switch had already cleared the mark to save A inactive. Setting it again leaves
    // the comparison to show any other difference, and the edit must still be there.
    library.Categories.Active = true;
    EXPECT_EQ(describe(library.Categories), inUse);

    library.Exit();
    EXPECT_EQ(categoryNames(loaded(folder.file("a.qx"))), (Names{"One", "Two", "Edit"}));
    // b.qx must still be the shortened file: a half-read B kept in memory would have been written
    // over it by this exit.
    EXPECT_EQ(test::readFile(folder.file("b.qx")), b.substr(0, b.size() - 20));
}

TEST(PackageLibraryTest, FailedSaveInASwitchLoadsNothing) {
    TempFolder folder;
    writePackage(folder.file("a.qx"), "A", true, {"One"});
    writePackage(folder.file("b.qx"), "B", false, {"Two"});
    TPackageLibrary library(folder.dir());
    ASSERT_TRUE(library.Startup());
    std::filesystem::remove(folder.file("a.qx"));
    std::filesystem::create_directory(folder.file("a.qx")); // now a.qx cannot be replaced

    try {
        // RetryFailedSave is not set, so the error of the save reaches the caller and the load of
        // B is not attempted.
        library.SelectPakChange(1);
        ADD_FAILURE() << "switched";
    } catch (const EFCreateError& e) {
        EXPECT_EQ(e.message(), "Cannot create file " + folder.file("a.qx"));
    }
    EXPECT_EQ(library.Categories.PackageName, "A");
    // The flag is cleared before the save is tried, so it stays false although nothing was
    // written.
    EXPECT_FALSE(library.Categories.Active);
    EXPECT_EQ(categoryNames(library.Categories), Names{"One"});
    EXPECT_EQ(library.CurrentPackageIndex(), 0);
}

// A folder standing where the package file belongs: the save cannot even start, and the
// system says why. Removing it lets a retry through.
void blockWithAFolder(const std::string& path) {
    std::filesystem::remove(test::pathOf(path));
    std::filesystem::create_directory(test::pathOf(path));
}
void unblock(const std::string& path) {
    std::filesystem::remove(test::pathOf(path));
}

// One course of questions and answers, shared by the exit test and the switch test below.
struct AskedRow {
    const char* title;
    std::vector<bool> answers;  // true: retry
    bool freedBeforeLastAnswer; // the cause is gone by the time the last answer is given
    bool saved;
};

// Each failed attempt asks once. In the second row three attempts fail and ask three times, and
// the third answer, false, ends it. In the first row one question is followed by a second attempt,
// which succeeds.
const std::vector<AskedRow> kAskedRows = {
    {"retried once the cause is gone", {true}, true, true},
    {"retried while it still fails, then discarded", {true, true, false}, false, false},
    {"discarded at once", {false}, false, false},
};

TEST(PackageLibraryTest, FailedSaveAtExitAsksUntilItIsRetriedOrDiscarded) {
    for (const AskedRow& row : kAskedRows) {
        SCOPED_TRACE(row.title);
        TempFolder folder;
        const std::string a = folder.file("a.qx");
        writePackage(a, "A", false, {"One"});
        TPackageLibrary library(folder.dir());
        ASSERT_TRUE(library.Startup());
        library.Categories.AddCategory("Edit");
        blockWithAFolder(a);

        std::vector<TSaveFailure> asked;
        library.RetryFailedSave = [&](const TSaveFailure& failure) {
            asked.push_back(failure);
            const std::size_t turn = asked.size() - 1;
            // A question beyond the planned answers is answered with a discard, so a library that
            // asks too often fails the size comparison below instead of looping for ever.
            if (turn >= row.answers.size()) return false;
            // The path is freed before the answer is returned, so the retry that follows already
            // finds it free.
            if (turn + 1 == row.answers.size() && row.freedBeforeLastAnswer) unblock(a);
            // The conversion gives both returns of the lambda the type bool, as vector<bool> may
            // hand back a proxy object.
            return bool(row.answers[turn]);
        };
        library.Exit(); // the answers end it; nothing propagates

        ASSERT_EQ(asked.size(), row.answers.size());
        for (const TSaveFailure& failure : asked) {
            EXPECT_EQ(failure.caption, "A");
            EXPECT_EQ(failure.fileName, a);
            // The message is the library's own wording with the full path, while the reason is the
            // system's text for the error.
            EXPECT_EQ(failure.message, "Cannot create file " + a);
            EXPECT_EQ(failure.reason, "Is a directory");
        }
        EXPECT_EQ(library.Categories.Count(), 0) << "the exit ends the package in use";
        if (row.saved) {
            EXPECT_EQ(categoryNames(loaded(a)), (Names{"One", "Edit"}));
            EXPECT_TRUE(loaded(a)->Active);
        } else {
            EXPECT_TRUE(std::filesystem::is_directory(test::pathOf(a))) << "left as it was";
            EXPECT_EQ(folder.entries(), Names{"a.qx"}) << "no temporary left";
        }
    }
}

// Whether the save is retried or given up, the switch goes through to B. With a discard, the edits
// to A are lost.
TEST(PackageLibraryTest, FailedSaveBeforeASwitchAsksAndADiscardSwitchesWithoutIt) {
    for (const AskedRow& row : kAskedRows) {
        SCOPED_TRACE(row.title);
        TempFolder folder;
        const std::string a = folder.file("a.qx");
        writePackage(a, "A", true, {"One"});
        writePackage(folder.file("b.qx"), "B", false, {"Two"});
        TPackageLibrary library(folder.dir());
        ASSERT_TRUE(library.Startup());
        int refreshed = 0;
        library.RefreshWindow = [&refreshed] { ++refreshed; };
        library.Categories.AddCategory("Edit");
        blockWithAFolder(a);

        std::size_t turn = 0;
        library.RetryFailedSave = [&](const TSaveFailure& failure) {
            EXPECT_EQ(failure.caption, "A");
            EXPECT_EQ(failure.reason, "Is a directory");
            if (turn >= row.answers.size()) return false;
            if (turn + 1 == row.answers.size() && row.freedBeforeLastAnswer) unblock(a);
            // The counter moves on only after the comparison with the last answer above, which
            // needs the current turn.
            return bool(row.answers[turn++]);
        };
        library.SelectPakChange(1);

        EXPECT_EQ(turn, row.answers.size());
        EXPECT_EQ(library.Categories.PackageName, "B");
        EXPECT_EQ(categoryNames(library.Categories), Names{"Two"});
        EXPECT_EQ(library.CurrentPackageIndex(), 1);
        EXPECT_EQ(refreshed, 1);
        if (row.saved) {
            EXPECT_EQ(categoryNames(loaded(a)), (Names{"One", "Edit"}));
            // A save made for a switch leaves the package inactive, where the same save at exit
            // marks it active.
            EXPECT_FALSE(loaded(a)->Active);
        } else {
            EXPECT_TRUE(std::filesystem::is_directory(test::pathOf(a))) << "left as it was";
        }
    }
}

// The session's end and signals save once and report; they ask nothing.
TEST(PackageLibraryTest, SaveInUseTriesOnceAndAsksNothing) {
    TempFolder folder;
    const std::string a = folder.file("a.qx");
    writePackage(a, "A", true, {"One"});
    TPackageLibrary library(folder.dir());
    ASSERT_TRUE(library.Startup());
    blockWithAFolder(a);
    // The callback is set although it must not be called: that shows SaveInUse passes the error to
    // its caller even when somebody could be asked. ADD_FAILURE does not end the lambda, so it
    // still has to return a value.
    library.RetryFailedSave = [](const TSaveFailure&) -> bool {
        ADD_FAILURE() << "asked";
        return false;
    };
    EXPECT_THROW(library.SaveInUse(), EFCreateError);
}

// The order is the chosen folder, the environment's, the executable's and last the data folder. An
// empty string means that the source is not given.
TEST(PackageLibraryTest, ReadingFolderOrder) {
    TempFolder withPackage;
    TempFolder withoutPackage;
    writePackage(withPackage.file("a.qx"), "A", true);
    // A folder that is not empty but holds no package, so it is the extension that counts and not
    // merely the presence of files.
    withoutPackage.write("notes.txt", "x");
    const std::string data = "/home/user/.local/share/Quantix/";
    struct Row {
        std::string chosen, environment, executable, expected;
    };
    // The chosen folder and the environment's are taken as they stand, with no package in them.
    // The executable's folder is used only if it holds one; without a package, when missing or
    // when empty, it gives way to the data folder.
    const Row rows[] = {
        {"/chosen/", "/env/", withPackage.dir(), "/chosen/"},
        {"", "/env/", withPackage.dir(), "/env/"},
        {"", "", withPackage.dir(), withPackage.dir()},
        {"", "", withoutPackage.dir(), data},
        {"", "", withPackage.dir() + "missing/", data},
        {"", "", "", data},
    };
    for (const Row& row : rows)
        EXPECT_EQ(ReadingFolder(row.chosen, row.environment, row.executable, data), row.expected)
            << row.chosen << " | " << row.environment << " | " << row.executable;
}

} // namespace
} // namespace quantix
