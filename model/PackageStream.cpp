/*
 * Encodes tagged values into a fixed buffer that a sink drains, and decodes them again from a
 * buffer that a source refills. Values may straddle buffer boundaries in either direction, so the
 * writer splits them across flushes and the reader's slow paths reassemble them across refills,
 * while the inline readers handle what is already buffered. Reader calls must follow the order in
 * which the values were written, since each one consumes a tag and its payload. The two file
 * functions bind these classes to real files and turn file system errors into stream errors; on
 * writing, the body's output is flushed before the file is committed.
 */
#include "model/PackageStream.h"

#include "platform/Exception.h"
#include "platform/FileSystem.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <optional>
#include <utility>

namespace quantix {

namespace {

const char kReadError[] = "Stream read error";
const char kInvalidValue[] = "Invalid property value";
const char kWriteError[] = "Stream write error";

// Being noreturn, it lets callers end a branch with it: integerPayload needs no value after its
// default case, and readStringSlow never goes on with an unset length.
[[noreturn]] void invalidValue() { throw EStreamError(kInvalidValue); }

// Whether the bytes reach a run of kHoleRun NUL bytes, counting `run`, the NUL bytes that
// ended the bytes before them; `run` is left at the NUL bytes these end with.
bool reachesHole(std::size_t& run, const unsigned char* bytes, std::size_t size) {
    const unsigned char* end = bytes + size;
    while (bytes < end) {
        if (*bytes != 0) {
            // A non-zero byte breaks the run, including one carried over from the previous chunk;
            // memchr then skips the text up to the next NUL.
            run = 0;
            bytes = static_cast<const unsigned char*>(std::memchr(bytes, 0, end - bytes));
            if (!bytes) return false;
        }
        const unsigned char* first = bytes;
        while (bytes < end && *bytes == 0) ++bytes;
        // A run may span calls: if one chunk ends with 3000 NULs and the next begins with 1096,
        // the sum is 4096 and the hole is found.
        run += static_cast<std::size_t>(bytes - first);
        if (run >= kHoleRun) return true;
    }
    return false;
}

} // namespace

// ---- PackageWriter

PackageWriter::PackageWriter(Sink sink) : m_sink(std::move(sink)) {}

void PackageWriter::put(unsigned char byte) {
    // A full buffer is drained only when another byte arrives, so up to 1024 bytes wait here until
    // the final Flush.
    if (m_used == kPackageBufferSize) Flush();
    m_buffer[m_used++] = byte;
}

void PackageWriter::put(const unsigned char* data, std::size_t size) {
    // Splits data across flushes: with 1000 bytes used and 100 to add, 24 fill the buffer, it is
    // flushed, and the other 76 start the next one.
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
    // With the low byte first, the leading one, two or four payload bytes are the value in each
    // width, so only the tag and the count differ. For example 300 is 0x012C and goes out as 03 2C
    // 01, and -2 as 02 FE.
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

void PackageWriter::WriteString(std::string_view value) {
    const std::size_t size = value.size();
    // No terminator is written, so the length must be exact: 300 bytes take the long form with the
    // head 0C 2C 01 00 00.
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
    : m_source(std::move(source)), m_size(size),
      m_buffer(new unsigned char[kPackageReadSize]) {}

bool PackageReader::fill() {
    // Requires that the buffer is used up (m_pos == m_end). Adding the old m_end to m_start while
    // m_pos returns to 0 leaves Position() unchanged.
    m_start += m_end;
    m_pos = 0;
    // Cleared before the call so that a source that throws leaves an empty buffer, not old bytes
    // that would be read twice.
    m_end = 0;
    m_end = m_source(m_buffer.get(), kPackageReadSize);
    return m_end > 0;
}

unsigned char PackageReader::nextSlow() {
    if (m_pos == m_end && !fill()) throw EReadError(kReadError);
    return m_buffer[m_pos++];
}

void PackageReader::take(unsigned char* out, std::size_t size) {
    if (size <= m_end - m_pos) {
        std::memcpy(out, m_buffer.get() + m_pos, size);
        m_pos += size;
        return;
    }
    // The value crosses the end of the buffer and is collected piece by piece. If the data ends
    // midway, the bytes taken so far stay consumed and `out` is partly filled.
    while (size > 0) {
        if (m_pos == m_end && !fill()) throw EReadError(kReadError);
        const std::size_t n = std::min(size, m_end - m_pos);
        std::memcpy(out, m_buffer.get() + m_pos, n);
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
        // The narrowing to a signed 16-bit type carries the sign: bytes 7F FF give 0xFF7F, which
        // becomes -129.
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

Extended PackageReader::readExtendedSlow() {
    const unsigned char tag = next();
    if (tag != package_tag::kExtended) return integerPayload(tag); // exact in Extended
    // The tag is already consumed, so ten payload bytes are enough to decode in place; otherwise
    // they are gathered through take.
    if (m_end - m_pos >= 10) {
        const Extended value = fromBytes(m_buffer.get() + m_pos);
        m_pos += 10;
        return value;
    }
    unsigned char bytes[10];
    take(bytes, sizeof bytes);
    return fromBytes(bytes);
}

std::string PackageReader::ReadString() {
    std::string text;
    ReadString(text);
    return text;
}

void PackageReader::readStringSlow(std::string& out) {
    // Gets what the inline ReadString passes on: the long form, a string not wholly in the buffer,
    // and wrong tags.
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
        const unsigned char* bytes = m_buffer.get() + m_pos;
        std::size_t run = 0;
        // A string shorter than kHoleRun cannot hold such a run, so the scan is skipped. It comes
        // before the assignment, so a rejected string leaves `out` as it was.
        if (length >= kHoleRun && reachesHole(run, bytes, static_cast<std::size_t>(length)))
            invalidValue();
        out.assign(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(length));
        m_pos += static_cast<std::size_t>(length);
        return;
    }
    // A length the data cannot hold fails before anything is allocated for it.
    if (length > BytesLeft()) throw EReadError(kReadError);
    readLongString(out, length);
}

void PackageReader::readLongString(std::string& out, std::uint64_t length) {
    // The size of the file is no proof that the bytes are there: a sparse file claims
    // gigabytes it does not hold. The room starts at one read's worth and doubles as the
    // bytes arrive, and a run of kHoleRun NUL bytes ends the read.
    std::string text;
    text.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(length, kPackageReadSize)));
    // Kept outside the loop so that a run of NULs crossing a refill is counted whole.
    std::size_t run = 0;
    while (text.size() < length) {
        if (m_pos == m_end && !fill()) throw EReadError(kReadError);
        const std::size_t n =
            static_cast<std::size_t>(std::min<std::uint64_t>(length - text.size(), m_end - m_pos));
        const unsigned char* bytes = m_buffer.get() + m_pos;
        if (reachesHole(run, bytes, n)) invalidValue();
        // The doubled room is capped at the stated length: for 100,000 bytes it grows from about
        // 16,384 to 32,768, 65,536 and then 100,000.
        if (text.size() + n > text.capacity())
            text.reserve(static_cast<std::size_t>(
                std::min<std::uint64_t>(length, std::max(2 * text.capacity(), text.size() + n))));
        text.append(reinterpret_cast<const char*>(bytes), n);
        m_pos += n;
    }
    // Handed over only when complete; a read that throws midway leaves the caller's string
    // untouched.
    out = std::move(text);
}

void PackageReader::ReadListBegin() {
    if (next() != package_tag::kListBegin) invalidValue();
}

unsigned char PackageReader::peekSlow() {
    // Refilling moves no position, and m_pos is not advanced, so the following read gets this same
    // tag.
    if (m_pos == m_end && !fill()) throw EReadError(kReadError);
    return m_buffer[m_pos];
}

void PackageReader::ReadListEnd() {
    if (next() != package_tag::kListEnd) invalidValue();
}

// ---- Files

void WritePackageFile(const std::string& fileName,
                      const std::function<void(PackageWriter&)>& body,
                      const SystemWrite& systemWrite) {
    try {
        TWholeFileWriter file(fileName, systemWrite);
        PackageWriter writer(
            [&file](const unsigned char* data, std::size_t size) { file.Write(data, size); });
        body(writer);
        // Must come before Commit, or the last buffered bytes would be missing from the committed
        // file. If the body or the flush throws, Commit is not reached.
        writer.Flush();
        file.Commit();
    } catch (const EFileSystemError& e) {
        // The system's reason stays nested inside, for a caller that tells it.
        if (e.step() == FileStep::Write) std::throw_with_nested(EWriteError(kWriteError));
        // Every step other than Write is reported as a failure to create the file, including one
        // raised by Commit.
        std::throw_with_nested(EFCreateError("Cannot create file " + fileName));
    }
}

void ReadPackageFile(const std::string& fileName,
                     const std::function<void(PackageReader&)>& body, std::size_t readSize) {
    // Optional so that the try block covers the opening alone; errors thrown by the body are not
    // mistaken for a failed open. Declared before the reader, it also outlives the source that
    // refers to it.
    std::optional<TReadFile> file;
    try {
        file.emplace(fileName);
    } catch (const EFileSystemError&) {
        throw EFOpenError("Cannot open file " + fileName);
    }
    PackageReader reader(
        [&file, readSize](unsigned char* buffer, std::size_t capacity) -> std::size_t {
            try {
                // The reader offers room for kPackageReadSize bytes, so a larger `readSize` has no
                // effect.
                return file->Read(buffer, std::min(capacity, readSize));
            } catch (const EFileSystemError&) {
                throw EReadError(kReadError);
            }
        },
        file->Size());
    // Nothing checks that the body read to the end; bytes left over are ignored.
    body(reader);
}

} // namespace quantix
