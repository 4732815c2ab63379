/*
 * Classifies each mount in the mount table by file system type, device name and the disk's
 * removable flag under the block folder, and hands formatting to an external disk utility run as a
 * child process. Both paths come from the constructor, so tests can point them at their own files.
 */
#include "utilities/gui/linuxdrivebackend.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace utilities {

DriveBackend& DriveBackend::standard() {
  static LinuxDriveBackend backend;
  return backend;
}

LinuxDriveBackend::LinuxDriveBackend(QString mounts, QString sysBlock)
    : mounts_(std::move(mounts)), sysBlock_(std::move(sysBlock)) {}

QList<DriveBackend::Drive> LinuxDriveBackend::drives() {
  QList<Drive> result;
  QFile f(mounts_);
  if (!f.open(QIODevice::ReadOnly)) return result;
  // Tested before the device path, so a network mount whose source is server:path still counts as
  // remote.
  static const QStringList remote{"nfs", "nfs4", "cifs", "smbfs", "sshfs", "fuse.sshfs", "9p"};
  for (const QByteArray& line : f.readAll().split('\n')) {
    const QList<QByteArray> parts = line.split(' ');
    // Blank lines, including the piece after the last newline, have fewer than three fields.
    if (parts.size() < 3) continue;
    const QString device = QString::fromLocal8Bit(parts[0]);
    // Mount points escape blanks as \040.
    const QString root = QString::fromLocal8Bit(parts[1]).replace(QLatin1String("\\040"), QLatin1String(" "));
    const QString fs = QString::fromLocal8Bit(parts[2]);
    unsigned type = DRIVE_UNKNOWN;
    if (remote.contains(fs)) {
      type = DRIVE_REMOTE;
    } else if (fs == QLatin1String("tmpfs") || fs == QLatin1String("ramfs") || device.contains(QLatin1String("zram"))) {
      type = DRIVE_RAMDISK;
    } else if (device.startsWith(QLatin1String("/dev/"))) {
      // Resolves links such as /dev/mapper/... to the kernel's own name.
      const QString real = QFileInfo(device).canonicalFilePath();
      QString disk = QFileInfo(real.isEmpty() ? device : real).fileName();
      if (disk.startsWith(QLatin1String("sr"))) {
        type = DRIVE_CDROM;
      } else {
        // A partition's disk is the block folder whose name begins the partition's.
        while (!disk.isEmpty() && !QFileInfo::exists(sysBlock_ + QLatin1Char('/') + disk)) disk.chop(1);
        // For sda1 the loop stops at sda, for nvme0n1p1 at nvme0n1; with no match or an unreadable
        // flag the type stays DRIVE_UNKNOWN.
        QFile removable(sysBlock_ + QLatin1Char('/') + disk + QLatin1String("/removable"));
        if (!disk.isEmpty() && removable.open(QIODevice::ReadOnly))
          type = removable.readAll().trimmed() == "1" ? unsigned(DRIVE_REMOVABLE) : unsigned(DRIVE_FIXED);
      }
    } else {
      continue;  // kernel file systems are no drives
    }
    result.append({root, type, device});
  }
  return result;
}

QString LinuxDriveBackend::formatTool() { return QStandardPaths::findExecutable(QStringLiteral("gnome-disks")); }

bool LinuxDriveBackend::formatToolInstalled() { return !formatTool().isEmpty(); }

quint32 LinuxDriveBackend::runFormatTool(const QString& device, unsigned) {
  const QString tool = formatTool();
  if (tool.isEmpty()) return SHFMT_NOFORMAT;
  // The tool asks the user and does the work itself; its own dialog offers quick and full formats.
  QProcess p;
  p.start(tool, {QStringLiteral("--block-device"), device, QStringLiteral("--format-device")});
  if (!p.waitForStarted()) return SHFMT_NOFORMAT;
  // Blocks without a timeout until the utility exits; the options are not passed on.
  p.waitForFinished(-1);
  if (p.exitStatus() != QProcess::NormalExit) return SHFMT_ERROR;
  // A crash is an error; any non-zero exit counts as a cancel.
  return p.exitCode() == 0 ? 0u : quint32(SHFMT_CANCEL);
}

}  // namespace utilities
