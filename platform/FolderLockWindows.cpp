#include "platform/FolderLock.h"

#include "platform/FileSystemDetail.h"

#include <cerrno>

#include <windows.h>

namespace quantix {

std::unique_ptr<TFolderLock> TFolderLock::TryTake(const std::string& fileName) {
    const std::wstring path = file_detail::systemPath(fileName, FileStep::Create);
    // Shared with nobody: while this handle is open no other process can open the file at all,
    // and the system closes the handle when the process ends, however it ends; the file goes
    // with it. Not inherited by programs started from ours.
    const HANDLE handle =
        ::CreateFileW(path.c_str(), GENERIC_READ | GENERIC_WRITE | DELETE, 0, nullptr, OPEN_ALWAYS,
                      FILE_ATTRIBUTE_NORMAL | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        const DWORD error = ::GetLastError();
        if (error == ERROR_SHARING_VIOLATION) return nullptr;
        throw file_detail::systemError(FileStep::Create, error, fileName);
    }
    if (::GetFileType(handle) != FILE_TYPE_DISK) {
        ::CloseHandle(handle);
        throw EFileSystemError(FileStep::Create, EACCES);
    }
    // For people only; the lock holds whether or not this reaches the disk.
    const std::string pid = std::to_string(::GetCurrentProcessId()) + "\r\n";
    DWORD written = 0;
    if (::SetEndOfFile(handle))
        ::WriteFile(handle, pid.data(), static_cast<DWORD>(pid.size()), &written, nullptr);
    return std::unique_ptr<TFolderLock>(
        new TFolderLock(fileName, reinterpret_cast<std::intptr_t>(handle)));
}

TFolderLock::~TFolderLock() {
    ::CloseHandle(reinterpret_cast<HANDLE>(m_handle));
}

} // namespace quantix
