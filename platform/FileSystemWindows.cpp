// Windows: every path crosses into the system as UTF-16 through the wide calls, files are
// binary, and errors come from the system's own codes.
#include "platform/FileSystem.h"
#include "platform/FileSystemDetail.h"

#include <cerrno>
#include <climits>
#include <algorithm>
#include <utility>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace quantix {

namespace {

constexpr std::size_t kMaxNameUnits = 255; // UTF-16 units of one name in a path

std::wstring widen(const std::string& text, FileStep step) {
    if (text.empty()) return {};
    const int size = ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(),
                                           static_cast<int>(text.size()), nullptr, 0);
    if (size <= 0) throw EFileSystemError(step, EINVAL);
    std::wstring wide(static_cast<std::size_t>(size), L'\0');
    ::MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(),
                          static_cast<int>(text.size()), wide.data(), size);
    // Not every file system (nor Wine) reports a name longer than any it can hold as such.
    std::size_t run = 0;
    for (wchar_t c : wide) {
        run = (c == L'/' || c == L'\\') ? 0 : run + 1;
        if (run > kMaxNameUnits) throw EFileSystemError(step, ENAMETOOLONG);
    }
    return wide;
}

// Empty for a name that is no valid UTF-16 (a lone surrogate), which no UTF-8 text can name.
std::string narrow(const wchar_t* wide) { return file_detail::utf8FromWide(wide); }

} // namespace

// Unless a path is given in the long form "\\?\C:\..." Windows refuses it from MAX_PATH units
// on (from MAX_PATH - 12 for a folder), however short each name in it: a deep program folder
// or a long caption made every save fail. The long form is taken literally by the system, so
// such a path is first made absolute and clean ('/' to '\', no "." or "..").
std::wstring file_detail::systemPath(const std::string& path, FileStep step) {
    std::wstring wide = widen(path, step);
    if (wide.size() < MAX_PATH - 12) return wide;
    if (wide.starts_with(L"\\\\?\\")) {
        std::replace(wide.begin(), wide.end(), L'/', L'\\');
        return wide;
    }
    if (wide.starts_with(L"\\\\.\\")) return wide; // a device
    std::wstring full(wide.size() + MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetFullPathNameW(wide.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (length == 0) throw EFileSystemError(step, EINVAL);
        if (length < full.size()) {
            full.resize(length);
            break;
        }
        full.resize(length); // too small: the length needed, its zero included
    }
    if (full.starts_with(L"\\\\?\\") || full.starts_with(L"\\\\.\\")) return full;
    if (full.starts_with(L"\\\\")) return L"\\\\?\\UNC\\" + full.substr(2); // \\server\share\...
    return L"\\\\?\\" + full;
}

std::string file_detail::utf8FromWide(const wchar_t* wide) {
    const int size = ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide, -1, nullptr, 0,
                                           nullptr, nullptr);
    if (size <= 1) return {};
    std::string text(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide, -1, text.data(), size, nullptr,
                          nullptr);
    text.pop_back(); // the terminating zero
    return text;
}

namespace {

using file_detail::systemPath;

// A path through a file reads to Windows as a folder that is not there; the program calls
// that an invalid name, as it does elsewhere.
bool passesThroughAFile(const std::string& path) {
    for (std::size_t i = 0; i < path.size(); ++i) {
        if (!IsPathSeparator(path[i]) || i == 0) continue;
        const DWORD attributes =
            ::GetFileAttributesW(systemPath(path.substr(0, i), FileStep::Open).c_str());
        if (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY))
            return true;
    }
    return false;
}

// The system's own text for a code, in the user's language, without its closing period and
// line end, so that it reads well inside a message: the reason of a listing that failed, and
// of a code no errno value stands for.
std::string systemText(DWORD code) {
    wchar_t* text = nullptr;
    const DWORD length = ::FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::string reason = length > 0 ? narrow(text) : std::string();
    if (text) ::LocalFree(text);
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' ||
                               reason.back() == ' ' || reason.back() == '.'))
        reason.pop_back();
    return reason.empty() ? "Unknown error " + std::to_string(code) : reason;
}

} // namespace

