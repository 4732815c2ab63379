#pragma once
// A file's identity, kept where the file itself is not held open (plainfile.cpp makes them).

#include <QString>
#include <QtGlobal>
#include <sys/types.h>

namespace files {

// Which file a name held, told apart without holding it open: a file another puts in its
// place, even one the file system gives the same number after the first was removed, differs
// in its birth time, size or last change.
struct FileId {
  dev_t dev = 0;
  ino_t ino = 0;
  qint64 size = -1;
  qint64 changed = 0;  // the last change of its bytes, in nanoseconds
  qint64 born = 0;     // its birth, in nanoseconds, where the file system keeps it (else 0)
  // The last change of the file at all (its status change time), in nanoseconds: a write, and
  // also the setting of its times, a rename or a link. No writer can set it back.
  qint64 touched = 0;
  bool valid() const { return size >= 0; }
};
// The file open as `fd`, as it is now; not valid() when it cannot be asked.
FileId fileIdOf(int fd);
// The plain file `path` itself is now (a link is not followed); not valid() when it is none.
FileId fileIdAt(const QString& path);
// TRUE when `path` itself (a link is not followed) is the file `id`, unchanged.
bool isFile(const QString& path, const FileId& id);
// TRUE when `a` and `b` are one file, unchanged. Its status change time is not asked: the
// renames and links of the program's own steps move it.
bool operator==(const FileId& a, const FileId& b);
// TRUE when `now` is the file `checked` and nothing touched it since: a file rewritten in
// place whose last change was set back is told too, by its status change time.
bool untouched(const FileId& checked, const FileId& now);

}  // namespace files
