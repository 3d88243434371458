// The folder's lock as every system holds it: by the operating system, for as long as the
// holding process lives and not a moment longer, whatever the file says.
#include "platform/FolderLock.h"

#include "platform/FileSystem.h"

#include "ChildProcess.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace quantix {
namespace {

using test::TempFolder;

TEST(FolderLock, HeldByOneAtATimeAndRemovedWhenLetGo) {
    TempFolder folder;
    const std::string path = folder.file("Quantix.lock");
    auto first = TFolderLock::TryTake(path);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(KindOfPath(path), PathKind::File);
    EXPECT_EQ(TFolderLock::TryTake(path), nullptr);
    EXPECT_EQ(TFolderLock::TryTake(path), nullptr) << "a refused try changed nothing";
    first.reset();
    EXPECT_EQ(KindOfPath(path), PathKind::Missing);
    EXPECT_NE(TFolderLock::TryTake(path), nullptr);
}

TEST(FolderLock, WhatTheFileSaysNeverKeepsItFromBeingTaken) {
    struct Row {
        const char* what;
        std::string content;
    };
    const std::vector<Row> rows = {
        {"empty", ""},
        {"garbage", "\x01\xfe zz\n\n"},
        {"a process that is gone", "2147483646\n"},
        // What Windows gives a new process after a crash: the very number the file names.
        {"this process's own number", std::to_string(test::CurrentProcessId()) + "\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TempFolder folder;
        folder.write("Quantix.lock", row.content);
        EXPECT_NE(TFolderLock::TryTake(folder.file("Quantix.lock")), nullptr);
    }
}

TEST(FolderLock, AFolderInItsPlaceOrAMissingFolderIsRefusedWithTheReason) {
    TempFolder folder;
    std::filesystem::create_directory(test::pathOf(folder.file("Quantix.lock")));
    struct Row {
        const char* what;
        std::string path;
        const char* message;
    };
    const std::vector<Row> rows = {
        {"a folder of that name", folder.file("Quantix.lock"), "File access denied"},
        {"no such folder", folder.file("gone/Quantix.lock"), "File not found"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        try {
            TFolderLock::TryTake(row.path);
            ADD_FAILURE() << "taken";
        } catch (const EFileSystemError& e) {
            EXPECT_EQ(e.step(), FileStep::Create);
            EXPECT_STREQ(e.what(), row.message);
        }
    }
    EXPECT_EQ(KindOfPath(folder.file("Quantix.lock")), PathKind::Folder) << "left as it was";
}

// A copy that crashed or was killed: the system let go of its lock, though its file remains
// (on POSIX) naming a process that may come back with the same number.
TEST(FolderLock, AHolderKilledByForceLeavesItFree) {
    TempFolder folder;
    const std::string path = folder.file("Quantix.lock");
    const std::string ready = folder.file("ready");
    test::ChildProcess holder(test::ProgramBesideTest("qx_lock_holder"), {path, ready});
    // Bounded only so that a broken holder cannot hang the suite.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (KindOfPath(ready) != PathKind::File && holder.Running() &&
           std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(KindOfPath(ready), PathKind::File) << "the holder ended before it held the lock";
    EXPECT_EQ(TFolderLock::TryTake(path), nullptr) << "held by the other process";

    holder.Kill();
    EXPECT_NE(TFolderLock::TryTake(path), nullptr);
}

} // namespace
} // namespace quantix
