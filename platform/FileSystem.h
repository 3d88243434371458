#pragma once

#include "platform/Exception.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace quantix {

// The program's file calls. Paths are UTF-8 everywhere inside the program; only this layer
// knows what the system wants (UTF-16 and its wide calls on Windows). Files are always binary.

// The write(2)-like call through which whole files are written: returns the number of bytes
// written or -1 with errno set. Tests pass one that fails part-way.
using SystemWrite = std::function<long(int fd, const void* data, std::size_t size)>;

// Which step of a file operation the system refused.
enum class FileStep {
    Open,    // a file or folder could not be opened for reading
    Read,    // reading an open file failed
    Create,  // the file (or its temporary) could not be made
    Write,   // the bytes did not all reach the disk
    Replace, // the finished file could not take the place of the old one
};

// A refused file operation. The message is the file-error text ("File not found",
// "Invalid filename", "Too many open files", "File access denied", "Disk full",
// "I/O error <code>"), the code the errno value, or the system's own code where it has none.
class EFileSystemError : public EInOutError {
public:
    EFileSystemError(FileStep step, int errnoValue);
    EFileSystemError(FileStep step, std::string message, int code, std::string reason);
    FileStep step() const noexcept { return m_step; }

    // The system's own words for the failure ("No space left on device", "Permission
    // denied"), in UTF-8: SystemErrorText of the errno value, on Windows the system's text for
    // a code that has none, or what the call that failed gave (ListFolder sets its own).
    const std::string& reason() const noexcept { return m_reason; }
    void setReason(std::string reason) { m_reason = std::move(reason); }

private:
    FileStep m_step;
    std::string m_reason;
};

// Whether `c` separates folders in a path: '/', and on Windows also '\'.
bool IsPathSeparator(char c);

enum class PathKind { Missing, File, Folder, Other };
// What `path` names, following symbolic links. Missing also when it cannot be looked at.
PathKind KindOfPath(const std::string& path);

// Names of the entries of a folder except "." and "..", of every kind, in no given order.
// A folder that cannot be read is an EFileSystemError (FileStep::Open) with its reason.
std::vector<std::string> ListFolder(const std::string& dir);

// Reads a regular file; anything else (a folder, a pipe, a device) is refused with
// "File access denied". The open never blocks, so a pipe named like the file cannot hang it;
// others may read the file meanwhile but not write it.
class TReadFile {
public:
    explicit TReadFile(const std::string& fileName);
    TReadFile(const TReadFile&) = delete;
    TReadFile& operator=(const TReadFile&) = delete;
    ~TReadFile();

    std::uint64_t Size() const { return m_size; }
    // Up to `capacity` bytes; 0 at the end of the file.
    std::size_t Read(void* buffer, std::size_t capacity);

private:
    int m_fd = -1;
    std::uint64_t m_size = 0;
};

// A file larger than its reader takes; the message says how many bytes it takes at most.
class EFileTooLarge : public EInOutError {
public:
    explicit EFileTooLarge(std::uint64_t limit);
    std::uint64_t limit() const noexcept { return m_limit; }

private:
    std::uint64_t m_limit;
};

// Reads the whole of a regular file as TReadFile does. A file of more than `maxBytes` is
// refused with EFileTooLarge before anything is read, and so is one that grows past it.
std::string ReadWholeFile(const std::string& fileName,
                          std::uint64_t maxBytes = UINT64_MAX);

// Writes a file whole or not at all. The bytes go to a hidden temporary file in the same
// folder; Commit flushes it to disk, renames it over the target (keeping the permissions of
// the file it replaces) and flushes the folder. Until Commit succeeds the target is untouched,
// and a writer destroyed without a successful Commit removes its temporary file.
// Every failure is an EFileSystemError; a folder standing where the file belongs is refused
// at construction.
class TWholeFileWriter {
public:
    explicit TWholeFileWriter(const std::string& fileName, SystemWrite systemWrite = {});
    TWholeFileWriter(const TWholeFileWriter&) = delete;
    TWholeFileWriter& operator=(const TWholeFileWriter&) = delete;
    ~TWholeFileWriter();

    void Write(const void* data, std::size_t size);
    void Commit();

private:
    void discard() noexcept;

    std::string m_target;
    std::string m_dir;
    std::string m_temp;
    SystemWrite m_systemWrite;
    int m_fd = -1;
};

// The same for bytes already at hand.
void WriteWholeFile(const std::string& fileName, const std::string& bytes);

// Whether `name` (without folder) is the name of a temporary file a TWholeFileWriter makes:
// "." name "." process "-" attempt ".tmp".
bool IsWholeFileTemporary(const std::string& name);

// Removes from `dir` the temporary files that whole-file writes left behind when the program
// was killed during a save: regular files of that name pattern, nothing else. Only safe while
// no other copy of the program writes into the folder (hold its lock). Returns how many were
// removed; files that cannot be removed, and a folder that cannot be read, are left.
int RemoveWholeFileTemporaries(const std::string& dir);

} // namespace quantix
