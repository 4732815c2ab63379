#pragma once

#include <QVariant>

#include "gui/dialogwindow.h"

class QAbstractButton;
class QLabel;
class QPushButton;

namespace shell {

// The question "WARNING!!!": RESULT 2 for "&Yes", 1 for "&No", 0 when closed.
class SETFILES : public gui::DIALOGWINDOW {
  Q_OBJECT
 public:
  explicit SETFILES(QWidget* owner, const QVariant& extra = {});

  QLabel* FIXEDTEXT1 = nullptr;
  QLabel* FIXEDTEXT2 = nullptr;
  QLabel* FIXEDTEXT3 = nullptr;
  QLabel* FIXEDTEXT4 = nullptr;
  QPushButton* PUSHBUTTON1 = nullptr;
  QPushButton* PUSHBUTTON2 = nullptr;

 protected:
  void BUTTONCLICK(QAbstractButton* control) override;
};

}  // namespace shell
