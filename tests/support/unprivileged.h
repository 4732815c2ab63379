#pragma once
// Work done without the right to read every file: the tests run as root, whom no file's
// permissions refuse, so a refusal can only be seen from a process that gave that right up.

#include <QByteArray>
#include <functional>
#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testutil {

// Runs `work` in a child process that, when this one is root, first becomes the user
// nobody (65534); what `work` returns comes back, or "<failed>" when the child ended
// any other way. The files it touches must be reachable for that user.
inline QByteArray unprivileged(const std::function<QByteArray()>& work) {
  int out[2];
  if (::pipe(out) != 0) return "<failed>";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(out[0]);
    if (::geteuid() == 0 && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0))
      ::_exit(1);
    const QByteArray result = work();
    const bool written = ::write(out[1], result.constData(), size_t(result.size())) == result.size();
    ::_exit(written ? 0 : 1);
  }
  ::close(out[1]);
  QByteArray result;
  char buffer[4096];
  for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) result.append(buffer, n);
  ::close(out[0]);
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? result : QByteArray("<failed>");
}

}  // namespace testutil
