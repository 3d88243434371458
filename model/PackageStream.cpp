#include "model/PackageStream.h"

#include "platform/Exception.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quantix {

namespace {

const char kReadError[] = "Stream read error";
const char kInvalidValue[] = "Invalid property value";
const char kWriteError[] = "Stream write error";

[[noreturn]] void invalidValue() { throw EStreamError(kInvalidValue); }

} // namespace

// ---- PackageWriter

PackageWriter::PackageWriter(Sink sink) : m_sink(std::move(sink)) {}

void PackageWriter::put(unsigned char byte) {
    if (m_used == kPackageBufferSize) Flush();
    m_buffer[m_used++] = byte;
}

void PackageWriter::put(const unsigned char* data, std::size_t size) {
    while (size > 0) {
        if (m_used == kPackageBufferSize) Flush();
        const std::size_t n = std::min(size, kPackageBufferSize - m_used);
        std::memcpy(m_buffer + m_used, data, n);
        m_used += n;
        data += n;
        size -= n;
    }
}

void PackageWriter::Flush() {
    if (m_used == 0) return;
    const std::size_t n = m_used;
    m_used = 0; // a failed sink must not see the same bytes again
    m_sink(m_buffer, n);
}

void PackageWriter::WriteBoolean(bool value) {
    put(value ? package_tag::kTrue : package_tag::kFalse);
}

void PackageWriter::WriteInteger(std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    unsigned char bytes[5] = {0,
                              static_cast<unsigned char>(bits),
                              static_cast<unsigned char>(bits >> 8),
                              static_cast<unsigned char>(bits >> 16),
                              static_cast<unsigned char>(bits >> 24)};
    std::size_t size;
    if (value >= -128 && value <= 127) {
        bytes[0] = package_tag::kInt8;
        size = 2;
    } else if (value >= -32768 && value <= 32767) {
        bytes[0] = package_tag::kInt16;
        size = 3;
    } else {
        bytes[0] = package_tag::kInt32;
        size = 5;
    }
    put(bytes, size);
}

void PackageWriter::WriteExtended(Extended value) {
    unsigned char bytes[11];
    bytes[0] = package_tag::kExtended;
    toBytes(value, bytes + 1);
    put(bytes, sizeof bytes);
}

void PackageWriter::WriteString(const std::string& value) {
    const std::size_t size = value.size();
    if (size <= 255) {
        const unsigned char head[2] = {package_tag::kString, static_cast<unsigned char>(size)};
        put(head, 2);
    } else {
        // A length the format cannot state must not be written truncated.
        if (size > 0xFFFFFFFFu) throw EWriteError(kWriteError);
        const auto n = static_cast<std::uint32_t>(size);
        const unsigned char head[5] = {package_tag::kLongString, static_cast<unsigned char>(n),
                                       static_cast<unsigned char>(n >> 8),
                                       static_cast<unsigned char>(n >> 16),
                                       static_cast<unsigned char>(n >> 24)};
        put(head, 5);
    }
    put(reinterpret_cast<const unsigned char*>(value.data()), size);
}

void PackageWriter::WriteListBegin() { put(package_tag::kListBegin); }
void PackageWriter::WriteListEnd() { put(package_tag::kListEnd); }

// ---- PackageReader

PackageReader::PackageReader(Source source, std::uint64_t size)
    : m_source(std::move(source)), m_size(size) {}

bool PackageReader::fill() {
    m_start += m_end;
    m_pos = 0;
    m_end = 0;
    m_end = m_source(m_buffer, kPackageBufferSize);
    return m_end > 0;
}

unsigned char PackageReader::nextSlow() {
    if (m_pos == m_end && !fill()) throw EReadError(kReadError);
    return m_buffer[m_pos++];
}

void PackageReader::take(unsigned char* out, std::size_t size) {
    if (size <= m_end - m_pos) {
        std::memcpy(out, m_buffer + m_pos, size);
        m_pos += size;
        return;
    }
    while (size > 0) {
        if (m_pos == m_end && !fill()) throw EReadError(kReadError);
        const std::size_t n = std::min(size, m_end - m_pos);
        std::memcpy(out, m_buffer + m_pos, n);
        m_pos += n;
        out += n;
        size -= n;
    }
}

std::int32_t PackageReader::integerPayload(unsigned char tag) {
    unsigned char b[4];
    switch (tag) {
    case package_tag::kInt8:
        return static_cast<std::int8_t>(next());
    case package_tag::kInt16:
        take(b, 2);
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(b[0] | b[1] << 8));
    case package_tag::kInt32:
        take(b, 4);
        return static_cast<std::int32_t>(std::uint32_t(b[0]) | std::uint32_t(b[1]) << 8 |
                                         std::uint32_t(b[2]) << 16 | std::uint32_t(b[3]) << 24);
    default:
        invalidValue();
    }
}

std::int32_t PackageReader::ReadInteger() { return integerPayload(next()); }

Extended PackageReader::ReadExtended() {
    const unsigned char tag = next();
    if (tag != package_tag::kExtended) return integerPayload(tag); // exact in Extended
    unsigned char bytes[10];
    take(bytes, sizeof bytes);
    return fromBytes(bytes);
}

std::string PackageReader::ReadString() {
    std::string text;
    ReadString(text);
    return text;
}

