#pragma once
// ZELFORMATDIALOG: hands one removable or fixed drive (named by its mount point) to
// the desktop's own disk-format tool and reports its answer. Where no such tool is
// installed SHOW answers "cannot format" (SHFMT_NOFORMAT) and nothing is touched.

#include <QPointer>
#include <QWidget>

#include "utilities/gui/drivebackend.h"
#include "utilities/value.h"

namespace utilities {

class ZELFORMATDIALOG {
 public:
  // Without an owner the active window is the dialog's parent.
  explicit ZELFORMATDIALOG(QWidget* owner = nullptr, const QString& drive = QString(),
                           DriveBackend* backend = nullptr);
  // FALSE when the tool was not started (no such drive, or of another type), else SUCCESS.
  bool SHOW();
  quint32 LASTRETURNCODE() const { return lastReturnCode_; }
  bool SUCCESS() const;
  QWidget* owner() const { return owner_; }
  QString DRIVE;
  bool QUICKFORMAT = false;
  bool SYSTEM = false;

 private:
  QPointer<QWidget> owner_;
  quint32 lastReturnCode_ = 0;
  DriveBackend* backend_;
};

// One entry per drive: {root} with `namesOnly`, else {root, type}.
Value ZELLOGICALDRIVES(bool namesOnly, DriveBackend* backend = nullptr);

}  // namespace utilities
