#pragma once
// A data folder that cannot be written, as a read-only network share or medium gives it:
// the calling process (a child of the test, see testutil::runInChild) gets its own view of
// `folder`, bind-mounted read-only, and works in it. Others still see it writable.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace testutil {

// The exit code of a child that could not mount: the test skips.
inline constexpr int kNoReadOnlyMount = 77;

// FALSE where mounting is refused (no rights, no mount namespaces).
inline bool mountReadOnlyHere(const QString& folder) {
  const QByteArray f = QFile::encodeName(folder);
  return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
         ::mount(f.constData(), f.constData(), nullptr, MS_BIND, nullptr) == 0 &&
         ::mount(nullptr, f.constData(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr) == 0 &&
         ::chdir(f.constData()) == 0;
}

}  // namespace testutil
