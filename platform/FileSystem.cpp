#include "platform/FileSystem.h"

#include "platform/FileError.h"

#include <cerrno>
#include <string_view>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quantix {

namespace {

constexpr std::string_view kTempSuffix = ".tmp";
// Room for the pid, the attempt and the suffix within the 255 bytes of a file name.
constexpr std::size_t kMaxTempBase = 100;

std::size_t lastSeparator(const std::string& path) { return path.rfind('/'); }

// At most `limit` bytes of a UTF-8 text, never cutting a character in two.
std::string utf8Prefix(const std::string& text, std::size_t limit) {
    if (text.size() <= limit) return text;
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

bool allDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

long systemWrite(int fd, const void* data, std::size_t size) {
    return static_cast<long>(::write(fd, data, size));
}

} // namespace

EFileSystemError::EFileSystemError(FileStep step, int errnoValue)
    : EInOutError(FileErrorText(errnoValue), errnoValue), m_step(step) {}

TWholeFileWriter::TWholeFileWriter(const std::string& fileName, SystemWrite write)
    : m_target(fileName), m_systemWrite(std::move(write)) {
    const std::size_t slash = lastSeparator(fileName);
    const std::string dir = slash == std::string::npos ? "" : fileName.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    if (base.empty()) throw EFileSystemError(FileStep::Create, EINVAL);
    m_dir = dir.empty() ? "." : dir;

    struct stat old {};
    const bool replacing = ::stat(fileName.c_str(), &old) == 0;
    if (replacing && S_ISDIR(old.st_mode)) throw EFileSystemError(FileStep::Create, EISDIR);

    // Hidden, and not ending in any extension the program looks for, so neither a folder
    // survey nor the user trips over a temporary file left by a crash.
    const std::string stem = dir + "." + utf8Prefix(base, kMaxTempBase) + "." +
                             std::to_string(::getpid()) + "-";
    for (unsigned attempt = 0;; ++attempt) {
        m_temp = stem + std::to_string(attempt) + std::string(kTempSuffix);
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

TWholeFileWriter::~TWholeFileWriter() { discard(); }

void TWholeFileWriter::discard() noexcept {
    if (m_fd >= 0) ::close(std::exchange(m_fd, -1));
    if (!m_temp.empty()) ::unlink(std::exchange(m_temp, std::string()).c_str());
}

void TWholeFileWriter::Write(const void* data, std::size_t size) {
    if (m_fd < 0) throw EFileSystemError(FileStep::Write, EBADF);
    const auto* bytes = static_cast<const unsigned char*>(data);
    while (size > 0) {
        errno = 0;
        const long n = m_systemWrite ? m_systemWrite(m_fd, bytes, size) : systemWrite(m_fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0 || static_cast<std::size_t>(n) > size)
            throw EFileSystemError(FileStep::Write, n < 0 && errno ? errno : EIO);
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
}

void TWholeFileWriter::Commit() {
    if (m_fd < 0) throw EFileSystemError(FileStep::Write, EBADF);
    if (::fsync(m_fd) != 0) throw EFileSystemError(FileStep::Write, errno);
    if (::close(std::exchange(m_fd, -1)) != 0) throw EFileSystemError(FileStep::Write, errno);
    if (::rename(m_temp.c_str(), m_target.c_str()) != 0)
        throw EFileSystemError(FileStep::Replace, errno);
    m_temp.clear();
    // Make the rename itself durable; the new file is in place whatever this reports.
    const int dirFd = ::open(m_dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
}

void WriteWholeFile(const std::string& fileName, const std::string& bytes) {
    TWholeFileWriter file(fileName);
    file.Write(bytes.data(), bytes.size());
    file.Commit();
}

bool IsWholeFileTemporary(const std::string& name) {
    // "." base "." pid "-" attempt ".tmp", with a base of at least one byte.
    std::string_view rest(name);
    if (rest.size() <= kTempSuffix.size() || rest.front() != '.' || !rest.ends_with(kTempSuffix))
        return false;
    rest.remove_suffix(kTempSuffix.size());
    const std::size_t dash = rest.rfind('-');
    if (dash == std::string_view::npos || !allDigits(rest.substr(dash + 1))) return false;
    rest = rest.substr(0, dash);
    const std::size_t dot = rest.rfind('.');
    return dot != std::string_view::npos && dot >= 2 && allDigits(rest.substr(dot + 1));
}

} // namespace quantix
