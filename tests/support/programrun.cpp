#include "support/programrun.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace testutil {

std::vector<QByteArray> environmentWith(const QStringList& extra) {
  std::vector<QByteArray> all;
  for (char** e = environ; *e; ++e) {
    const QByteArray entry(*e);
    const QByteArray name = entry.left(entry.indexOf('=') + 1);
    bool replaced = false;
    for (const QString& x : extra) replaced = replaced || x.toLocal8Bit().startsWith(name);
    if (!replaced) all.push_back(entry);
  }
  for (const QString& x : extra) all.push_back(x.toLocal8Bit());
  return all;
}

ProcessResult run(const QString& program, const QStringList& args, const QByteArray& input, int seconds,
                  const QStringList& environment) {
  // Spawned, not forked (as QProcess does): the child borrows this process's memory until the
  // program starts. A fork of a test process that has grown large (gigabytes under the
  // sanitizers) copies its page tables, and every page the test writes afterwards once more.
  ProcessResult r;
  int in[2], out[2], err[2];
  if (::pipe2(in, O_CLOEXEC) != 0) return r;
  if (::pipe2(out, O_CLOEXEC) != 0) {
    ::close(in[0]), ::close(in[1]);
    return r;
  }
  if (::pipe2(err, O_CLOEXEC) != 0) {
    ::close(in[0]), ::close(in[1]), ::close(out[0]), ::close(out[1]);
    return r;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, in[0], 0);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, SIGPIPE);
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
  std::vector<QByteArray> words{program.toLocal8Bit()};
  for (const QString& a : args) words.push_back(a.toLocal8Bit());
  std::vector<char*> argv;
  for (QByteArray& w : words) argv.push_back(w.data());
  argv.push_back(nullptr);
  const std::vector<QByteArray> variables = environmentWith(environment);
  std::vector<char*> envp;
  for (const QByteArray& v : variables) envp.push_back(const_cast<char*>(v.constData()));
  envp.push_back(nullptr);
  pid_t pid = -1;
  const int spawned = ::posix_spawnp(&pid, argv[0], &actions, &attributes, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  ::close(in[0]), ::close(out[1]), ::close(err[1]);
  if (spawned != 0) {
    ::close(in[1]), ::close(out[0]), ::close(err[0]);
    return r;
  }
  // The input is written as the program reads it, while its output is read: a program that
  // answers before it has read everything cannot block on a full pipe.
  ::fcntl(in[1], F_SETFL, O_NONBLOCK);
  qsizetype written = 0;
  int inFd = in[1];
  if (input.isEmpty()) ::close(inFd), inFd = -1;
  // A program that ends before it has read all its input must not take this process with it
  // (the write then fails with EPIPE), as QProcess, which this replaced, made sure too.
  else ::signal(SIGPIPE, SIG_IGN);
  int openOut = out[0], openErr = err[0];
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  bool late = false;
  while (openOut >= 0 || openErr >= 0) {
    pollfd fds[3];
    int n = 0;
    if (openOut >= 0) fds[n++] = {openOut, POLLIN, 0};
    if (openErr >= 0) fds[n++] = {openErr, POLLIN, 0};
    if (inFd >= 0) fds[n++] = {inFd, POLLOUT, 0};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      late = true;
      break;
    }
    if (::poll(fds, nfds_t(n), int(left.count())) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < n; ++i) {
      if (!fds[i].revents) continue;
      if (fds[i].fd == inFd) {
        const ssize_t k = ::write(inFd, input.constData() + written, size_t(input.size() - written));
        if (k > 0) written += k;
        if (k < 0 && errno != EAGAIN && errno != EINTR) written = input.size();  // the program closed its input
        if (written >= input.size()) ::close(inFd), inFd = -1;
        continue;
      }
      char buffer[65536];
      const ssize_t k = ::read(fds[i].fd, buffer, sizeof buffer);
      if (k < 0 && errno == EINTR) continue;
      QByteArray& into = fds[i].fd == openOut ? r.out : r.err;
      if (k > 0) into.append(buffer, k);
      else {
        ::close(fds[i].fd);
        (fds[i].fd == openOut ? openOut : openErr) = -1;
      }
    }
  }
  if (inFd >= 0) ::close(inFd);
  if (openOut >= 0) ::close(openOut);
  if (openErr >= 0) ::close(openErr);
  if (late) ::kill(pid, SIGKILL);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  r.exitCode = !late && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

}  // namespace testutil