void PackageReader::ReadString(std::string& out) {
    const unsigned char tag = next();
    std::uint64_t length;
    if (tag == package_tag::kString) {
        length = next();
    } else if (tag == package_tag::kLongString) {
        unsigned char b[4];
        take(b, 4);
        length = std::uint64_t(b[0]) | std::uint64_t(b[1]) << 8 | std::uint64_t(b[2]) << 16 |
                 std::uint64_t(b[3]) << 24;
    } else {
        invalidValue();
    }
    const std::uint64_t buffered = m_end - m_pos;
    if (length <= buffered) {
        out.assign(reinterpret_cast<const char*>(m_buffer + m_pos), static_cast<std::size_t>(length));
        m_pos += static_cast<std::size_t>(length);
        return;
    }
    // Refuse a length the data cannot hold before allocating for it, so a damaged file
    // cannot ask for gigabytes.
    const std::uint64_t consumed = Position();
    if (length > (m_size > consumed ? m_size - consumed : 0)) throw EReadError(kReadError);
    std::string text(static_cast<std::size_t>(length), '\0');
    take(reinterpret_cast<unsigned char*>(text.data()), text.size());
    out = std::move(text);
}

void PackageReader::ReadListBegin() {
    if (next() != package_tag::kListBegin) invalidValue();
}

unsigned char PackageReader::peekSlow() {
    if (m_pos == m_end && !fill()) throw EReadError(kReadError);
    return m_buffer[m_pos];
}

void PackageReader::ReadListEnd() {
    if (next() != package_tag::kListEnd) invalidValue();
}

// ---- Files

namespace {

// A temporary file beside the target, removed unless it was renamed into place.
class TempFile {
public:
    explicit TempFile(const std::string& fileName) : m_target(fileName) {
        const std::size_t slash = fileName.rfind('/');
        const std::string dir = slash == std::string::npos ? "" : fileName.substr(0, slash + 1);
        std::string base = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
        if (base.empty()) throw EFCreateError("Cannot create file " + fileName);
        m_dir = dir.empty() ? "." : dir;
        // Hidden, and not ending in the package extension, so a survey never picks up a
        // temporary file left by a crash.
        if (base.size() > 100) base.resize(100);
        for (unsigned attempt = 0;; ++attempt) {
            m_path = dir + "." + base + "." + std::to_string(::getpid()) + "-" +
                     std::to_string(attempt) + ".tmp";
            m_fd = ::open(m_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (m_fd >= 0) break;
            if (errno != EEXIST || attempt > 1000)
                throw EFCreateError("Cannot create file " + fileName);
        }
        // Keep the permissions of the file being replaced.
        struct stat old {};
        if (::stat(fileName.c_str(), &old) == 0) {
            if (S_ISDIR(old.st_mode)) {
                discard();
                throw EFCreateError("Cannot create file " + fileName);
            }
            ::fchmod(m_fd, old.st_mode & 07777);
        }
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    ~TempFile() { discard(); }

    int fd() const { return m_fd; }

    void commit() {
        if (::fsync(m_fd) != 0) throw EWriteError(kWriteError);
        const int fd = std::exchange(m_fd, -1);
        if (::close(fd) != 0) throw EWriteError(kWriteError);
        if (::rename(m_path.c_str(), m_target.c_str()) != 0)
            throw EFCreateError("Cannot create file " + m_target);
        m_path.clear();
        // Make the rename itself durable; the new file is in place whatever this reports.
        const int dirFd = ::open(m_dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dirFd >= 0) {
            ::fsync(dirFd);
            ::close(dirFd);
        }
    }

private:
    void discard() {
        if (m_fd >= 0) ::close(std::exchange(m_fd, -1));
        if (!m_path.empty()) ::unlink(std::exchange(m_path, std::string()).c_str());
    }

    std::string m_target;
    std::string m_dir;
    std::string m_path;
    int m_fd = -1;
};

class FileHandle {
public:
    explicit FileHandle(int fd) : m_fd(fd) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() {
        if (m_fd >= 0) ::close(m_fd);
    }
    int get() const { return m_fd; }

private:
    int m_fd;
};

} // namespace

void WritePackageFile(const std::string& fileName,
                      const std::function<void(PackageWriter&)>& body,
                      const SystemWrite& systemWrite) {
    TempFile file(fileName);
    const int fd = file.fd();
    PackageWriter writer([&](const unsigned char* data, std::size_t size) {
        while (size > 0) {
            const long n = systemWrite ? systemWrite(fd, data, size)
                                       : static_cast<long>(::write(fd, data, size));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0 || static_cast<std::size_t>(n) > size) throw EWriteError(kWriteError);
            data += n;
            size -= static_cast<std::size_t>(n);
        }
    });
    body(writer);
    writer.Flush();
    file.commit();
}

void ReadPackageFile(const std::string& fileName,
                     const std::function<void(PackageReader&)>& body) {
    // Non-blocking so that a pipe named like a package cannot hang the open.
    FileHandle file(::open(fileName.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    struct stat info {};
    if (file.get() < 0 || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode))
        throw EFOpenError("Cannot open file " + fileName);
    const int fd = file.get();
    PackageReader reader(
        [fd](unsigned char* buffer, std::size_t capacity) -> std::size_t {
            for (;;) {
                const ssize_t n = ::read(fd, buffer, capacity);
                if (n >= 0) return static_cast<std::size_t>(n);
                if (errno != EINTR) throw EReadError(kReadError);
            }
        },
        static_cast<std::uint64_t>(info.st_size));
    body(reader);
}

} // namespace quantix
