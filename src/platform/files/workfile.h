#pragma once
// Work files: what a job writes in full beside the file it makes, and then renames into place
// (a table, its memo file, an index, a PDF file). Their hidden names are
// ".stn<pid>-<n>-<base>.<ext>". The writer holds a lock on each from its creation until it is
// renamed into place or removed, so the start of any copy of the program, on this computer or
// another sharing the folder, can tell those of a running copy from those a killed run left:
// it removes only what nobody holds.

#include <QString>
#include <QStringList>
#include <functional>
#include <sys/types.h>

namespace files {

// A work file of this process, created new beside a file and held until it is renamed into
// place or removed; letting go leaves the file where it is.
class WorkFile {
 public:
  WorkFile() = default;
  ~WorkFile() { release(); }
  WorkFile(const WorkFile&) = delete;
  WorkFile& operator=(const WorkFile&) = delete;

  // Creates an empty work file for `path` in its folder, of the extension `ext`, and holds it;
  // with `companionExt`, a second one of the same name with that extension too (a table's memo
  // file). A name that is taken is passed over. FALSE when it cannot be created: error() says why
  // and path() is the name the writer would have used.
  bool create(const QString& path, const QString& ext, const QString& companionExt = {});
  QString path() const { return main_.path; }
  QString companionPath() const { return companion_.path; }
  QString error() const { return error_; }
  // The held descriptors of the work file and its companion: every write goes through these,
  // never through a second open of the name, which another party may have made a link
  // meanwhile. -1 when there is none.
  int fd() const { return main_.fd; }
  int companionFd() const { return companion_.fd; }
  // Removes the work files still under their names (a file renamed into place is not touched)
  // and lets go.
  void remove();
  // TRUE while the work files still have their names, checked before the first of their
  // renames onto `target`: a name another party took away, or made a link or a pipe, is never
  // put in the user's place. FALSE with error() saying so otherwise.
  bool stillNamed(const QString& target);
  // Lets go of the work files: after they are renamed into place.
  void release();
  // Lets go of them as release() does, but keeps them open: `fd` and `companionFd` (-1 where
  // there is none) are the caller's to close from then on, a table its writer goes on using
  // once renamed into place.
  void releaseOpen(int& fd, int& companionFd);

 private:
  struct Held {
    QString path;
    int fd = -1;
  };
  bool open(Held& h, const QString& name);
  bool made();
  static void drop(Held& h, bool unlink);
  Held main_, companion_;
  QString error_;
};

// TRUE when the file name `name` (no folder) is a work file's: no list of the user's files
// shows it.
bool isWorkFileName(const QString& name);

// Creates `path` new, never through a link nor over anything, and holds it as a work file is
// held: its descriptor, or -1 with errno (EEXIST when the name is taken, or was swept meanwhile).
int createHeld(const QString& path);
// Takes the writer's hold on the file open as `fd` (open for writing where it can be: one open
// only for reading shares its hold with other readers); never waits. FALSE with errno EAGAIN or
// EACCES when another holds it, or another errno when its file system keeps no such locks.
bool holdOpenFile(int fd);
// TRUE when another holds the file open as `fd`, for writing or only for reading. Asking takes
// the hold where it is free, until `fd` is closed, so no writer takes it meanwhile.
bool heldByAnother(int fd);
// TRUE when `path` itself (not followed when a link) still names the file open as `fd`.
bool namesOpenFile(const QString& path, int fd);

// An open-file-description lock `type` (F_RDLCK, F_WRLCK or F_UNLCK) on `len` bytes from `start`
// of the file open as `fd`; never waits. Such a lock belongs to this descriptor alone: another
// descriptor of the file, in this process or another, closing or failing to lock, does not touch
// it. With `test`, only asks: TRUE when it could be taken.
bool rangeLock(int fd, short type, off_t start, off_t len = 1, bool test = false);

// Renames `from` to `to` only while nothing has the name `to`, in one step (where the file
// system cannot, a second name made new and the first removed): what appears there meanwhile
// is never replaced. FALSE with errno otherwise (EEXIST when the name is taken).
bool renameNoReplace(const QString& from, const QString& to);

// Removes `path` when it is a plain file nobody holds (a link or a pipe is never opened); TRUE
// when it went.
bool removeUnheld(const QString& path);

// For tests: `hook` is called with the name of each work file just made, before anything is
// written to it, so a test can do there what another party might (replace the name by a link).
// An empty hook ends it.
void setWorkFileMadeHook(std::function<void(const QString& path)> hook);

// Removes from `folder` the work files that nobody holds, whoever wrote them; those a running
// copy of the program holds stay. Returns the names removed.
QStringList removeDeadWorkFiles(const QString& folder);

}  // namespace files
