#pragma once
// The desktop's notification area, behind an interface so that tests can watch the
// adds, changes and removals.

#include <QObject>

#include "utilities/gui/trayrecord.h"

namespace utilities {

class TrayBackend {
 public:
  virtual ~TrayBackend() = default;
  // FALSE on a desktop without a notification area.
  virtual bool available() = 0;
  virtual void add(const TrayRecord& record) = 0;
  virtual void modify(const TrayRecord& record) = 0;
  virtual void remove(const TrayRecord& record) = 0;

  // QSystemTrayIcon.
  static TrayBackend& standard();
};

}  // namespace utilities
