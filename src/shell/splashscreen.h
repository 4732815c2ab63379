#pragma once
// SPLASHSCREEN: shown once at start, above every window, until the shell is first
// resized or its menu first used.

#include <QDialog>

#include "gui/dialogwindow.h"
#include <QIcon>

namespace shell {

// The product logo (the splash screen's small icon and the About box's icon).
QIcon SCLOGO();

class SPLASHSCREEN : public gui::DIALOGWINDOW {
  Q_OBJECT
 public:
  explicit SPLASHSCREEN(QWidget* owner = nullptr);
  // Shows the splash centred on the screen and keeps it above all windows.
  void SHOW();
  // Closes and destroys the splash; no timer is registered for it.
  void TIMER();
};

}  // namespace shell
