#pragma once
// Opening a named file for the file objects: never waiting on a pipe, and every refusal
// told by the DOS code of its real reason.

#include <QString>
#include <sys/types.h>

namespace utilities {

// Codes for what DOS itself had no word for.
inline constexpr int kNotAFileCode = 222;   // a pipe, a socket or a device
inline constexpr int kFolderCode = 336;     // a folder
inline constexpr int kEmptyFileCode = 1006; // an empty file, which has nothing to map

// 0 for a regular file or a device (or a name that is not there); kFolderCode for a
// folder; kNotAFileCode for a pipe or a socket.
int refusalByType(const QString& path);

// Opens `path` with open(2)'s flags and mode; the descriptor, or -1 with the DOS code in
// `code` (0 on success). A folder, pipe or socket is refused by its type before it is
// opened, so nothing waits and the other end of a pipe sees no opener come and go; a
// missing file gives 2, a missing folder on its way 3.
int openNamedFile(const QString& path, int flags, mode_t mode, int* code);

}  // namespace utilities
