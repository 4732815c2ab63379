#pragma once

#include "gui/dialogwindow.h"
#include <QString>

class QLabel;
class QLineEdit;
class QPushButton;

namespace canvas {

// Asks for the distance of a left margin guide. NMSET: the number the typed text
// begins with, in inches, after "&OK"; 0 when it begins with none.
class MARGINSET : public gui::DIALOGWINDOW {
  Q_OBJECT
 public:
  explicit MARGINSET(QWidget* owner);

  double NMSET = 0.0;

  QLineEdit* SINGLELINEEDIT1 = nullptr;
  QLabel* FIXEDTEXT1 = nullptr;
  QLabel* FIXEDTEXT2 = nullptr;
  QPushButton* PUSHBUTTON1 = nullptr;  // "&OK"
  QPushButton* PUSHBUTTON2 = nullptr;  // "&Cancel"

  // The number `text` begins with (blanks skipped), 0 when none.
  static double leadingNumber(const QString& text);
};

}  // namespace canvas
