#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace quantix {

// A folder's lock, held with the operating system's own lock on an open file: flock(2) on
// POSIX, a handle opened without sharing on Windows. The system lets go of it when the process
// ends, however it ends, so a copy that crashed or was killed never keeps it. The process
// number written into the file is for people to read; nothing is decided by it.
class TFolderLock {
public:
    // Takes the lock file `fileName` (UTF-8) without ever waiting; nullptr when another
    // process, or another lock of this one, holds it. Only a regular file serves: a symbolic
    // link in its place is replaced (the program never makes one), while a pipe, a device or a
    // folder is refused, never read, with EFileSystemError (FileStep::Create, "File access
    // denied"). Every other failure is an EFileSystemError of that step too.
    static std::unique_ptr<TFolderLock> TryTake(const std::string& fileName);

    TFolderLock(const TFolderLock&) = delete;
    TFolderLock& operator=(const TFolderLock&) = delete;
    // Removes the file and lets go of the lock.
    ~TFolderLock();

private:
    TFolderLock(std::string fileName, std::intptr_t handle)
        : m_fileName(std::move(fileName)), m_handle(handle) {}

    std::string m_fileName;
    std::intptr_t m_handle; // a descriptor on POSIX, a HANDLE on Windows
};

} // namespace quantix
