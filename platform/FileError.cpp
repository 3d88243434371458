/*
 * Maps errno values to a few user texts, several codes sharing one, and wraps them in exceptions.
 * These are returned, not thrown, so the throw stays with the caller.
 */
#include "platform/FileError.h"

#include <cerrno>

namespace quantix {

std::string FileErrorText(int errnoValue) {
    switch (errnoValue) {
    case ENOENT:
        return "File not found";
    case ENAMETOOLONG:
    case EINVAL:
    case ENOTDIR:
    case ELOOP:
        return "Invalid filename";
    case EMFILE:
    case ENFILE:
        return "Too many open files";
    case EACCES:
    case EPERM:
    case EISDIR:
    case EROFS:
    case ETXTBSY:
        return "File access denied";
    case ENOSPC:
#ifdef EDQUOT
    // Guarded because not every system defines this code.
    case EDQUOT:
#endif
    case EFBIG:
        return "Disk full";
    default:
        return "I/O error " + std::to_string(errnoValue);
    }
}

EInOutError FileError(int errnoValue) { return EInOutError(FileErrorText(errnoValue), errnoValue); }

// No errno value belongs to this error, so its code stays at the default 0.
EInOutError ReadBeyondEndOfFileError() { return EInOutError("Read beyond end of file"); }

} // namespace quantix
