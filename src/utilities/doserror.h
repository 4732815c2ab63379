#pragma once
// DOS error codes of the file objects, made from the operating system's errno.

#include <QString>

namespace utilities {

// 0 for 0; the nearest DOS code for any errno (31, general failure, when none is near).
int dosErrorFromErrno(int err);
// A short text for a DOS code; 256 and 257 are the file objects' own codes.
QString dosErrorText(int code);

}  // namespace utilities
