#pragma once

#include "platform/Exception.h"

#include <string>

namespace quantix {

// The user-facing text of a failed file operation, chosen from the errno value it left:
// "File not found", "Invalid filename", "Too many open files", "File access denied",
// "Disk full", or "I/O error <errno>" for anything else.
std::string FileErrorText(int errnoValue);

// The system's reason for a failed file operation, in English as the C library words it
// ("No space left on device", "Read-only file system", "Permission denied", ...), the same
// words on every system; "Unknown error <errno>" for a value it does not name. Longer than
// FileErrorText, which gives one text to several reasons ("File access denied" for a
// read-only disk and a missing permission alike).
std::string SystemErrorText(int errnoValue);

// EInOutError with FileErrorText as message and the errno value as code.
EInOutError FileError(int errnoValue);

// A read that ran past the end of a file: "Read beyond end of file".
EInOutError ReadBeyondEndOfFileError();

} // namespace quantix
