/*
 * Translates errno values into DOS error codes, and DOS codes into short messages, so
 * operating-system file errors read in DOS terms.
 */
#include "utilities/doserror.h"

#include <cerrno>

namespace utilities {

// Only 0 maps to 0. Several errno values share a code; for example, ENOSPC, EDQUOT and EFBIG all
// give 112. An errno not listed gives 31.
int dosErrorFromErrno(int err) {
  switch (err) {
    case 0: return 0;
    case ENOENT: return 2;
    // A missing folder and a name that is too long both read as path not found.
    case ENOTDIR:
    case ENAMETOOLONG: return 3;
    case ELOOP: return 1921;
    case EMFILE:
    case ENFILE: return 4;
    case EACCES:
    case EPERM: return 5;
    case EISDIR: return 336;
    case ENXIO: return 222;
    case EBADF: return 6;
    case ENOMEM: return 8;
    case EROFS: return 19;
    case ESPIPE: return 25;
    case EBUSY:
    case ETXTBSY: return 32;
    case EAGAIN: return 33;
    case EEXIST: return 80;
    case EINVAL: return 87;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return 112;
    default: return 31;
  }
}

// Covers every code dosErrorFromErrno returns, plus 29, 30, 1006, 256 and 257. Any other code
// shows its number; for example, 99 reads "DOS error 99".
QString dosErrorText(int code) {
  switch (code) {
    case 0: return QStringLiteral("No error");
    case 2: return QStringLiteral("File not found");
    case 3: return QStringLiteral("Path not found");
    case 4: return QStringLiteral("Too many open files");
    case 5: return QStringLiteral("Access denied");
    case 6: return QStringLiteral("Invalid handle");
    case 8: return QStringLiteral("Not enough memory");
    case 19: return QStringLiteral("Write-protected medium");
    case 25: return QStringLiteral("Seek error");
    case 29: return QStringLiteral("Write fault");
    case 30: return QStringLiteral("Read fault");
    case 31: return QStringLiteral("General failure");
    case 32: return QStringLiteral("Sharing violation");
    case 33: return QStringLiteral("Lock violation");
    case 80: return QStringLiteral("File already exists");
    case 87: return QStringLiteral("Invalid parameter");
    case 112: return QStringLiteral("Not enough space on the disk");
    case 222: return QStringLiteral("Not a regular file: a pipe, socket or device");
    case 336: return QStringLiteral("A folder, not a file");
    case 1006: return QStringLiteral("An empty file: there is nothing to map");
    case 1921: return QStringLiteral("The name cannot be resolved: too many symbolic links");
    case 256: return QStringLiteral("Disk Full");
    case 257: return QStringLiteral("EOF was already reached when a read was tried");
    default: return QStringLiteral("DOS error %1").arg(code);
  }
}

}  // namespace utilities
