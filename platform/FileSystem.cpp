// The parts of the file layer every system shares; FileSystemPosix.cpp and
// FileSystemWindows.cpp hold the system calls.
#include "platform/FileSystem.h"

#include "platform/FileError.h"
#include "platform/FileSystemDetail.h"

#include <cerrno>
#include <string_view>
#include <utility>

namespace quantix {

namespace {

// temporaryName appends this and IsWholeFileTemporary looks for it, so leftovers written with
// another suffix would no longer be recognised.
constexpr std::string_view kTempSuffix = ".tmp";
// Room for the process number, the attempt and the suffix within the 255 bytes of a name.
constexpr std::size_t kMaxTempBase = 100;

// At most `limit` bytes of a UTF-8 text, never cutting a character in two.
std::string utf8Prefix(const std::string& text, std::size_t limit) {
    if (text.size() <= limit) return text;
    // text[end] is the first byte left out. While it is a continuation byte the cut would split a
    // character, so it moves back: with limit 100 on the second byte of a two-byte character, end
    // becomes 99 and bytes 0 to 98 are kept.
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return text.substr(0, end);
}

// Empty text is refused, so a temporary's name must really hold both numbers.
bool allDigits(std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

} // namespace

EFileSystemError::EFileSystemError(FileStep step, int errnoValue)
    : EInOutError(FileErrorText(errnoValue), errnoValue), m_step(step),
      m_reason(SystemErrorText(errnoValue)) {}

EFileSystemError::EFileSystemError(FileStep step, std::string message, int code, std::string reason)
    : EInOutError(std::move(message), code), m_step(step), m_reason(std::move(reason)) {}

namespace file_detail {

std::size_t lastSeparator(const std::string& path) {
    // i stays one above the index it tests, so the unsigned counter ends at 0 without wrapping.
    for (std::size_t i = path.size(); i > 0; --i)
        if (IsPathSeparator(path[i - 1])) return i - 1;
    return std::string::npos;
}

std::string temporaryStem(const std::string& fileName) {
    const std::size_t slash = lastSeparator(fileName);
    // The separator stays on, which puts the temporary beside its target; a rename cannot cross
    // file systems.
    const std::string dir = slash == std::string::npos ? "" : fileName.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    // A path such as "docs/" ends in its separator and leaves no file part to write.
    if (base.empty()) throw EFileSystemError(FileStep::Create, EINVAL);
    // Hidden, and not ending in any extension the program looks for, so neither a folder
    // survey nor the user trips over a temporary file left by a crash.
    return dir + "." + utf8Prefix(base, kMaxTempBase) + "." + std::to_string(processId()) + "-";
}

// With process 41, "docs/plan.qx" has the stem "docs/.plan.qx.41-", and attempt 0 yields
// "docs/.plan.qx.41-0.tmp".
std::string temporaryName(const std::string& stem, unsigned attempt) {
    return stem + std::to_string(attempt) + std::string(kTempSuffix);
}

std::string folderOf(const std::string& fileName) {
    const std::size_t slash = lastSeparator(fileName);
    // Keeping the separator makes the folder of "/a" come out as "/" rather than as empty text.
    return slash == std::string::npos ? "." : fileName.substr(0, slash + 1);
}

} // namespace file_detail

TWholeFileWriter::~TWholeFileWriter() { discard(); }

void TWholeFileWriter::Write(const void* data, std::size_t size) {
    if (m_fd < 0) throw EFileSystemError(FileStep::Write, EBADF);
    const auto* bytes = static_cast<const unsigned char*>(data);
    while (size > 0) {
        // Cleared so that a write function returning -1 without setting errno is reported as EIO,
        // not as some older error.
        errno = 0;
        const long n = m_systemWrite ? m_systemWrite(m_fd, bytes, size)
                                     : file_detail::systemWrite(m_fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        // A count of 0 would repeat this loop forever, and one above size would wrap the
        // subtraction below. A short count is normal: the loop goes on with the remaining bytes.
        if (n <= 0 || static_cast<std::size_t>(n) > size)
            throw EFileSystemError(FileStep::Write, n < 0 && errno ? errno : EIO);
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
}

// If Write or Commit throws, the writer's destructor removes the temporary file.
void WriteWholeFile(const std::string& fileName, const std::string& bytes) {
    TWholeFileWriter file(fileName);
    file.Write(bytes.data(), bytes.size());
    file.Commit();
}

EFileTooLarge::EFileTooLarge(std::uint64_t limit)
    : EInOutError("The file is larger than " + std::to_string(limit) + " bytes"), m_limit(limit) {}

std::string ReadWholeFile(const std::string& fileName, std::uint64_t maxBytes) {
    TReadFile file(fileName);
    if (file.Size() > maxBytes) throw EFileTooLarge(maxBytes);
    std::string content;
    // Only a hint from the size at opening; the loop below reads until the end, wherever that now
    // is.
    content.reserve(static_cast<std::size_t>(file.Size()));
    char buffer[16384];
    while (const std::size_t got = file.Read(buffer, sizeof buffer)) {
        // content never exceeds maxBytes, so this subtraction cannot wrap, whereas adding got to
        // the size could overflow near the largest limit.
        if (got > maxBytes - content.size()) throw EFileTooLarge(maxBytes);
        content.append(buffer, got);
    }
    return content;
}

bool IsWholeFileTemporary(const std::string& name) {
    std::string_view rest(name);
    if (rest.size() <= kTempSuffix.size() || rest.front() != '.' || !rest.ends_with(kTempSuffix))
        return false;
    // Taken apart from the right, since the base name may itself hold dots and dashes:
    // ".plan.qx.41-0.tmp" loses its suffix, then "0" after the last dash, then "41" after the last
    // dot.
    rest.remove_suffix(kTempSuffix.size());
    const std::size_t dash = rest.rfind('-');
    if (dash == std::string_view::npos || !allDigits(rest.substr(dash + 1))) return false;
    rest = rest.substr(0, dash);
    const std::size_t dot = rest.rfind('.');
    // The dot at index 2 or later leaves at least one character of base name after the leading
    // dot: ".a.41" passes, "..41" does not.
    return dot != std::string_view::npos && dot >= 2 && allDigits(rest.substr(dot + 1));
}

int RemoveWholeFileTemporaries(const std::string& dir) {
    std::string folder = dir;
    if (folder.empty()) folder = ".";
    if (!IsPathSeparator(folder.back())) folder += '/';
    std::vector<std::string> names;
    try {
        // The listing is complete before the first removal, so deleting does not disturb the walk.
        names = ListFolder(folder);
    } catch (const EFileSystemError&) {
        return 0; // start-up reports a folder it cannot read
    }
    int removed = 0;
    for (const std::string& name : names) {
        const std::string path = folder + name;
        // The name is tested first, so other entries are never looked up; a folder with a matching
        // name stays.
        if (IsWholeFileTemporary(name) && KindOfPath(path) == PathKind::File &&
            file_detail::removeFile(path))
            ++removed;
    }
    return removed;
}

} // namespace quantix
