// Windows only: what Windows sees of quantix.exe and quantix-cli.exe, copied beside this test:
// the window program is a GUI program (no console window of its own), and both carry the
// program icon, their version and a manifest that Windows reads as it should.
#include <gtest/gtest.h>

#include <cstring>
#include <cwctype>
#include <iterator>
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

// The manifest resource as it is stored: RT_MANIFEST, resource 1.
std::string manifestText(const std::wstring& path) {
    HMODULE image = ::LoadLibraryExW(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    if (!image) return {};
    std::string text;
    if (HRSRC found = ::FindResourceW(image, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24))) {
        const DWORD size = ::SizeofResource(image, found);
        if (HGLOBAL loaded = ::LoadResource(image, found))
            text.assign(static_cast<const char*>(::LockResource(loaded)), size);
    }
    ::FreeLibrary(image);
    return text;
}

// The activation context Windows makes of an executable's manifest when it starts it.
class ManifestContext {
public:
    explicit ManifestContext(const std::wstring& path) {
        ACTCTXW request{};
        request.cbSize = sizeof request;
        request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID;
        request.lpSource = path.c_str();
        request.lpResourceName = MAKEINTRESOURCEW(1);
        m_context = ::CreateActCtxW(&request);
    }
    ~ManifestContext() {
        if (valid()) ::ReleaseActCtx(m_context);
    }
    ManifestContext(const ManifestContext&) = delete;
    ManifestContext& operator=(const ManifestContext&) = delete;

    bool valid() const { return m_context != INVALID_HANDLE_VALUE; }

    // A setting of <windowsSettings>; "(none)" when the manifest does not set it.
    std::wstring setting(const wchar_t* space, const wchar_t* name) const {
        wchar_t value[256] = {};
        SIZE_T written = 0;
        if (!::QueryActCtxSettingsW(0, m_context, space, name, value, std::size(value), &written))
            return L"(none)";
        return value;
    }

    // Whether <compatibility> names the operating system `os`.
    bool supports(const GUID& os) const {
        std::vector<BYTE> buffer(4096);
        SIZE_T needed = 0;
        if (!::QueryActCtxW(0, m_context, nullptr, CompatibilityInformationInActivationContext,
                            buffer.data(), buffer.size(), &needed))
            return false;
        DWORD count = 0;
        std::memcpy(&count, buffer.data(), sizeof count);
        // An element is a GUID and its kind, since Windows 10 followed by the version tested
        // (8 bytes, so the list then starts at 8); the size written tells which.
        const bool withVersion = needed >= 8 + count * 32;
        const std::size_t first = withVersion ? 8 : 4;
        const std::size_t stride = withVersion ? 32 : 20;
        for (DWORD i = 0; i < count && first + (i + 1) * stride <= needed; ++i) {
            const BYTE* element = buffer.data() + first + i * stride;
            DWORD kind = 0;
            std::memcpy(&kind, element + sizeof(GUID), sizeof kind);
            if (kind == ACTCTX_COMPATIBILITY_ELEMENT_TYPE_OS &&
                std::memcmp(element, &os, sizeof os) == 0)
                return true;
        }
        return false;
    }

    // Where the common controls come from under this context, in lower case: with version 6
    // asked for, from its assembly in the side-by-side store rather than the system folder.
    // (Wine's own copy there says 5.81 of itself, so its version does not tell.)
    std::wstring commonControlsFile() const {
        ULONG_PTR cookie = 0;
        if (!::ActivateActCtx(m_context, &cookie)) return L"(not activated)";
        std::wstring file(MAX_PATH, L'\0');
        if (HMODULE controls = ::LoadLibraryW(L"comctl32.dll")) {
            file.resize(::GetModuleFileNameW(controls, file.data(), MAX_PATH));
            ::FreeLibrary(controls);
        } else {
            file = L"(not loaded)";
        }
        ::DeactivateActCtx(0, cookie);
        for (wchar_t& c : file)
            c = static_cast<wchar_t>(::towlower(c));
        return file;
    }

private:
    HANDLE m_context = INVALID_HANDLE_VALUE;
};

TEST(ExecutableResourcesTest, ManifestOfBothPrograms) {
    // {8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}: Windows 10 and 11.
    const GUID windows10 = {
        0x8e0f7a12, 0xbfb3, 0x4fe8, {0xb9, 0xa5, 0x48, 0xfd, 0x50, 0xa1, 0x5a, 0x9a}};
    for (const wchar_t* file : {L"quantix.exe", L"quantix-cli.exe"}) {
        const std::wstring path = besideThisTest(file);
        SCOPED_TRACE(narrow(path));
        const std::string text = manifestText(path);
        ASSERT_FALSE(text.empty()) << "no RT_MANIFEST resource 1";
        EXPECT_NE(text.find("name=\"Microsoft.Windows.Common-Controls\" version=\"6.0.0.0\""),
                  std::string::npos);

        const ManifestContext context(path);
        ASSERT_TRUE(context.valid()) << "Windows refuses the manifest: " << ::GetLastError();
        EXPECT_TRUE(context.supports(windows10));
        EXPECT_EQ(narrow(context.setting(L"http://schemas.microsoft.com/SMI/2016/WindowsSettings",
                                         L"dpiAwareness")),
                  "PerMonitorV2, PerMonitor");
        EXPECT_EQ(narrow(context.setting(L"http://schemas.microsoft.com/SMI/2005/WindowsSettings",
                                         L"dpiAware")),
                  "true/pm");
        EXPECT_NE(context.commonControlsFile().find(
                      L"\\winsxs\\amd64_microsoft.windows.common-controls_6595b64144ccf1df_6."),
                  std::wstring::npos)
            << narrow(context.commonControlsFile());
    }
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
