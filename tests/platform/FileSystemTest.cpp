/*
 * Checks saving and reading whole files against real folders. A save writes to a hidden temporary
 * beside the target, and the tests look at the folder's listing as well as the file's content, so
 * a temporary left behind shows up as an extra name. Failed saves must leave the old content and
 * report the step that failed. The rest covers the name pattern that marks a temporary, the
 * clean-up relying on it, and the size limit on reading.
 */
#include "platform/FileSystem.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

namespace quantix {
namespace {

using test::TempFolder;
using Names = std::vector<std::string>;

TEST(WholeFileWriter, WritesNewFilesAndReplacesOldOnes) {
    TempFolder folder;
    // Names with bytes 0x0A and 0x1A, a name of many two-byte characters whose temporary name
    // must be cut between characters, and a name with blanks.
    const std::string longName = "a" + [] {
        std::string s;
        for (int i = 0; i < 70; ++i) s += "\xC3\xA9";
        return s;
    }() + ".qx";
    // The literal is split after \x1A because the 'a' of "after" would otherwise be read as one
    // more hex digit. The zero byte is added as a character, since a C string ends at its first
    // zero.
    const std::string bytes = std::string("one\nline\r\n\x1A" "after") + '\0' + "zero";
    for (const std::string& name : {std::string("Work.qx"), longName, std::string("Gr\xC3\xB6\xC3\x9F" "e \xE2\x82\xAC.txt")}) {
        SCOPED_TRACE(name);
        // The order matters: the first content creates the file and the next two replace it with
        // ever shorter ones, so a tail of the old content would be noticed.
        for (const std::string& content : {bytes, std::string("second"), std::string()}) {
            WriteWholeFile(folder.file(name), content);
            EXPECT_EQ(folder.read(name), content);
        }
        EXPECT_EQ(folder.entries(), Names{name}) << "temporary left";
        // The next name starts with an empty folder again, which the check for exactly one entry
        // needs.
        std::filesystem::remove(test::pathOf(folder.file(name)));
    }
}

TEST(WholeFileWriter, NothingReachesTheTargetBeforeCommit) {
    TempFolder folder;
    folder.write("Work.qx", "old");
    {
        // Nothing commits this writer, so the end of the block destroys it with its write
        // abandoned.
        TWholeFileWriter writer(folder.file("Work.qx"));
        writer.Write("new", 3);
        EXPECT_EQ(folder.read("Work.qx"), "old");
        const Names entries = folder.entries();
        // Stops the test here if the count is wrong, as entries[0] is read next. The temporary
        // comes first because '.' (0x2E) sorts before 'W' (0x57).
        ASSERT_EQ(entries.size(), 2u);
        EXPECT_TRUE(IsWholeFileTemporary(entries[0])) << entries[0];
        EXPECT_EQ(entries[0].front(), '.') << "the temporary is hidden";
    }
    EXPECT_EQ(folder.read("Work.qx"), "old");
    EXPECT_EQ(folder.entries(), Names{"Work.qx"}) << "an abandoned write removes its temporary";
}

TEST(WholeFileWriter, FailuresKeepTheOldFileAndSayWhichStepFailed) {
    TempFolder folder;
    folder.write("Work.qx", "old");
    // Fails the way the system's write does, with -1 and the cause in errno; the reason text
    // expected below stems from ENOSPC.
    const SystemWrite diskFull = [](int, const void*, std::size_t) -> long {
        errno = ENOSPC;
        return -1;
    };
    try {
        TWholeFileWriter writer(folder.file("Work.qx"), diskFull);
        writer.Write("new", 3);
        FAIL() << "written";
    } catch (const EFileSystemError& e) {
        EXPECT_EQ(e.step(), FileStep::Write);
        EXPECT_STREQ(e.what(), "Disk full");
        EXPECT_EQ(e.reason(), "No space left on device");
    }
    // The writer was destroyed while the exception left the try block, so its temporary must be
    // gone by now.
    EXPECT_EQ(folder.entries(), Names{"Work.qx"});
    EXPECT_EQ(folder.read("Work.qx"), "old");

    struct Row {
        const char* name;
        std::string path;
        const char* message;
        const char* reason; // more precise than the message, for the user who must fix it
    };
    std::filesystem::create_directory(folder.file("Dir"));
    // All three rows must fail at the Create step, so even a folder in the target's place is
    // noticed before any content is written.
    const std::vector<Row> rows = {
        {"missing folder", folder.file("none/Work.qx"), "File not found",
         "No such file or directory"},
        {"a folder in the way", folder.file("Dir"), "File access denied", "Is a directory"},
        {"no file name", folder.dir(), "Invalid filename", "Invalid argument"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            WriteWholeFile(row.path, "x");
            ADD_FAILURE() << "written";
        } catch (const EFileSystemError& e) {
            EXPECT_EQ(e.step(), FileStep::Create);
            EXPECT_STREQ(e.what(), row.message);
            EXPECT_EQ(e.reason(), row.reason);
        }
    }
    EXPECT_EQ(folder.entries(), (Names{"Dir", "Work.qx"}));
}

TEST(WholeFileWriter, LeftOverTemporariesAreRemovedAndNothingElse) {
    TempFolder folder;
    // The name a save killed half-way leaves behind.
    std::string leftover;
    {
        // Takes the name from a live writer, so the clean-up is tested against what is really
        // produced. The writer removes its file at the end of this block, and the test writes it
        // again below.
        TWholeFileWriter writer(folder.file("Work.qx"));
        writer.Write("half", 4);
        leftover = folder.entries().at(0);
    }
    // Each name misses some part of the pattern: the leading dot, the two numbers, or .tmp as the
    // very end.
    const Names kept = {"Work.qx", "Work.qx.1-0.tmp", "notes.tmp", ".hidden", ".Work.qx.1-0.tmp.qx"};
    folder.write(leftover, "half");
    folder.write(".Other.qx.77-3.tmp", "");
    for (const std::string& name : kept) folder.write(name, "mine");
    std::filesystem::create_directory(test::pathOf(folder.file(".Dir.qx.5-0.tmp")));

    // The two are the leftover of Work.qx and the made-up one of Other.qx; the numbers in the name
    // need not belong to this process.
    EXPECT_EQ(RemoveWholeFileTemporaries(folder.dir()), 2);
    Names want = kept;
    want.push_back(".Dir.qx.5-0.tmp"); // a folder is never one of them
    std::sort(want.begin(), want.end());
    EXPECT_EQ(folder.entries(), want);
    // A folder that does not exist counts as nothing to remove and is no error.
    EXPECT_EQ(RemoveWholeFileTemporaries(folder.file("missing")), 0);
}

TEST(WholeFileWriter, TemporaryNamePattern) {
    struct Row {
        const char* name;
        bool temporary;
    };
    // A temporary is a dot, a name of at least one character, a dot, digits, a hyphen, digits and
    // .tmp in lower case. The name may hold dots itself: .Work.qx.123-0.tmp splits into Work.qx,
    // 123 and 0.
    const std::vector<Row> rows = {
        {".Work.qx.123-0.tmp", true},
        {".Currency.txt.9-12.tmp", true},
        {".a.1-0.tmp", true},
        {"Work.qx", false},
        {"Work.qx.123-0.tmp", false},   // not hidden: the user's own
        {".Work.qx.123-.tmp", false},
        {".Work.qx.-0.tmp", false},
        {".Work.qx.12a-0.tmp", false},
        {".Work.qx.123-0.tmp.qx", false},
        {"..1-0.tmp", false},           // no name before the pid
        {".Work.qx.123-0.TMP", false},
        {".tmp", false},
    };
    for (const Row& row : rows) EXPECT_EQ(IsWholeFileTemporary(row.name), row.temporary) << row.name;
}

TEST(ReadWholeFile, ALimitRefusesALargerFileAndOnlyThat) {
    TempFolder folder;
    folder.write("rates.xml", std::string(100, 'x'));
    std::filesystem::create_directory(test::pathOf(folder.file("Folder.xml")));
    // The limit is inclusive: 100 bytes pass with a limit of 100 and are refused with 99.
    EXPECT_EQ(ReadWholeFile(folder.file("rates.xml"), 100), std::string(100, 'x'));
    EXPECT_EQ(ReadWholeFile(folder.file("rates.xml")).size(), 100u);
    try {
        ReadWholeFile(folder.file("rates.xml"), 99);
        ADD_FAILURE() << "read";
    } catch (const EFileTooLarge& e) {
        EXPECT_EQ(e.limit(), 99u);
        EXPECT_STREQ(e.what(), "The file is larger than 99 bytes");
    }
    // A folder is no file, whatever the limit; a missing file says so.
    struct Row {
        const char* name;
        const char* message;
    };
    for (const Row& row :
         {Row{"Folder.xml", "File access denied"}, Row{"none.xml", "File not found"}}) {
        SCOPED_TRACE(row.name);
        try {
            // The limit is far above anything here, so the failure can only come from opening.
            ReadWholeFile(folder.file(row.name), 1024);
            ADD_FAILURE() << "read";
        } catch (const EFileSystemError& e) {
            EXPECT_EQ(e.step(), FileStep::Open);
            EXPECT_STREQ(e.what(), row.message);
        }
    }
}

} // namespace
} // namespace quantix
