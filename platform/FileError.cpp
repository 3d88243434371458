/*
 * Turns errno values into English text and into EInOutError exceptions. Two tables work at
 * different grain: one folds many values into a few messages for the user, the other words its
 * values one by one. FileError passes on the raw value beside the coarse text, so the finer reason
 * is not lost. Nothing here reads errno itself; a caller hands the value over before another call
 * can overwrite it.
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
    case EDQUOT:
#endif
    // A file over the size limit shares the disk-full text; SystemErrorText keeps the two apart.
    case EFBIG:
        return "Disk full";
    default:
        // Values without a group keep their number: EIO, which is 5 on Linux, gives "I/O error 5".
        return "I/O error " + std::to_string(errnoValue);
    }
}

std::string SystemErrorText(int errnoValue) {
    // Our own table rather than strerror(): that one follows the locale, in its encoding,
    // and differs between C libraries.
    switch (errnoValue) {
    case ENOENT:
        return "No such file or directory";
    case EIO:
        return "Input/output error";
    case ENXIO:
        return "No such device or address";
    case EACCES:
        return "Permission denied";
    case EPERM:
        return "Operation not permitted";
    case EBUSY:
        return "Device or resource busy";
    case EEXIST:
        return "File exists";
    case ENOTDIR:
        return "Not a directory";
    case EISDIR:
        return "Is a directory";
    case EINVAL:
        return "Invalid argument";
    case ENFILE:
        return "Too many open files in system";
    case EMFILE:
        return "Too many open files";
    case ETXTBSY:
        return "Text file busy";
    case EFBIG:
        return "File too large";
    case ENOSPC:
        return "No space left on device";
    case EROFS:
        return "Read-only file system";
    case ENAMETOOLONG:
        return "File name too long";
    case ELOOP:
        return "Too many levels of symbolic links";
#ifdef EDQUOT
    case EDQUOT:
        return "Disk quota exceeded";
#endif
    case ENOLCK:
        return "No locks available";
    // EWOULDBLOCK equals EAGAIN on many systems, where a second case for it would not compile.
    case EAGAIN:
        return "Resource temporarily unavailable";
#ifdef ESTALE
    case ESTALE:
        return "Stale file handle";
#endif
    default:
        return "Unknown error " + std::to_string(errnoValue);
    }
}

EInOutError FileError(int errnoValue) { return EInOutError(FileErrorText(errnoValue), errnoValue); }

EInOutError ReadBeyondEndOfFileError() { return EInOutError("Read beyond end of file"); }

} // namespace quantix
