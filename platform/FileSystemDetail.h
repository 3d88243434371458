#pragma once

// Shared between the parts of the file layer; not for use outside platform/.

#include "platform/FileSystem.h"

#include <cstddef>
#include <string>

namespace quantix::file_detail {

std::size_t lastSeparator(const std::string& path); // npos when there is none
std::string folderOf(const std::string& fileName);  // with its separator, or "."
// Everything of a temporary's name but the attempt number and the suffix; throws for a
// name without a file part.
std::string temporaryStem(const std::string& fileName);
std::string temporaryName(const std::string& stem, unsigned attempt);

// Per system.
long systemWrite(int fd, const void* data, std::size_t size);
unsigned long processId();
bool removeFile(const std::string& path);

#ifdef _WIN32
// The form in which the wide calls take `path`: UTF-16, and from MAX_PATH - 12 units on the
// long form "\\?\" of the absolute path. Invalid UTF-8 and over-long names are refused.
std::wstring systemPath(const std::string& path, FileStep step);
// UTF-8 from the system's UTF-16; empty for text that is no valid UTF-16.
std::string utf8FromWide(const wchar_t* wide);
// The error for a system error code (a DWORD) met on `path`: the errno value that stands for
// it, else the code itself with the system's text as reason.
EFileSystemError systemError(FileStep step, unsigned long code, const std::string& path);
#endif

} // namespace quantix::file_detail
