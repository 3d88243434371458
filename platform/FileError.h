#pragma once

#include "platform/Exception.h"

#include <string>

namespace quantix {

// The user-facing text of a failed file operation, chosen from the errno value it left:
// "File not found", "Invalid filename", "Too many open files", "File access denied",
// "Disk full", or "I/O error <errno>" for anything else.
std::string FileErrorText(int errnoValue);

// EInOutError with FileErrorText as message and the errno value as code.
EInOutError FileError(int errnoValue);

// A read that ran past the end of a file: "Read beyond end of file".
EInOutError ReadBeyondEndOfFileError();

} // namespace quantix
