// Windows only: the registry reader against values of every kind, under a scratch key of the
// test's own below HKEY_CURRENT_USER (Wine's prefix has one of its own).
#include "platform/Registry.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <windows.h>

namespace quantix {
namespace {

// The process id keeps two runs at the same time from sharing, and deleting, one key. The text
// must stay ASCII, because keyName() narrows it one character at a time.
const std::wstring kScratchKey =
    L"Software\\Quantix test " + std::to_wstring(::GetCurrentProcessId());

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, kScratchKey.c_str(), 0, nullptr, 0,
                                    KEY_ALL_ACCESS, nullptr, &m_key, nullptr),
                  ERROR_SUCCESS);
    }
    // Deleting the tree takes the key, its values and any subkeys, so the next test starts with no
    // default value, as some of the tests below require.
    void TearDown() override {
        ::RegCloseKey(m_key);
        ::RegDeleteTreeW(HKEY_CURRENT_USER, kScratchKey.c_str());
    }
    // A null value name addresses the key's default value. The data is stored with exactly the
    // byte count given, so a caller can leave out the terminating zero.
    void setDefault(DWORD type, const void* data, DWORD bytes) {
        ASSERT_EQ(::RegSetValueExW(m_key, nullptr, 0, type, static_cast<const BYTE*>(data), bytes),
                  ERROR_SUCCESS);
    }
    static std::string keyName() { return std::string(kScratchKey.begin(), kScratchKey.end()); }

    HKEY m_key = nullptr;
};

TEST_F(RegistryTest, OnlyStringValuesCount) {
    static const wchar_t kText[] = L"C:\\Program Files\\My Calc\\calc.exe /x";
    static const wchar_t kExpand[] = L"%SystemRoot%\\calc.exe";
    static const wchar_t kCyrillic[] = L"C:\\\x041A\x0432\x0430\x043D\x0442\\calc.exe";
    // The literal's own zero follows the written one, which gives the double zero that ends a
    // REG_MULTI_SZ list.
    static const wchar_t kList[] = L"calc.exe\0other\0";
    static const DWORD kNumber = 0x6163; // the bytes "ca"
    // In UTF-16 these four bytes read as "ca", so a reader that ignored the type would return
    // text. The rows pass 4 to leave out the literal's fifth byte.
    static const char kBinary[] = "c\0a\0";
    wchar_t root[MAX_PATH];
    // The expected expansion comes from this process's own environment, since the Windows folder
    // differs between machines.
    ASSERT_GT(::GetEnvironmentVariableW(L"SystemRoot", root, MAX_PATH), 0u);
    std::string rootText;
    for (const wchar_t* c = root; *c; ++c)
        rootText += static_cast<char>(*c); // ASCII

    struct Row {
        const char* name;
        DWORD type;
        const void* data;
        DWORD bytes;
        // Kept apart from an empty string: an empty REG_SZ is a value and gives "", while a value
        // of another type gives nullopt.
        std::optional<std::string> expected;
    };
    // sizeof counts the terminating zero, and the second row takes off its two bytes. Results are
    // expected in UTF-8: U+041A, for instance, comes back as D0 9A.
    const std::vector<Row> rows = {
        {"REG_SZ", REG_SZ, kText, sizeof kText, "C:\\Program Files\\My Calc\\calc.exe /x"},
        {"REG_SZ without its zero", REG_SZ, kText, sizeof kText - sizeof(wchar_t),
         "C:\\Program Files\\My Calc\\calc.exe /x"},
        {"REG_SZ outside the ANSI code page", REG_SZ, kCyrillic, sizeof kCyrillic,
         "C:\\\xD0\x9A\xD0\xB2\xD0\xB0\xD0\xBD\xD1\x82\\calc.exe"},
        {"empty REG_SZ", REG_SZ, L"", sizeof(wchar_t), ""},
        {"REG_EXPAND_SZ", REG_EXPAND_SZ, kExpand, sizeof kExpand, rootText + "\\calc.exe"},
        {"REG_MULTI_SZ", REG_MULTI_SZ, kList, sizeof kList, std::nullopt},
        {"REG_DWORD", REG_DWORD, &kNumber, sizeof kNumber, std::nullopt},
        {"REG_BINARY", REG_BINARY, kBinary, 4, std::nullopt},
        {"REG_NONE", REG_NONE, kBinary, 4, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row overwrites the same default value, type included, so no row depends on the one
        // before.
        setDefault(row.type, row.data, row.bytes);
        EXPECT_EQ(ReadUserRegistryString(keyName()), row.expected);
    }
}

TEST_F(RegistryTest, NamedValueIsReadByItsName) {
    static const wchar_t kAddress[] = L"http://127.0.0.1:8080/rates.xml";
    ASSERT_EQ(::RegSetValueExW(m_key, L"RatesSource", 0, REG_SZ,
                               reinterpret_cast<const BYTE*>(kAddress), sizeof kAddress),
              ERROR_SUCCESS);
    EXPECT_EQ(ReadUserRegistryString(keyName(), "RatesSource"), "http://127.0.0.1:8080/rates.xml");
    EXPECT_EQ(ReadUserRegistryString(keyName()), std::nullopt); // not the default value
    EXPECT_EQ(ReadUserRegistryString(keyName(), "Other"), std::nullopt);
}

TEST_F(RegistryTest, MissingKeyOrValueGivesNothingAndCreatesNothing) {
    EXPECT_EQ(ReadUserRegistryString(keyName()), std::nullopt); // the key has no default value
    const std::string missing = keyName() + "\\missing";
    EXPECT_EQ(ReadUserRegistryString(missing), std::nullopt);
    // Opened, not created, so that the check itself cannot make the key whose absence it tests.
    HKEY key = nullptr;
    EXPECT_NE(
        ::RegOpenKeyExW(HKEY_CURRENT_USER, (kScratchKey + L"\\missing").c_str(), 0, KEY_READ, &key),
        ERROR_SUCCESS);
}

TEST_F(RegistryTest, MachineWideValueIsNotTheUsers) {
    // A machine-wide key of the same name must not count for the user.
    HKEY machine = nullptr;
    // The suffix gives a name that the fixture never creates under HKEY_CURRENT_USER, so any text
    // read back could only come from the machine-wide key.
    const std::wstring machineKey = kScratchKey + L" machine";
    if (::RegCreateKeyExW(HKEY_LOCAL_MACHINE, machineKey.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS,
                          nullptr, &machine, nullptr) != ERROR_SUCCESS)
        GTEST_SKIP() << "no write access to HKEY_LOCAL_MACHINE";
    static const wchar_t kText[] = L"calc.exe";
    ::RegSetValueExW(machine, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(kText),
                     sizeof kText);
    ::RegCloseKey(machine);
    // EXPECT, unlike ASSERT, carries on after a failure, so the machine-wide key is still deleted
    // below.
    EXPECT_EQ(ReadUserRegistryString(keyName() + " machine"), std::nullopt);
    ::RegDeleteTreeW(HKEY_LOCAL_MACHINE, machineKey.c_str());
}

} // namespace
} // namespace quantix
