/*
 * Reads one string value of the current user's registry as UTF-8. ReadUserRegistryString() widens
 * the names, opens the key, asks for type and size, reads the data, cuts it at the first zero,
 * expands it if its type asks for that, and narrows it. Every break out of the retry loop still
 * reaches the single RegCloseKey().
 */
#include "platform/Registry.h"

#include <vector>

#include <windows.h>

namespace quantix {

namespace {

// With no error flag, malformed UTF-8 is replaced rather than refused, so a bad name simply fails
// to match a key.
std::wstring widen(const std::string& text) {
    if (text.empty()) return {};
    const int size =
        ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(size > 0 ? size : 0), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(),
                          size);
    return wide;
}

std::string narrow(const std::wstring& wide) {
    if (wide.empty()) return {};
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                           nullptr, 0, nullptr, nullptr);
    std::string text(static_cast<std::size_t>(size > 0 ? size : 0), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), text.data(), size,
                          nullptr, nullptr);
    return text;
}

// Up to the first terminating zero: a stored string need not end with one, or may hold more.
std::wstring untilZero(const std::vector<wchar_t>& units) {
    std::wstring text(units.begin(), units.end());
    const std::size_t end = text.find(L'\0');
    if (end != std::wstring::npos) text.resize(end);
    return text;
}

// The size includes the terminating zero, which untilZero() drops again. If either call fails, the
// text is returned unexpanded.
std::wstring expanded(const std::wstring& text) {
    const DWORD size = ::ExpandEnvironmentStringsW(text.c_str(), nullptr, 0);
    if (size == 0) return text;
    std::vector<wchar_t> buffer(size);
    if (::ExpandEnvironmentStringsW(text.c_str(), buffer.data(), size) == 0) return text;
    return untilZero(buffer);
}

} // namespace

std::optional<std::string> ReadUserRegistryString(const std::string& subKey,
                                                  const std::string& valueName) {
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, widen(subKey).c_str(), 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS)
        return std::nullopt;
    const std::wstring name = widen(valueName);
    const wchar_t* namePointer = valueName.empty() ? nullptr : name.c_str();
    std::optional<std::string> result;
    DWORD type = REG_NONE;
    DWORD bytes = 0;
    // The value may change between asking its size and reading it; ask again then.
    for (int attempt = 0; attempt < 3; ++attempt) {
        // With no buffer this call only reports the type and the size in bytes.
        if (::RegQueryValueExW(key, namePointer, nullptr, &type, nullptr, &bytes) != ERROR_SUCCESS)
            break;
        if (type != REG_SZ && type != REG_EXPAND_SZ) break;
        // The extra unit makes up for the division rounding down: 7 bytes give 3 + 1 = 4 units,
        // room for 8 bytes.
        std::vector<wchar_t> units(bytes / sizeof(wchar_t) + 1, L'\0');
        DWORD read = static_cast<DWORD>(units.size() * sizeof(wchar_t));
        const LSTATUS status = ::RegQueryValueExW(key, namePointer, nullptr, &type,
                                                  reinterpret_cast<BYTE*>(units.data()), &read);
        // The value grew since its size was asked. After three such rounds the result stays empty.
        if (status == ERROR_MORE_DATA) continue;
        // The type is checked again because the second query may already see a different value.
        if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) break;
        // `read` now holds the bytes really stored, so the unused tail goes.
        units.resize(read / sizeof(wchar_t));
        const std::wstring text = untilZero(units);
        // An empty stored string gives an empty text, which differs from the nullopt of a missing
        // value.
        result = narrow(type == REG_EXPAND_SZ ? expanded(text) : text);
        break;
    }
    ::RegCloseKey(key);
    return result;
}

} // namespace quantix
