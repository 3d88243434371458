// What only POSIX folders can hold in the lock's place: pipes and symbolic links.
#include "platform/FolderLock.h"

#include "platform/FileSystem.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace quantix {
namespace {

using test::TempFolder;

// Opening a pipe for reading waits for a writer; the start hung there, deaf to SIGTERM.
TEST(FolderLockPosix, APipeInItsPlaceIsRefusedAtOnceAndLeft) {
    TempFolder folder;
    const std::string path = folder.file("Quantix.lock");
    ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    try {
        TFolderLock::TryTake(path);
        ADD_FAILURE() << "taken";
    } catch (const EFileSystemError& e) {
        EXPECT_EQ(e.step(), FileStep::Create);
        EXPECT_STREQ(e.what(), "File access denied");
    }
    // lstat looks at the entry without opening it, so this check cannot block on the pipe either.
    struct stat info {};
    ASSERT_EQ(::lstat(path.c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode));
}

TEST(FolderLockPosix, ALinkInItsPlaceIsReplacedAndWhatItNamesKept) {
    struct Row {
        const char* what;
        const char* target;
    };
    // The name "nowhere" is never created, so the second link points at nothing. The target file
    // exists in both rows and must stay untouched in both.
    const Row rows[] = {{"link to a file", "target"}, {"dangling link", "nowhere"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TempFolder folder;
        folder.write("target", "keep me");
        const std::string path = folder.file("Quantix.lock");
        ASSERT_EQ(::symlink(folder.file(row.target).c_str(), path.c_str()), 0);
        const auto lock = TFolderLock::TryTake(path);
        // The lock stays in its variable while the path is examined, because letting go of it
        // removes the file.
        ASSERT_NE(lock, nullptr);
        // symlink_status does not follow links. Asking about the path directly would also accept a
        // link that leads to a regular file.
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path)));
        EXPECT_EQ(folder.read("target"), "keep me");
    }
}

TEST(FolderLockPosix, TheFileNamesTheHolderForPeopleToRead) {
    TempFolder folder;
    // The old text is longer than any process number, so writing over it without cutting the file
    // short would leave a tail that the comparison below catches.
    folder.write("Quantix.lock", "a much longer text than a process number\n");
    const auto lock = TFolderLock::TryTake(folder.file("Quantix.lock"));
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(folder.read("Quantix.lock"), std::to_string(::getpid()) + "\n");
}

} // namespace
} // namespace quantix
