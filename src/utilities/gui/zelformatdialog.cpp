/*
 * Works over a DriveBackend, the standard one unless another is given. SHOW finds the drive whose
 * cleaned root matches DRIVE and is removable or fixed, picks the format options, runs the
 * backend's tool and keeps its answer for SUCCESS to judge.
 */
#include "utilities/gui/zelformatdialog.h"

#include <QApplication>
#include <QDir>

namespace utilities {

ZELFORMATDIALOG::ZELFORMATDIALOG(QWidget* owner, const QString& drive, DriveBackend* backend)
    : DRIVE(drive), owner_(owner ? owner : QApplication::activeWindow()),
      backend_(backend ? backend : &DriveBackend::standard()) {}

bool ZELFORMATDIALOG::SUCCESS() const {
  // Any of the three failure codes, or any bit set in the upper 16 bits, counts as failure.
  return lastReturnCode_ != SHFMT_ERROR && lastReturnCode_ != SHFMT_CANCEL && lastReturnCode_ != SHFMT_NOFORMAT &&
         (lastReturnCode_ >> 16) == 0;
}

namespace {
// Trimming and cleanPath let "/media/x/ " match "/media/x".
QString cleanRoot(const QString& path) { return QDir::cleanPath(path.trimmed()); }
}  // namespace

bool ZELFORMATDIALOG::SHOW() {
  const QList<DriveBackend::Drive> drives = backend_->drives();
  const QString wanted = cleanRoot(DRIVE);
  if (DRIVE.trimmed().isEmpty()) return false;
  const DriveBackend::Drive* chosen = nullptr;
  for (const DriveBackend::Drive& d : drives)
    if (cleanRoot(d.root) == wanted && (d.type == DRIVE_REMOVABLE || d.type == DRIVE_FIXED)) {
      chosen = &d;
      break;
    }
  if (!chosen) return false;
  // QUICKFORMAT wins over SYSTEM: 0 for a quick format, else the system-only option, else a full
  // format.
  const unsigned options = QUICKFORMAT ? 0u : SYSTEM ? unsigned(SHFMT_OPT_SYSONLY) : unsigned(SHFMT_OPT_FULL);
  // Without the desktop's tool the drive cannot be formatted from here; nothing is started.
  lastReturnCode_ = backend_->formatToolInstalled() ? backend_->runFormatTool(chosen->device, options) : SHFMT_NOFORMAT;
  return SUCCESS();
}

Value ZELLOGICALDRIVES(bool namesOnly, DriveBackend* backend) {
  DriveBackend& b = backend ? *backend : DriveBackend::standard();
  ValueArray list;
  for (const DriveBackend::Drive& d : b.drives()) {
    // Each entry is an array even with names only, so the root is found at the same index in both
    // forms.
    if (namesOnly) list.append(Value::array({Value(d.root)}));
    else list.append(Value::array({Value(d.root), Value(uint32_t(d.type))}));
  }
  return Value::array(list);
}

}  // namespace utilities