EFileSystemError file_detail::systemError(FileStep step, unsigned long code,
                                          const std::string& path) {
    switch (code) {
    case ERROR_PATH_NOT_FOUND:
        if (passesThroughAFile(path)) return EFileSystemError(step, ENOTDIR);
        return EFileSystemError(step, ENOENT);
    case ERROR_FILE_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
        return EFileSystemError(step, ENOENT);
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY:
    case ERROR_INVALID_PARAMETER:
        return EFileSystemError(step, EINVAL);
    case ERROR_TOO_MANY_OPEN_FILES:
        return EFileSystemError(step, EMFILE);
    case ERROR_ACCESS_DENIED:
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EFileSystemError(step, EACCES);
    case ERROR_WRITE_PROTECT:
        return EFileSystemError(step, EROFS); // the same message, a truer reason
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
    case 1295: // ERROR_DISK_QUOTA_EXCEEDED, which MinGW's headers lack
        return EFileSystemError(step, ENOSPC);
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EFileSystemError(step, EEXIST);
    default:
        return EFileSystemError(step, "I/O error " + std::to_string(code), static_cast<int>(code),
                                systemText(code));
    }
}

namespace {

using file_detail::systemError;

EFileSystemError lastError(FileStep step, const std::string& path) {
    return systemError(step, ::GetLastError(), path);
}

EFileSystemError listingError(DWORD code, const std::string& dir) {
    EFileSystemError e = systemError(FileStep::Open, code, dir);
    e.setReason(systemText(code));
    return e;
}

// A C runtime descriptor over the handle, in binary mode, owning it.
int descriptorOf(HANDLE handle, int flags) {
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(handle), flags | _O_BINARY);
    if (fd < 0) {
        ::CloseHandle(handle);
        throw EFileSystemError(FileStep::Open, EMFILE);
    }
    return fd;
}

} // namespace

namespace file_detail {

long systemWrite(int fd, const void* data, std::size_t size) {
    return ::_write(fd, data, static_cast<unsigned>(std::min<std::size_t>(size, INT_MAX)));
}

unsigned long processId() { return ::GetCurrentProcessId(); }

bool removeFile(const std::string& path) {
    return ::DeleteFileW(systemPath(path, FileStep::Write).c_str()) != 0;
}

} // namespace file_detail

bool IsPathSeparator(char c) { return c == '/' || c == '\\'; }

PathKind KindOfPath(const std::string& path) {
    DWORD attributes;
    try {
        attributes = ::GetFileAttributesW(systemPath(path, FileStep::Open).c_str());
    } catch (const EFileSystemError&) {
        return PathKind::Missing;
    }
    if (attributes == INVALID_FILE_ATTRIBUTES) return PathKind::Missing;
    if (attributes & FILE_ATTRIBUTE_DIRECTORY) return PathKind::Folder;
    if (attributes & FILE_ATTRIBUTE_DEVICE) return PathKind::Other;
    return PathKind::File;
}

std::vector<std::string> ListFolder(const std::string& dir) {
    std::string pattern = dir.empty() ? std::string(".") : dir;
    if (!IsPathSeparator(pattern.back())) pattern += '\\';
    pattern += '*';
    WIN32_FIND_DATAW entry;
    const HANDLE handle = ::FindFirstFileW(systemPath(pattern, FileStep::Open).c_str(), &entry);
    std::vector<std::string> names;
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_FILE_NOT_FOUND) return names; // a drive without entries
        throw listingError(error, dir);
    }
    do {
        const std::string name = narrow(entry.cFileName);
        if (!name.empty() && name != "." && name != "..") names.push_back(name);
    } while (::FindNextFileW(handle, &entry));
    const DWORD error = ::GetLastError();
    ::FindClose(handle);
    if (error != ERROR_NO_MORE_FILES) throw listingError(error, dir);
    return names;
}

