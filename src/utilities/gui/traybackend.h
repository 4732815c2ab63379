#pragma once
// The desktop's notification area, behind an interface so that tests can watch the
// adds, changes and removals.

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>

namespace utilities {

enum : unsigned { NIF_MESSAGE = 1, NIF_ICON = 2, NIF_TIP = 4 };

// What one icon of the notification area shows and whom it tells.
struct TrayRecord {
  QPointer<QObject> owner;
  unsigned id = 0;  // tells the icons of one owner apart
  unsigned flags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  unsigned callbackMessage = 0x8002;
  QIcon icon;
  QString tip;  // at most 63 characters
};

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
