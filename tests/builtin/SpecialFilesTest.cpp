// Files that are no regular files, which only POSIX systems let a test make.
#include "builtin/CurrencyFile.h"

#include "model/Category.h"
#include "platform/Exception.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace quantix {
namespace {

TEST(SpecialFiles, APipeNamedLikeTheRateFileIsRefusedWithoutWaiting) {
    test::TempFolder folder;
    ASSERT_EQ(::mkfifo(folder.file("Currency.txt").c_str(), 0600), 0);
    // Opening a pipe for reading waits for a writer unless told not to; end a hang quickly.
    ::alarm(20);
    TCategory currency;
    try {
        ReadCurrencyUnits(currency, folder.dir());
        ADD_FAILURE() << "read";
    } catch (const EInOutError& e) {
        EXPECT_STREQ(e.what(), "File access denied");
    }
    ::alarm(0);
    struct stat info {};
    ASSERT_EQ(::stat(folder.file("Currency.txt").c_str(), &info), 0);
    EXPECT_TRUE(S_ISFIFO(info.st_mode)) << "the pipe was replaced";
    EXPECT_EQ(currency.UnitCount(), 0) << "nothing read";
}

} // namespace
} // namespace quantix
