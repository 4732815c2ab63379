#include "files/workfiles.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <unistd.h>

#include "files/datafolder.h"

namespace files {

namespace {

// When the running process `pid` started; an invalid time when no such process runs.
QDateTime processStart(qint64 pid) {
  if (pid <= 0 || (::kill(pid_t(pid), 0) != 0 && errno != EPERM)) return {};
  // A process whose start cannot be read is taken to have run for ever: its files stay.
  const QDateTime always = QDateTime::fromSecsSinceEpoch(0);
  QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
  QFile system(QStringLiteral("/proc/stat"));
  if (!stat.open(QIODevice::ReadOnly) || !system.open(QIODevice::ReadOnly)) return always;
  // The command name (field 2) may hold blanks and parentheses: the fields after its last ')'
  // begin with field 3, and field 22 is the start in clock ticks after the boot.
  const QByteArray line = stat.readAll();
  const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 1).simplified().split(' ');
  qint64 boot = -1;
  for (const QByteArray& l : system.readAll().split('\n'))
    if (l.startsWith("btime ")) boot = l.mid(6).trimmed().toLongLong();
  const long ticks = ::sysconf(_SC_CLK_TCK);
  bool ok = false;
  const qint64 started = fields.size() > 19 ? fields.at(19).toLongLong(&ok) : 0;
  if (!ok || boot < 0 || ticks <= 0) return always;
  return QDateTime::fromMSecsSinceEpoch(boot * 1000 + started * 1000 / ticks);
}

}  // namespace

QString workFileBeside(const QString& path, const QString& ext) {
  static std::atomic<int> counter{0};
  const QFileInfo fi(path);
  return fi.absolutePath() + QStringLiteral("/.stn%1-%2-%3.%4")
                                 .arg(QCoreApplication::applicationPid())
                                 .arg(++counter)
                                 .arg(fi.completeBaseName())
                                 .arg(ext);
}

QStringList removeDeadWorkFiles(const QString& folder) {
  static const QRegularExpression workName(QStringLiteral("^\\.stn(\\d+)-\\d+-"));
  QStringList removed;
  for (const QString& name : entryNames(folder)) {
    const QRegularExpressionMatch m = workName.match(name);
    if (!m.hasMatch()) continue;
    const QString path = QDir(folder).filePath(name);
    const QFileInfo fi(path);
    if (!fi.isFile() || fi.isSymLink()) continue;
    const QDateTime started = processStart(m.captured(1).toLongLong());
    // The number may have been taken again by a later process since the run that wrote the file
    // ended: a process that started after the file's last change did not write it. The two
    // seconds cover the coarse boot time the start is counted from.
    const bool live = started.isValid() && started <= fi.lastModified().addSecs(2);
    if (!live && QFile::remove(path)) removed << name;
  }
  return removed;
}

}  // namespace files
