/*
 * Carries out the file layer with POSIX calls. A reader holds one descriptor from construction to
 * destruction. A writer creates its temporary file, fills it through Write, and in Commit flushes,
 * closes and renames it, then flushes the folder. Its state lies in two members: m_fd is -1 once
 * closed, and m_temp is empty once there is nothing to remove, which tells discard what is left to
 * undo.
 */
#include "platform/FileSystem.h"
#include "platform/FileSystemDetail.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quantix {

namespace file_detail {

long systemWrite(int fd, const void* data, std::size_t size) {
    return static_cast<long>(::write(fd, data, size));
}

unsigned long processId() { return static_cast<unsigned long>(::getpid()); }

bool removeFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

} // namespace file_detail

bool IsPathSeparator(char c) { return c == '/'; }

PathKind KindOfPath(const std::string& path) {
    struct stat info {};
    // Any failure ends here, so a symbolic link whose target is gone counts as missing.
    if (::stat(path.c_str(), &info) != 0) return PathKind::Missing;
    if (S_ISREG(info.st_mode)) return PathKind::File;
    if (S_ISDIR(info.st_mode)) return PathKind::Folder;
    return PathKind::Other;
}

namespace {

EFileSystemError listingError(int error) {
    EFileSystemError e(FileStep::Open, error);
    // Replaces only the reason with the C library's text; message and code stay those of the errno
    // value.
    e.setReason(std::strerror(error));
    return e;
}

} // namespace

std::vector<std::string> ListFolder(const std::string& dir) {
    DIR* handle = ::opendir(dir.c_str());
    if (!handle) throw listingError(errno);
    std::vector<std::string> names;
    // readdir returns null both at the end and on failure; only errno, zero beforehand, tells them
    // apart.
    errno = 0;
    while (const dirent* entry = ::readdir(handle)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    // Saved before closedir, which may change errno.
    const int error = errno;
    ::closedir(handle);
    if (error != 0) throw listingError(error);
    return names;
}

TReadFile::TReadFile(const std::string& fileName) {
    // Non-blocking, so that opening a pipe does not wait for a writer.
    m_fd = ::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (m_fd < 0) throw EFileSystemError(FileStep::Open, errno);
    struct stat info {};
    if (::fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        // info starts zeroed, so a failed fstat is not taken for a folder and gives EACCES. The
        // descriptor is closed here because a constructor that throws gets no destructor call.
        const int error = S_ISDIR(info.st_mode) ? EISDIR : EACCES;
        ::close(std::exchange(m_fd, -1));
        throw EFileSystemError(FileStep::Open, error);
    }
    m_size = static_cast<std::uint64_t>(info.st_size);
}

TReadFile::~TReadFile() {
    if (m_fd >= 0) ::close(m_fd);
}

std::size_t TReadFile::Read(void* buffer, std::size_t capacity) {
    for (;;) {
        const ssize_t n = ::read(m_fd, buffer, capacity);
        if (n >= 0) return static_cast<std::size_t>(n);
        // A read interrupted by a signal before it got any data is simply repeated.
        if (errno != EINTR) throw EFileSystemError(FileStep::Read, errno);
    }
}

TWholeFileWriter::TWholeFileWriter(const std::string& fileName, SystemWrite write)
    : m_target(fileName), m_dir(file_detail::folderOf(fileName)), m_systemWrite(std::move(write)) {
    const std::string stem = file_detail::temporaryStem(fileName);
    struct stat old {};
    const bool replacing = ::stat(fileName.c_str(), &old) == 0;
    // Refused now, as the rename would otherwise fail only after all bytes were written.
    if (replacing && S_ISDIR(old.st_mode)) throw EFileSystemError(FileStep::Create, EISDIR);

    for (unsigned attempt = 0;; ++attempt) {
        m_temp = file_detail::temporaryName(stem, attempt);
        // O_EXCL fails with EEXIST instead of opening a file already there, such as a leftover
        // from an earlier process with the same number; the loop then tries the next attempt, up
        // to 1000.
        m_fd = ::open(m_temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (m_fd >= 0) break;
        const int error = errno;
        if (error != EEXIST || attempt >= 1000) {
            m_temp.clear();
            throw EFileSystemError(FileStep::Create, error);
        }
    }
    // Keep the permissions of the file being replaced.
    if (replacing) ::fchmod(m_fd, old.st_mode & 07777);
}

void TWholeFileWriter::discard() noexcept {
    // Both members are reset as they are used, so a repeated call does nothing.
    if (m_fd >= 0) ::close(std::exchange(m_fd, -1));
    if (!m_temp.empty()) ::unlink(std::exchange(m_temp, std::string()).c_str());
}

void TWholeFileWriter::Commit() {
    if (m_fd < 0) throw EFileSystemError(FileStep::Write, EBADF);
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // incomplete contents.
    if (::fsync(m_fd) != 0) throw EFileSystemError(FileStep::Write, errno);
    // m_fd is reset even when close fails, so discard cannot close a number that may since belong
    // to another file.
    if (::close(std::exchange(m_fd, -1)) != 0) throw EFileSystemError(FileStep::Write, errno);
    if (::rename(m_temp.c_str(), m_target.c_str()) != 0)
        throw EFileSystemError(FileStep::Replace, errno);
    // Until here m_temp stays set, so a failed step leaves discard the file to remove.
    m_temp.clear();
    // Make the rename itself durable; the new file is in place whatever this reports.
    const int dirFd = ::open(m_dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

} // namespace quantix
