#pragma once
// Drives as Linux mounts them: each mount of a block device, removable when its disk
// says so in /sys/block, a CD-ROM for sr devices, a RAM disk for zram/ram/tmpfs, remote
// for network file systems. The format tool is the desktop's disk utility, started as
// a program of its own for the device; this program formats nothing itself.

#include "utilities/gui/drivebackend.h"

namespace utilities {

class LinuxDriveBackend : public DriveBackend {
 public:
  explicit LinuxDriveBackend(QString mounts = QStringLiteral("/proc/self/mounts"),
                             QString sysBlock = QStringLiteral("/sys/block"));
  QList<Drive> drives() override;
  bool formatToolInstalled() override;
  quint32 runFormatTool(const QString& device, unsigned options) override;
  // The disk utility's program, or empty when none is installed.
  static QString formatTool();

 private:
  QString mounts_, sysBlock_;
};

}  // namespace utilities
