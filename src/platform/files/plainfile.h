#pragma once
// Plain files of the program's own, read, made and held so that nothing put in their place
// is followed or waited on: a link is never followed, a pipe or a device never waited on or
// read, and a file another swaps in is told from the one that was there.
//
// These extend the work files (workfile.h): a file made here is held as a work file is, so a
// start of another copy of the program removes it only when nobody holds it.

#include <QByteArray>
#include <QString>
#include <functional>
#include <sys/stat.h>
#include <sys/types.h>

#include "files/fileid.h"

namespace files {

// What is at `path`, the path itself (a link is not followed): nothing, a regular file, a
// folder, or anything else (a link, a pipe, a device), which is never written, read or waited on.
enum class FileKind { Missing, Plain, Folder, Other };
FileKind fileKind(const QString& path);

// The one way a file of the program's is opened by its name: `path` itself with `access`
// (O_RDONLY or O_RDWR), a link not followed, a pipe or a device not waited on, and only a plain
// file taken, before a byte of it is read. Its descriptor, or -1 with errno (ELOOP for a link,
// ENODEV for anything else that is no plain file) and `why`: the system's reason, or what is
// there instead. `st` gets what the file was when opened.
int openPlainAs(const QString& path, int access, QString* why = nullptr, struct stat* st = nullptr);
// Opens `path` itself for reading, as openPlainAs does; `why` says that it cannot be read, or why.
int openPlain(const QString& path, QString* why, struct stat* st = nullptr);
// Opens the plain file `path` itself to hold it: for writing where it may be written, so its
// hold keeps every other out. -1 when it is not a plain file or cannot be opened.
int openToHold(const QString& path);

// Reads the first `size` bytes of `fd`, and no more, handing each piece to `take`; FALSE when
// the file ends before them, cannot be read (`why` says so) or `take` refuses a piece.
bool readBounded(int fd, qint64 size, const std::function<bool(const char*, qint64)>& take, QString* why);

// Reads the whole of `path`, which must be a regular file (not a link, a pipe or a folder) of
// at most `limit` bytes; otherwise FALSE, and `why` says which. Never waits on the file. With
// `cut`, a larger file gives its first `limit` bytes and sets it, so the caller can say where
// the file goes wrong.
bool readOwnFile(const QString& path, qint64 limit, QByteArray& bytes, QString* why = nullptr, bool* cut = nullptr);
// The same for the plain file open as `fd`.
bool readOwnFd(int fd, qint64 limit, QByteArray& bytes, QString* why = nullptr, bool* cut = nullptr);

// The size and checksum (SHA-1, in hexadecimal) of the file at `path`: how a set knows its
// files whole. FALSE when it cannot be read, or is not a plain file of its own (a link is not
// followed, a pipe not waited on); only the size it has when opened is read.
bool fileChecksum(const QString& path, qint64& size, QByteArray& sum);
// The checksum of the first `size` bytes of `fd`; FALSE when they cannot all be read.
bool checksumOf(int fd, qint64 size, QByteArray& sum);

// Frees the name `path` for a file of the program's: what a stopped run left there, or a link,
// a pipe or a file another put there, goes (a link itself, never what it leads to), unless a
// running copy of the program holds it; then, or when it cannot go, FALSE and `why`.
bool clearName(const QString& path, QString& why);
// A new file at `path`, made as a work file is (never through a link, nor over anything) and
// held: its descriptor, or -1 and `why`.
int makeNew(const QString& path, QString& why);
// Holds the file open as `fd`. A writer that renamed it into place a moment ago, or a start
// looking whether it is held, may keep it a while, and is waited for a little; FALSE when
// another keeps it longer.
bool holdFor(int fd);

}  // namespace files
