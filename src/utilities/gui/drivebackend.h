#pragma once
// The machine's drives and the desktop's disk-format tool, behind an interface so
// that tests never come near a real device.

#include <QList>
#include <QString>

namespace utilities {

enum : unsigned { DRIVE_UNKNOWN = 0, DRIVE_NO_ROOT_DIR = 1, DRIVE_REMOVABLE = 2, DRIVE_FIXED = 3, DRIVE_REMOTE = 4,
                  DRIVE_CDROM = 5, DRIVE_RAMDISK = 6 };
enum : unsigned { SHFMT_OPT_FULL = 1, SHFMT_OPT_SYSONLY = 2 };
enum : quint32 { SHFMT_ERROR = 0xFFFFFFFF, SHFMT_CANCEL = 0xFFFFFFFE, SHFMT_NOFORMAT = 0xFFFFFFFD };

class DriveBackend {
 public:
  struct Drive {
    QString root;    // the mount point
    unsigned type;   // DRIVE_...
    QString device;  // the block device behind it
  };
  virtual ~DriveBackend() = default;
  virtual QList<Drive> drives() = 0;
  // TRUE when the desktop has a disk-format tool to start.
  virtual bool formatToolInstalled() = 0;
  // Starts the desktop's format tool for the device and waits for it; its answer as a
  // format result (0 done, SHFMT_CANCEL, SHFMT_ERROR, SHFMT_NOFORMAT).
  virtual quint32 runFormatTool(const QString& device, unsigned options) = 0;

  // The mounted drives of /proc/self/mounts, and the desktop's disk utility.
  static DriveBackend& standard();
};

}  // namespace utilities
