// Windows only: what Windows sees of quantix.exe and quantix-cli.exe, copied beside this test:
// the window program is a GUI program (no console window of its own), and both carry the
// program icon and their version.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <windows.h>

namespace {

// A null module handle gives the path of the running test itself. Everything after its last slash
// or backslash is replaced by name, so the result lies in the test's own directory.
std::wstring besideThisTest(const wchar_t* name) {
    std::wstring path(MAX_PATH, L'\0');
    // The call returns the number of characters written, so this cuts the unused zeros off the
    // MAX_PATH buffer.
    path.resize(::GetModuleFileNameW(nullptr, path.data(), MAX_PATH));
    return path.substr(0, path.find_last_of(L"\\/") + 1) + name;
}

// Reads the subsystem from the PE headers of a mapped file without running it. A file that cannot
// be loaded gives 0, which equals neither expected value, so the test fails.
WORD subsystemOf(const std::wstring& path) {
    HMODULE image = ::LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!image) return 0;
    // The flag's low bits mark a data-file mapping; the headers start at the aligned address.
    const auto* base =
        reinterpret_cast<const BYTE*>(reinterpret_cast<ULONG_PTR>(image) & ~ULONG_PTR(3));
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    // The DOS header holds the offset of the PE headers, counted from the start of the mapping.
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    const WORD subsystem = nt->OptionalHeader.Subsystem;
    ::FreeLibrary(image);
    return subsystem;
}

// Looks for the icon group with the number 1 only; an icon under another number or a name does not
// count.
bool hasIcon(const std::wstring& path) {
    HMODULE image = ::LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!image) return false;
    const LPCWSTR groupIcon = MAKEINTRESOURCEW(14); // RT_GROUP_ICON
    const bool found = ::FindResourceW(image, MAKEINTRESOURCEW(1), groupIcon) != nullptr;
    ::FreeLibrary(image);
    return found;
}

// Each failing step returns its own text in brackets, so a failed comparison shows how far the
// reading got.
std::wstring versionText(const std::wstring& path, const wchar_t* field) {
    DWORD ignored = 0;
    const DWORD size = ::GetFileVersionInfoSizeW(path.c_str(), &ignored);
    if (size == 0) return L"(no version information)";
    std::vector<BYTE> info(size);
    if (!::GetFileVersionInfoW(path.c_str(), 0, size, info.data())) return L"(unreadable)";
    void* value = nullptr;
    UINT length = 0;
    // The query names one language and code page table; a string stored under any other table
    // gives "(missing)".
    const std::wstring query = std::wstring(L"\\StringFileInfo\\040904B0\\") + field;
    if (!::VerQueryValueW(info.data(), query.c_str(), &value, &length) || length == 0)
        return L"(missing)";
    // The value points into info, so it is copied into the returned string before the buffer is
    // freed.
    return static_cast<const wchar_t*>(value);
}

std::string narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end()); // ASCII here
}

TEST(ExecutableResourcesTest, GuiProgramWithIconAndVersion) {
    struct Row {
        const wchar_t* file;
        WORD subsystem;
    };
    const Row rows[] = {
        {L"quantix.exe", IMAGE_SUBSYSTEM_WINDOWS_GUI},
        {L"quantix-cli.exe", IMAGE_SUBSYSTEM_WINDOWS_CUI},
    };
    for (const Row& row : rows) {
        const std::wstring path = besideThisTest(row.file);
        SCOPED_TRACE(narrow(path));
        EXPECT_EQ(subsystemOf(path), row.subsystem);
        EXPECT_TRUE(hasIcon(path));
        EXPECT_EQ(narrow(versionText(path, L"ProductVersion")), QUANTIX_VERSION_TEXT);
        EXPECT_EQ(narrow(versionText(path, L"OriginalFilename")), narrow(row.file));
        EXPECT_EQ(narrow(versionText(path, L"ProductName")), "Quantix");
    }
}

} // namespace
