#pragma once
// Notification-area icons as QSystemTrayIcon. Activity on an icon is posted to its
// owner as a TrayEvent (a click as a button-down and button-up, a double click, the
// context click as a right button-up).

#include <QMap>

#include "utilities/gui/traybackend.h"

class QSystemTrayIcon;

namespace utilities {

class QtTrayBackend : public TrayBackend {
 public:
  ~QtTrayBackend() override;
  bool available() override;
  void add(const TrayRecord& record) override;
  void modify(const TrayRecord& record) override;
  void remove(const TrayRecord& record) override;

 private:
  using Key = unsigned;  // the icon's id
  QMap<Key, QSystemTrayIcon*> icons_;
  QMap<Key, TrayRecord> records_;
};

}  // namespace utilities
