#include "platform/FolderLock.h"

#include "platform/FileSystem.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quantix {

namespace {

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

} // namespace

std::unique_ptr<TFolderLock> TFolderLock::TryTake(const std::string& fileName) {
    // A holder that ends removes the file; a copy that opened it just before may then lock the
    // removed file, which guards nothing. The lock counts only while the path still names the
    // file locked; a race lost that way is run again.
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Non-blocking, so a pipe in the lock's place cannot hold the start; no link followed.
        // Not inherited: a program started from ours must not keep the folder locked.
        const int fd =
            ::open(fileName.c_str(),
                   O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
        if (fd < 0) {
            const int error = errno;
            if (error == EINTR) continue;
            struct stat info {};
            const bool present = ::lstat(fileName.c_str(), &info) == 0;
            if (present && S_ISLNK(info.st_mode)) {
                // We never make a link; one in the lock's place is no copy of ours.
                if (::unlink(fileName.c_str()) == 0 || errno == ENOENT) continue;
                throw EFileSystemError(FileStep::Create, errno);
            }
            // A socket or a device that would not open is no lock file either.
            throw EFileSystemError(FileStep::Create,
                                   present && !S_ISREG(info.st_mode) ? EACCES : error);
        }
        struct stat opened {};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            ::close(fd);
            throw EFileSystemError(FileStep::Create, EACCES);
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK) return nullptr;
            if (error == EINTR) continue;
            throw EFileSystemError(FileStep::Create, error);
        }
        struct stat named {};
        if (::lstat(fileName.c_str(), &named) != 0 || !sameFile(named, opened)) {
            ::close(fd);
            continue;
        }
        // For people only; the lock holds whether or not this reaches the disk.
        const std::string pid = std::to_string(::getpid()) + "\n";
        [[maybe_unused]] const bool recorded =
            ::ftruncate(fd, 0) == 0 && ::write(fd, pid.data(), pid.size()) > 0;
        return std::unique_ptr<TFolderLock>(new TFolderLock(fileName, fd));
    }
    throw EFileSystemError(FileStep::Create, EAGAIN);
}

TFolderLock::~TFolderLock() {
    const int fd = static_cast<int>(m_handle);
    // Removed while still locked, so no later start can lock this file once we let go; one
    // that has it open already finds the path empty and starts over.
    struct stat named {};
    struct stat held {};
    if (::lstat(m_fileName.c_str(), &named) == 0 && ::fstat(fd, &held) == 0 &&
        sameFile(named, held))
        ::unlink(m_fileName.c_str());
    ::close(fd);
}

} // namespace quantix
