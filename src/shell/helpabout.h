#pragma once
// HELPABOUT: the About box of the Help menu.

#include <QDialog>

#include "gui/dialogwindow.h"

#include "utilities/zelfileversion.h"

class QLabel;
class QPushButton;

namespace shell {

class HELPABOUT : public gui::DIALOGWINDOW {
  Q_OBJECT
 public:
  explicit HELPABOUT(QWidget* owner = nullptr);
  // Shows the program file's product version in the version line.
  void POSTINIT();
  // "(Version " + the product version + ")", the version empty when unknown.
  static QString versionLine(const utilities::ZELFILEVERSION& version);

  QPushButton* PUSHBUTTON1 = nullptr;
  QLabel* FIXEDTEXT1 = nullptr;
  QLabel* FIXEDTEXT2 = nullptr;
  QLabel* FIXEDTEXT3 = nullptr;
  QLabel* FIXEDTEXT4 = nullptr;
  QLabel* FIXEDTEXT5 = nullptr;
  QLabel* FIXEDTEXT7 = nullptr;
};

}  // namespace shell
