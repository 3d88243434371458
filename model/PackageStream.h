#pragma once

#include "model/ShortString.h"
#include "platform/Extended.h"
#include "platform/FileSystem.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace quantix {

// Package files are a flat stream of tagged values, written through a buffer of this size: a
// tag byte, then its payload, multi-byte numbers little-endian.
constexpr std::size_t kPackageBufferSize = 1024;
// Reading asks the source for this much at a time: fewer system calls per file.
constexpr std::size_t kPackageReadSize = 16 * 1024;
// So many NUL bytes in a row are no text but a stretch of a damaged file that reads as zeros,
// such as the hole of a sparse file: a file of 2 GB may hold 4 KB, and a damaged length that
// points into the hole would otherwise be read to its end.
constexpr std::size_t kHoleRun = 4096;

namespace package_tag {
constexpr unsigned char kListEnd = 0x00;
constexpr unsigned char kListBegin = 0x01;
constexpr unsigned char kInt8 = 0x02;
constexpr unsigned char kInt16 = 0x03;
constexpr unsigned char kInt32 = 0x04;
constexpr unsigned char kExtended = 0x05;
constexpr unsigned char kString = 0x06;     // 1-byte length
constexpr unsigned char kFalse = 0x08;
constexpr unsigned char kTrue = 0x09;
constexpr unsigned char kLongString = 0x0C; // 4-byte length
} // namespace package_tag

// Writes package values into a sink, a buffer at a time.
class PackageWriter {
public:
    // Takes every byte it is given or throws (EWriteError "Stream write error").
    using Sink = std::function<void(const unsigned char* data, std::size_t size)>;

    explicit PackageWriter(Sink sink);
    PackageWriter(const PackageWriter&) = delete;
    PackageWriter& operator=(const PackageWriter&) = delete;

    void WriteBoolean(bool value);
    void WriteInteger(std::int32_t value); // smallest of the three integer forms
    void WriteExtended(Extended value);
    void WriteString(std::string_view value); // short form up to 255 bytes, long form above
    void WriteListBegin();
    void WriteListEnd();

    // Hands what is still buffered to the sink. The destructor does not: a write that fails
    // must reach the caller, and a package written only in part is discarded anyway.
    void Flush();

private:
    void put(unsigned char byte);
    void put(const unsigned char* data, std::size_t size);

    Sink m_sink;
    std::size_t m_used = 0;
    unsigned char m_buffer[kPackageBufferSize];
};

// Reads package values from a source, a buffer at a time. A byte missing at the end raises
// EReadError "Stream read error"; a tag the expected kind does not accept raises EStreamError
// "Invalid property value", and so does a string holding kHoleRun NUL bytes in a row. What is
// allocated for a value stays within a small multiple of the bytes read for it, so neither a
// damaged length nor a file that only claims to be large can ask for gigabytes.
class PackageReader {
public:
    // Fills up to `capacity` bytes and returns how many; 0 at the end of the data. Throws
    // EReadError when the data cannot be read.
    using Source = std::function<std::size_t(unsigned char* buffer, std::size_t capacity)>;

    // `size` is how many bytes the source holds; a string stated longer than what is left of
    // them fails before anything is allocated for it, and a longer one within them is given
    // room as its bytes arrive.
    PackageReader(Source source, std::uint64_t size);
    PackageReader(const PackageReader&) = delete;
    PackageReader& operator=(const PackageReader&) = delete;

    bool ReadBoolean() { return next() == package_tag::kTrue; } // any other byte is false
    std::int32_t ReadInteger();  // 8, 16 or 32 bits, sign-extended
    // Also accepts the integer forms.
    Extended ReadExtended() {
        if (m_end - m_pos >= 11 && m_buffer[m_pos] == package_tag::kExtended) {
            const Extended value = fromBytes(m_buffer.get() + m_pos + 1);
            m_pos += 11;
            return value;
        }
        return readExtendedSlow();
    }
    std::string ReadString();    // short or long form
    // The same, into an existing string. The common case, a short string already in the
    // buffer, stays inline.
    void ReadString(std::string& out) {
        if (m_end - m_pos >= 2 && m_buffer[m_pos] == package_tag::kString &&
            m_buffer[m_pos + 1] <= m_end - m_pos - 2) {
            const std::size_t length = m_buffer[m_pos + 1];
            out.assign(reinterpret_cast<const char*>(m_buffer.get() + m_pos + 2), length);
            m_pos += 2 + length;
            return;
        }
        readStringSlow(out);
    }
    void ReadString(ShortString& out) {
        if (m_end - m_pos >= 2 && m_buffer[m_pos] == package_tag::kString &&
            m_buffer[m_pos + 1] <= m_end - m_pos - 2) {
            const std::size_t length = m_buffer[m_pos + 1];
            out.assign(std::string_view(reinterpret_cast<const char*>(m_buffer.get() + m_pos + 2),
                                        length));
            m_pos += 2 + length;
            return;
        }
        std::string text;
        readStringSlow(text);
        out = text;
    }
    void ReadListBegin();
    // Looks at the next tag without consuming it.
    bool EndOfList() { return (m_pos < m_end ? m_buffer[m_pos] : peekSlow()) == package_tag::kListEnd; }
    void ReadListEnd();

    std::uint64_t Position() const { return m_start + m_pos; }
    // The bytes of the source not read yet, by the size it was given.
    std::uint64_t BytesLeft() const { return m_size > Position() ? m_size - Position() : 0; }

private:
    // The common case, a byte already in the buffer, stays inline.
    unsigned char next() { return m_pos < m_end ? m_buffer[m_pos++] : nextSlow(); }
    unsigned char nextSlow();
    Extended readExtendedSlow();
    void readStringSlow(std::string& out);
    void readLongString(std::string& out, std::uint64_t length);
    unsigned char peekSlow();
    void take(unsigned char* out, std::size_t size);
    bool fill();
    std::int32_t integerPayload(unsigned char tag);

    Source m_source;
    std::uint64_t m_size;
    std::uint64_t m_start = 0; // offset of m_buffer[0] in the data
    std::size_t m_pos = 0;
    std::size_t m_end = 0;
    std::unique_ptr<unsigned char[]> m_buffer;
};

// Writes a package file without ever destroying the previous one (TWholeFileWriter): on any
// failure the temporary file is removed and an existing `fileName` is left as it was.
// `systemWrite` replaces the system's write call, for tests.
// Errors: EFCreateError "Cannot create file <fileName>" when the file cannot be created or
// replaced, EWriteError "Stream write error" when the bytes do not all reach the disk.
void WritePackageFile(const std::string& fileName,
                      const std::function<void(PackageWriter&)>& body,
                      const SystemWrite& systemWrite = {});

// Runs `body` on a reader over the file, which asks the file for at most `readSize` bytes at
// a time: a body that takes only the first values asks for little. Only regular files are
// opened; anything else (a folder, a pipe, a device) fails like a missing file with
// EFOpenError "Cannot open file <fileName>".
void ReadPackageFile(const std::string& fileName,
                     const std::function<void(PackageReader&)>& body,
                     std::size_t readSize = kPackageReadSize);

} // namespace quantix
