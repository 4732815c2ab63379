#pragma once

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

}  // namespace utilities
