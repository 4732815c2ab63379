#pragma once
// The program's application object and its program-wide references.

#include "gui/guiapp.h"

class QWidget;

namespace shell {

class STANDARDSHELLWINDOW;

class APP : public gui::APP {
 public:
  // Runs the whole start-up and the message loop; returns when the program ends.
  int START();
  // Creates and shows the splash screen.
  void INITIALIZE();
};

// The one shell window, set by START once the shell's constructor has returned.
STANDARDSHELLWINDOW* OSHELL();
void setOSHELL(STANDARDSHELLWINDOW* shell);
// The splash screen, set by INITIALIZE; never cleared.
QWidget* OSPLASH();

}  // namespace shell
