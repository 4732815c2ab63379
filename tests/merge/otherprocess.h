/*
 * Holds a table open from a forked child process until released, so tests can meet a table in use
 * elsewhere. holdOpen waits for the child's one-byte open result; release, also run by the
 * destructor, closes the parent's pipe ends, ending the child's wait, and reaps it.
 */
#pragma once
// Another workstation: a second process that holds a table open (shared, or exclusively)
// until released.

#include <sys/wait.h>
#include <unistd.h>

#include "db/table.h"

namespace addresstest {

class OtherProcess {
 public:
  bool holdOpen(const QString& path, bool shared = true) {
    if (::pipe(toChild_) != 0 || ::pipe(fromChild_) != 0) return false;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(toChild_[1]);
      ::close(fromChild_[0]);
      db::Table t;
      const char c = t.open(path, shared, false) ? '1' : '0';
      (void)!::write(fromChild_[1], &c, 1);
      // No byte is ever written here; the read returns once release closes the write end.
      char wait;
      (void)!::read(toChild_[0], &wait, 1);
      ::_exit(0);
    }
    ::close(toChild_[0]);
    ::close(fromChild_[1]);
    char c = '0';
    return ::read(fromChild_[0], &c, 1) == 1 && c == '1';
  }
  void release() {
    if (pid_ <= 0) return;
    ::close(toChild_[1]);
    ::close(fromChild_[0]);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  ~OtherProcess() { release(); }

 private:
  pid_t pid_ = -1;
  int toChild_[2] = {-1, -1};
  int fromChild_[2] = {-1, -1};
};

}  // namespace addresstest
