#pragma once

#include "platform/Exception.h"

#include <cstddef>
#include <functional>
#include <string>

namespace quantix {

// The program's file calls. Paths are UTF-8 everywhere inside the program; only this layer
// knows how the system wants them.

// The write(2)-like call through which whole files are written: returns the number of bytes
// written or -1 with errno set. Tests pass one that fails part-way.
using SystemWrite = std::function<long(int fd, const void* data, std::size_t size)>;

// Which step of a file operation the system refused.
enum class FileStep {
    Create,  // the file (or its temporary) could not be made
    Write,   // the bytes did not all reach the disk
    Replace, // the finished file could not take the place of the old one
};

// A refused file operation. The message is FileErrorText of the error, the code its errno value.
class EFileSystemError : public EInOutError {
public:
    EFileSystemError(FileStep step, int errnoValue);
    FileStep step() const noexcept { return m_step; }

private:
    FileStep m_step;
};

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

// Whether `name` (without folder) is the name of a temporary file a TWholeFileWriter makes.
bool IsWholeFileTemporary(const std::string& name);

} // namespace quantix
