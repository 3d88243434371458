// What only Windows does: the MAX_PATH limit of its calls (Wine takes long paths in either
// form, so the first test shows the form the calls are given), and no replacing of a file that
// another program holds open.
#include "platform/FileSystem.h"
#include "platform/FileSystemDetail.h"

#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include <windows.h>

namespace quantix {
namespace {

using file_detail::systemPath;

TEST(WindowsPaths, LongPathsTakeTheLongFormAndShortOnesStayAsGiven) {
    const std::string a(120, 'a');
    const std::string b(120, 'b');
    const std::wstring wa(120, L'a');
    const std::wstring wb(120, L'b');
    const std::string omegas = [] {
        std::string s;
        for (int i = 0; i < 200; ++i) s += "\xCE\xA9";
        return s;
    }();
    struct Row {
        const char* name;
        std::string path;
        std::wstring system;
    };
    const std::vector<Row> rows = {
        {"short", "C:\\Data\\Work.qx", L"C:\\Data\\Work.qx"},
        {"short with '/'", "C:/Data/./Work.qx", L"C:/Data/./Work.qx"},
        {"just short enough", "C:\\" + std::string(243, 'x'), L"C:\\" + std::wstring(243, L'x')},
        // 403 bytes of UTF-8, but 203 units of UTF-16: what counts is the system's length.
        {"long in bytes only", "C:\\" + omegas, L"C:\\" + std::wstring(200, L'\x03A9')},
        {"long", "C:\\" + a + "/" + b + "\\.\\x\\..\\Work.qx",
         L"\\\\?\\C:\\" + wa + L"\\" + wb + L"\\Work.qx"},
        {"long on a share", "\\\\server\\share\\" + a + "\\" + b + "\\Work.qx",
         L"\\\\?\\UNC\\server\\share\\" + wa + L"\\" + wb + L"\\Work.qx"},
        {"already in the long form", "\\\\?\\C:\\" + a + "/" + b + "/Work.qx",
         L"\\\\?\\C:\\" + wa + L"\\" + wb + L"\\Work.qx"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(systemPath(row.path, FileStep::Open), row.system);
    }

    // A relative long path is made absolute against the current folder.
    const std::wstring relative = systemPath(a + "\\" + b + "\\Work.qx", FileStep::Open);
    EXPECT_EQ(relative.rfind(L"\\\\?\\", 0), 0u) << "no long form";
    EXPECT_TRUE(relative.ends_with(L"\\" + wa + L"\\" + wb + L"\\Work.qx"));

    // A byte no UTF-8 has, an encoded surrogate, an overlong '/', a character cut off.
    for (const std::string& bad :
         {std::string("C:\\bad\xFF.qx"), std::string("C:\\\xED\xA0\x80.qx"),
          std::string("C:\\a\xC0\xAF" "b.qx"), "C:\\" + a + "\\" + b + "\xC3"}) {
        SCOPED_TRACE(bad);
        try {
            systemPath(bad, FileStep::Create);
            ADD_FAILURE() << "converted";
        } catch (const EFileSystemError& e) {
            EXPECT_EQ(e.step(), FileStep::Create);
            EXPECT_STREQ(e.what(), "Invalid filename");
        }
    }
}

// A folder over MAX_PATH deep, made and removed in the long form so that the test itself
// works on Windows too.
class DeepFolder {
public:
    explicit DeepFolder(const test::TempFolder& base) : m_base(test::pathOf(base.dir()).wstring()) {
        std::wstring path = m_base;
        std::string utf8 = base.dir();
        for (char level : {'p', 'q', 'r'}) {
            path += std::wstring(100, static_cast<wchar_t>(level)) + L"\\";
            utf8 += std::string(100, level) + "\\";
            m_levels.push_back(path);
            EXPECT_TRUE(::CreateDirectoryW((L"\\\\?\\" + path).c_str(), nullptr));
        }
        m_dir = utf8;
    }
    ~DeepFolder() {
        WIN32_FIND_DATAW entry;
        const std::wstring inner = L"\\\\?\\" + m_levels.back();
        const HANDLE handle = ::FindFirstFileW((inner + L"*").c_str(), &entry);
        if (handle != INVALID_HANDLE_VALUE) {
            do {
                ::DeleteFileW((inner + entry.cFileName).c_str());
            } while (::FindNextFileW(handle, &entry));
            ::FindClose(handle);
        }
        for (auto level = m_levels.rbegin(); level != m_levels.rend(); ++level)
            ::RemoveDirectoryW((L"\\\\?\\" + *level).c_str());
    }
    const std::string& dir() const { return m_dir; }

private:
    std::wstring m_base;
    std::vector<std::wstring> m_levels;
    std::string m_dir;
};

TEST(WindowsPaths, FilesDeeperThanMaxPathAreWrittenReadListedAndReplaced) {
    test::TempFolder base;
    const DeepFolder deep(base);
    const std::string file = deep.dir() + "Work.qx";
    ASSERT_GT(file.size(), std::size_t(MAX_PATH));

    WriteWholeFile(file, "first");
    WriteWholeFile(file, "second");
    EXPECT_EQ(ReadWholeFile(file), "second");
    EXPECT_EQ(KindOfPath(file), PathKind::File);
    EXPECT_EQ(KindOfPath(deep.dir()), PathKind::Folder);
    EXPECT_EQ(ListFolder(deep.dir()), std::vector<std::string>{"Work.qx"});

    WriteWholeFile(deep.dir() + ".Work.qx.1-0.tmp", "left by a killed save");
    EXPECT_EQ(RemoveWholeFileTemporaries(deep.dir()), 1);
    EXPECT_EQ(ListFolder(deep.dir()), std::vector<std::string>{"Work.qx"});
}

TEST(WindowsReplace, AFileHeldOpenForAMomentIsReplacedOnceReleased) {
    test::TempFolder folder;
    const std::string file = folder.file("Work.qx");
    folder.write("Work.qx", "old");
    const auto holdOpen = [&] {
        // What a virus scanner does to a file just written: it reads it, sharing reading only.
        const HANDLE handle = ::CreateFileW(test::pathOf(file).wstring().c_str(), GENERIC_READ,
                                            FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        EXPECT_NE(handle, INVALID_HANDLE_VALUE);
        return handle;
    };

    HANDLE handle = holdOpen();
    std::thread release([handle] {
        ::Sleep(150);
        ::CloseHandle(handle);
    });
    try {
        WriteWholeFile(file, "new");
    } catch (const EFileSystemError& e) {
        ADD_FAILURE() << e.what();
    }
    release.join();
    EXPECT_EQ(folder.read("Work.qx"), "new");
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"Work.qx"});

    // Held for good: the save fails as denied access and leaves the old file alone.
    handle = holdOpen();
    try {
        WriteWholeFile(file, "newer");
        ADD_FAILURE() << "replaced";
    } catch (const EFileSystemError& e) {
        EXPECT_EQ(e.step(), FileStep::Replace);
        EXPECT_STREQ(e.what(), "File access denied");
    }
    ::CloseHandle(handle);
    EXPECT_EQ(folder.read("Work.qx"), "new");
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"Work.qx"});
}

} // namespace
} // namespace quantix