TReadFile::TReadFile(const std::string& fileName) {
    const HANDLE handle = ::CreateFileW(systemPath(fileName, FileStep::Open).c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                        FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) throw lastError(FileStep::Open, fileName);
    LARGE_INTEGER size;
    if (::GetFileType(handle) != FILE_TYPE_DISK || !::GetFileSizeEx(handle, &size)) {
        ::CloseHandle(handle);
        throw EFileSystemError(FileStep::Open, EACCES);
    }
    m_size = static_cast<std::uint64_t>(size.QuadPart);
    m_fd = descriptorOf(handle, _O_RDONLY);
}

TReadFile::~TReadFile() {
    if (m_fd >= 0) ::_close(m_fd);
}

std::size_t TReadFile::Read(void* buffer, std::size_t capacity) {
    const int n = ::_read(m_fd, buffer, static_cast<unsigned>(std::min<std::size_t>(capacity, INT_MAX)));
    if (n < 0) throw EFileSystemError(FileStep::Read, errno);
    return static_cast<std::size_t>(n);
}

TWholeFileWriter::TWholeFileWriter(const std::string& fileName, SystemWrite write)
    : m_target(fileName), m_dir(file_detail::folderOf(fileName)), m_systemWrite(std::move(write)) {
    const std::string stem = file_detail::temporaryStem(fileName);
    const DWORD attributes = ::GetFileAttributesW(systemPath(fileName, FileStep::Create).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        throw EFileSystemError(FileStep::Create, EISDIR);

    for (unsigned attempt = 0;; ++attempt) {
        m_temp = file_detail::temporaryName(stem, attempt);
        // Created new and exclusively: an existing file of that name is never truncated.
        const HANDLE handle =
            ::CreateFileW(systemPath(m_temp, FileStep::Create).c_str(), GENERIC_WRITE, 0, nullptr,
                          CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle != INVALID_HANDLE_VALUE) {
            m_fd = descriptorOf(handle, _O_WRONLY);
            break;
        }
        const DWORD error = ::GetLastError();
        if ((error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) || attempt >= 1000) {
            const std::string temp = std::exchange(m_temp, std::string());
            throw systemError(FileStep::Create, error, temp);
        }
    }
}

void TWholeFileWriter::discard() noexcept {
    if (m_fd >= 0) ::_close(std::exchange(m_fd, -1));
    if (!m_temp.empty()) {
        try {
            file_detail::removeFile(std::exchange(m_temp, std::string()));
        } catch (const EFileSystemError&) {
            // A name that cannot be widened was never created.
        }
    }
}

namespace {

// Windows does not replace a file while any program has it open: a virus scanner or an indexer
// looking at the file just saved, or another program reading the package. A read-only file
// or a folder is refused for good.
bool heldOpen(DWORD error, const std::wstring& target) {
    if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION) return true;
    if (error != ERROR_ACCESS_DENIED) return false;
    const DWORD attributes = ::GetFileAttributesW(target.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES &&
           !(attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY));
}

} // namespace

void TWholeFileWriter::Commit() {
    if (m_fd < 0) throw EFileSystemError(FileStep::Write, EBADF);
    if (::_commit(m_fd) != 0) throw EFileSystemError(FileStep::Write, errno);
    if (::_close(std::exchange(m_fd, -1)) != 0) throw EFileSystemError(FileStep::Write, errno);
    const std::wstring temp = systemPath(m_temp, FileStep::Replace);
    const std::wstring target = systemPath(m_target, FileStep::Replace);
    // Replaces an existing file, and returns only once the move is on the disk. Such holds
    // are short, so the move is tried again for about a second.
    for (DWORD wait = 10;; wait *= 2) {
        if (::MoveFileExW(temp.c_str(), target.c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            break;
        const DWORD error = ::GetLastError();
        if (wait > 640 || !heldOpen(error, target))
            throw systemError(FileStep::Replace, error, m_target);
        ::Sleep(wait);
    }
    m_temp.clear();
}

} // namespace quantix
